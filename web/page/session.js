// A game from its start to its end, and the next one: the game kept on the
// device as it is played and brought back on the next visit, the games
// tallied, what the page says of a game, and where the keys go.
import { endNotice } from "./endings.js";
import { nextSeed } from "./kept-games.js";

// Games of `runner`, one after another, kept by `keeper` (kept-games.js),
// in this tab while `tab` (one-tab.js) lets it. `focusGame()` puts the keys
// where a player of this screen expects them; `failed(retry)` is told that
// the game could not be downloaded; `words()` gives the page's words;
// `announcer.first(text)` says `text` before the next sentence. Each game's
// record goes into `games`.
export function createSession({ pty, runner, answers, notices, focusGame, failed, touchFirst, words, keeper, tab,
                                announcer }) {
  const { status, tally, newGame, refused, controls, announce } = notices;
  const games = [];
  let running = false;
  let newVersion = false;
  let end = null; // the last game's end, `{ record, newBest }`, said until the next begins
  let warning = null; // the answer line's, while it has one
  let elsewhere = false; // the kept game goes on in another tab
  let givingUp = null; // the lock's release, once this tab's game is to be given up
  let bringingBack = null; // the kept game being played again, until the game waits where it was kept
  let score = null;
  let troubleSaid = false;

  // The status says how the game ended, or that it goes on elsewhere, or the
  // answer line's warning; during a game the tally stands in its place.
  function say() {
    const w = words();
    const next = touchFirst ? w.nextByTouch : w.nextByKeys;
    let text = warning ?? "";
    if (elsewhere) text = w.elsewhere;
    else if (end) {
      // The final score stands in the notice: a short terminal's box may
      // show the question and the answer below its own score line.
      const score = end.record.score;
      text = `${endNotice(end.record.ending, end.record.status, w, touchFirst)} ${(end.newBest ? w.newBest : w.finalScore)(score)} ${next}`;
    }
    if (newVersion && (end || elsewhere)) text += ` ${w.update}`;
    status.textContent = text;
    newGame.textContent = elsewhere ? w.playHere : w.newGame;
    tally.hidden = text !== "";
    const trouble = keeper.trouble();
    if (newVersion) tally.textContent = w.update;
    else tally.textContent = `${w.tally(score ?? 0, keeper.tally().best)}${trouble ? ` ${w.notKept[trouble]}` : ""}`;
    if (trouble && !troubleSaid) {
      troubleSaid = true;
      announcer.first(w.notKept[trouble]);
    }
  }

  // No game is played here: the status says why, and New game (or Play
  // here) takes the answers' place.
  function standDown() {
    running = false;
    answers.forget();
    say();
    controls.classList.add("ended");
    newGame.hidden = false;
  }

  function showEnd(record) {
    announce.textContent = ""; // the end's notice speaks
    end = { record, newBest: keeper.ended(record) };
    standDown();
    newGame.focus({ preventScroll: true });
  }

  // The game given up to another tab: what it read is kept already.
  function showElsewhere() {
    elsewhere = true;
    standDown();
    givingUp?.();
    givingUp = null;
  }

  // Plays a game: the kept one, when there is one to bring back, or a new one.
  async function play(kept) {
    running = true;
    refused.hidden = true;
    end = null;
    newGame.hidden = true;
    controls.classList.remove("ended");
    if (games.length > 0) {
      pty.reset(); // the last game's screen, modes and selection go
      focusGame();
    }
    try {
      await runner.ready();
    } catch {
      running = false;
      failed(start);
      return;
    }
    score = kept?.score ?? 0;
    say();
    bringingBack = kept;
    const { record, finished } = kept
      ? runner.play({ seed: kept.seed, started: kept.started, replay: kept.typed })
      : runner.play({ seed: nextSeed(Date.now(), games.at(-1)?.seed ?? null) });
    games.push(record);
    await finished;
    if (givingUp !== null || elsewhere) showElsewhere();
    else if (bringingBack !== null) broughtBackInVain();
    else showEnd(record);
  }

  // A kept game that did not come back as it was kept (it ended, or waits
  // at another question): it is set aside, said, and a new game begins.
  function broughtBackInVain() {
    bringingBack = null;
    keeper.setAside();
    running = false;
    play(null);
  }

  runner.onWaiting((record) => {
    if (givingUp !== null) {
      runner.stop(); // its record kept as it was
      return;
    }
    if (bringingBack !== null) {
      const kept = bringingBack;
      const atKeptQuestion = record.question === kept.question && record.score === kept.score &&
        record.typed.length === kept.typed.length;
      if (!atKeptQuestion) {
        runner.stop();
        return;
      }
      bringingBack = null;
      announcer.first(words().back);
    }
    keeper.keep(record);
    if (keeper.trouble() && !troubleSaid) say(); // a storage full or failing shows only now
  });

  async function start() {
    if (running) return;
    if (newVersion) {
      location.reload(); // the new version, between games
      return;
    }
    if (elsewhere) {
      await tab.takeOver();
      elsewhere = false;
      await play(keeper.game());
      return;
    }
    await play(null);
  }

  // The first game of the page: the kept one, unless another tab plays it.
  async function begin() {
    if (!(await tab.owned)) {
      elsewhere = true;
      standDown();
      return;
    }
    await play(keeper.game());
  }

  newGame.addEventListener("click", start);
  return {
    start, begin, games, running: () => running,
    // The status said anew, in the page's language now.
    relabel: say,
    // Each board the game draws, with its score.
    scored(points) {
      score = points;
      if (end === null && !elsewhere) say();
    },
    // The answer line's warning, or null.
    warn(text) {
      warning = text;
      if (running) say();
    },
    // Another tab takes the game over: this one stops keeping it, then
    // lets it go (`release()`).
    giveUp(release) {
      givingUp = release;
      if (running) runner.stop();
      else showElsewhere();
    },
    // A new version is ready: it starts with the next game.
    newVersionReady: () => {
      newVersion = true;
      say();
    },
  };
}
