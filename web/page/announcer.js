// What a screen reader says: once the game waits for an answer, in one
// polite sentence of a few words, the score and the question it asks, as
// the game tells the page.
// The terminal's own live region, which reads out every character drawn
// (after a move, a board of single letters and the old score), is silenced:
// its rows stay in the accessibility tree, to be read on demand, as do the
// board's tiles.
const kPointsPerRun = 10;

// What is said when the game waits at `question`, its score `score` (or
// null before its first board), in `words` (a table of words.js). Where a
// turn begins after a move, `gained` is the points the move scored, and the
// sentence says how many runs it cleared.
export function sentence(question, score, words, gained = null) {
  let scored = "";
  if (score !== null && (question === "start" || question === "play")) {
    if (gained === null) scored = words.score(score);
    else scored = gained > 0 ? words.cleared(gained / kPointsPerRun, score) : words.noRun(score);
  }
  return `${scored}${words.asks[question]}`;
}

// `gameWaiting()` tells whether the game waits for keys; `afterDrawn(then)`
// calls `then()` once the terminal has drawn all the game wrote; `words()`
// gives the page's words.
export function createAnnouncer(element, { gameWaiting, afterDrawn, words }) {
  let question = null;
  let score = null;
  let first = ""; // said before the next sentence
  let gained = null; // what the last move scored, where a turn begins after one
  let turnBegan = null; // the score where the last turn began
  let moved = false; // whether that turn made a move
  const say = () => {
    if (!gameWaiting() || question === null) return;
    element.textContent = `${first}${sentence(question, score, words(), gained)}`;
    first = "";
    question = null; // said once
  };
  return {
    // The game asked `name`, said when it waits for the answer unless a
    // later message is on its way (`latest` false); or it drew a board with
    // `score`. Every question counts towards what a move scored.
    asked(name, latest = true) {
      gained = name === "play" && moved && turnBegan !== null ? score - turnBegan : null;
      if (name === "play" || name === "start") [turnBegan, moved] = [score, false];
      if (name === "direction") moved = true;
      if (!latest) return;
      question = name;
      say();
    },
    scored(points) {
      score = points;
    },
    // `text` is said once, before the next sentence.
    first(text) {
      first += `${text} `;
    },
    // The game waits: once the terminal has drawn all it wrote, and if it
    // still waits (no answer typed ahead), say so.
    waiting: () => afterDrawn(say),
    // The player picked `tile` (`{ row, column, letter }`), or put it back.
    picked(tile) {
      element.textContent = tile === null ? words().unpicked : words().picked(tile.row + 1, tile.column + 1, tile.letter);
    },
  };
}
