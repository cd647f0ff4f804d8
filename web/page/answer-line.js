// The text line under the board, which types its line into the terminal as
// it stands, then Enter. Its hint says what the question the game waits at
// takes, and a line that would end the game at a yes-or-no question says
// so in `warning` before it is sent; what is sent is never changed.
import { lineEndsGame } from "./questions.js";

// `running()` tells whether a game is on; `start()` starts the next; `words()`
// gives the page's words.
export function createAnswerLine(form, input, { terminal, running, start, warning, words }) {
  let question = null;
  let warned = false;
  function check() {
    const ends = running() && lineEndsGame(question, input.value);
    if (ends || warned) warning.textContent = ends ? words().lineEndsGame : "";
    warned = ends;
  }
  function relabel() {
    input.placeholder = words().answerHints[question ?? "none"];
    if (warned) warning.textContent = words().lineEndsGame;
  }
  input.addEventListener("input", check);
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    if (running()) terminal.input(`${input.value}\r`);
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
