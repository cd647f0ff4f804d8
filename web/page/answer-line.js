// The text line under the board, which types its line into the terminal as
// it stands, then Enter. Its hint says what the question the game waits at
// takes, and a line that would end the game at a yes-or-no question says
// so, through `warn(text)` (null when it no longer would), before it is
// sent; what is sent is never changed.
import { lineEndsGame } from "./questions.js";

// `running()` tells whether a game is on; `start()` starts the next; `words()`
// gives the page's words.
export function createAnswerLine(form, input, { pty, running, start, warn, words }) {
  let question = null;
  let warned = false;
  function check() {
    const ends = running() && lineEndsGame(question, input.value);
    if (ends || warned) warn(ends ? words().lineEndsGame : null);
    warned = ends;
  }
  function relabel() {
    input.placeholder = words().answerHints[question ?? "none"];
    if (warned) warn(words().lineEndsGame);
  }
  input.addEventListener("input", check);
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    if (running()) pty.input(`${input.value}\r`);
    else start();
    input.value = "";
    check();
  });
  return {
    // The game waits at `question`.
    asked(name) {
      question = name;
      relabel();
      check();
    },
    relabel,
  };
}
