// A game from its start to its end, and the next one: the game kept on the
// device as it is played and brought back on the next visit, the games
// tallied, what the page says of a game, and where the keys go.
import { linkTo, shareText } from "./dealt-boards.js";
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
  const { status, tally, newGame, share, refused, controls, announce } = notices;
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
  let board = "new"; // the kind of board in play (dealt-boards.js)
  let nextBoard = null; // the board to deal once the game in play has stopped: `{ kind, seed }`
  let shared = null; // what sharing the last game's result gave, said with its end
  let badLink = false; // the warning says that the page's link named no board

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
      const { record } = end;
      const day = keeper.today(record.seed);
      const today = record.board === "today" ? ` ${w.todaysBest(day.best, day.tries)}` : "";
      text = `${endNotice(record.ending, record.status, w, touchFirst)} ${(end.newBest ? w.newBest : w.finalScore)(record.score)}` +
             `${today} ${shared ? `${w[shared]} ` : ""}${next}`;
    }
    if (newVersion && (end || elsewhere)) text += ` ${w.update}`;
    status.textContent = text;
    newGame.textContent = elsewhere ? w.playHere : w.newGame;
    tally.hidden = text !== "";
    const trouble = keeper.trouble();
    if (newVersion) tally.textContent = w.update;
    else tally.textContent = `${w.boardKinds[board]} · ${w.tally(score ?? 0, keeper.tally().best)}${trouble ? ` ${w.notKept[trouble]}` : ""}`;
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
    share.hidden = false;
    newGame.focus({ preventScroll: true });
  }

  // The game given up to another tab: what it read is kept already.
  function showElsewhere() {
    elsewhere = true;
    standDown();
    givingUp?.();
    givingUp = null;
  }

  // Plays a game: the kept one, when there is one to bring back, or a new
  // one on board `chosen` (`{ kind, seed }`), or else a new board.
  async function play(kept, chosen = null) {
    running = true;
    refused.hidden = true;
    end = null;
    shared = null;
    newGame.hidden = true;
    share.hidden = true;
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
    board = kept?.board ?? chosen?.kind ?? "new";
    say();
    bringingBack = kept;
    const { record, finished } = kept
      ? runner.play({ seed: kept.seed, started: kept.started, replay: kept.typed })
      : runner.play({ seed: chosen?.seed ?? nextSeed(Date.now(), games.at(-1)?.seed ?? null) });
    record.board = board;
    games.push(record);
    await finished;
    if (nextBoard !== null) playNext(record);
    else if (givingUp !== null || elsewhere) showElsewhere();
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

  // The game in play stopped for another board: it is tallied as any game
  // that ended, and the board is dealt.
  function playNext(record) {
    const chosen = nextBoard;
    nextBoard = null;
    bringingBack = null;
    keeper.ended(record);
    running = false;
    play(null, chosen);
  }

  // The last game's result and its board's link, by the system's share
  // sheet where there is one, or else copied.
  async function shareResult() {
    const { record } = end ?? {};
    if (!record) return;
    const text = shareText(words(), document.documentElement.lang, { kind: record.board, seed: record.seed,
                                                                      score: record.score, turns: record.turns });
    const url = linkTo(location, record.seed);
    try {
      if (navigator.share) {
        await navigator.share({ text, url });
        return;
      }
      await navigator.clipboard.writeText(`${text}\n${url}`);
      shared = "copied";
    } catch (error) {
      if (error?.name === "AbortError") return; // the player closed the share sheet
      shared = "notCopied";
    }
    say();
  }

  runner.onWaiting((record) => {
    if (badLink && record.typed.length > 0) {
      badLink = false;
      warning = null;
      say();
    }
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

  // The first game of the page: the board a link names, or the kept game,
  // unless another tab plays it. A link that names no board is said.
  async function begin(link) {
    if (link?.refused !== undefined) {
      warning = words().badLink(link.refused); // said until the first answer
      badLink = true;
    }
    if (!(await tab.owned)) {
      elsewhere = true;
      standDown();
      return;
    }
    await (link?.seed === undefined ? play(keeper.game()) : play(null, { kind: "link", seed: link.seed }));
  }

  // A game on board `kind` dealt from `seed`, now: the game in play, if
  // any, stops first.
  function deal(kind, seed) {
    if (elsewhere) return;
    if (!running) {
      play(null, { kind, seed });
      return;
    }
    nextBoard = { kind, seed };
    runner.stop();
  }

  newGame.addEventListener("click", start);
  share.addEventListener("click", shareResult);
  return {
    start, begin, deal, games, running: () => running,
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
