// A game from its start to its end, and the next one: the game kept on the
// device as it is played and brought back on the next visit, the games
// tallied, what the page says of a game, and where the keys go.
import { linkTo, shareText } from "./dealt-boards.js";
import { endNotice } from "./endings.js";
import { nextSeed, signalOf } from "./kept-games.js";
import { replayCode, replayLinkTo } from "./replays.js";
import { shareOrCopy } from "./share.js";
import { createWatching } from "./watching.js";

// Games of `runner`, one after another, kept by `keeper` (kept-games.js),
// in this tab while `tab` (one-tab.js) lets it. `focusGame()` puts the keys
// where a player of this screen expects them; `failed(retry)` is told that
// the game could not be downloaded; `words()` gives the page's words;
// `announcer.first(text)` says `text` before the next sentence. Each game's
// record goes into `games`. A game of the history, or a link's, is watched
// again in the game's place (watching.js, its controls in `watchBar`), and
// the game in play, set aside meanwhile, comes back as it was.
export function createSession({ pty, runner, answers, notices, focusGame, failed, touchFirst, words, keeper, tab,
                                announcer }) {
  const { status, tally, newGame, share, refused, controls, announce, watchBar } = notices;
  const games = [];
  const watching = createWatching({ runner, pty, answers, controls, bar: watchBar, status, words, games });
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
  let watchNext = null; // the game to watch once the game in play has stopped for it
  let lastWait = null; // the game in play at its last wait: `{ record, lines, question, score }`

  // The status says how the game ended, or that it goes on elsewhere, or the
  // answer line's warning; during a game the tally stands in its place.
  function say() {
    const w = words();
    if (watching.active()) {
      watching.say();
      tally.hidden = true;
      return;
    }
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
    end = { record, newBest: keeper.ended(record) };
    showEnded();
  }
  function showEnded() {
    announce.textContent = ""; // the end's notice speaks
    standDown();
    share.hidden = false;
    newGame.focus({ preventScroll: true });
  }

  // The last game's end, after a game watched: played again at once from
  // its answers, to its end, the terminal and the tiles as it left them,
  // neither kept nor tallied.
  async function showEndAgain() {
    const { record } = end;
    // What ended it: a signal, or else an end of input where the game ended itself.
    await runner.play({ seed: record.seed, replay: [...record.typed, signalOf(record) ?? ""] }).finished;
    showEnded();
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
    if (watchNext !== null) watchInstead(record);
    else if (nextBoard !== null) playNext(record);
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

  // The last game's result and its board's link, or the game watched and
  // the link that plays it again, by the system's share sheet where there
  // is one, or else copied.
  async function shareResult() {
    const watched = watching.game();
    const game = watched ?? end?.record;
    if (!game) return;
    const text = shareText(words(), document.documentElement.lang, { kind: game.board, seed: game.seed,
                                                                      score: game.score, turns: game.turns });
    const url = watched ? replayLinkTo(location, await replayCode(game)) : linkTo(location, game.seed);
    const outcome = await shareOrCopy(text, url);
    if (outcome === "shared" || outcome === null) return;
    if (watched === null) {
      shared = outcome;
      say();
    } else if (watching.game() === watched) {
      watching.shared(outcome === "copied" ? "watchCopied" : outcome);
    }
  }

  // The game in play stopped for a game to watch: it is set aside as it was
  // at its last wait (or, stopped before, as it was kept, or at its start),
  // and comes back once the watching is done.
  async function watchInstead(record) {
    const game = watchNext;
    watchNext = null;
    running = false;
    let setAside = { kind: record.board, seed: record.seed }; // a game not yet begun
    if (bringingBack !== null) setAside = { kept: bringingBack };
    else if (lastWait?.record === record) {
      const { lines, question, score: points } = lastWait;
      setAside = { kept: { seed: record.seed, board: record.board, started: record.started, question, score: points,
                           typed: record.typed.slice(0, lines) } };
    }
    bringingBack = null;
    await watching.watch(game);
    if (elsewhere || givingUp !== null) showElsewhere(); // kept as it was set aside
    else if (nextBoard !== null) playNext(record);
    else play(setAside.kept ?? null, setAside.kept ? null : setAside);
  }

  // The page watches `game` (a game of the history, or a link's): the game
  // in play stops for it, and is set aside.
  function watch(game) {
    if (watching.active()) {
      watching.another(game);
    } else if (running) {
      watchNext = game;
      runner.stop();
    } else {
      watching.watch(game).then(() => {
        const chosen = nextBoard;
        nextBoard = null;
        if (elsewhere) standDown();
        else if (chosen !== null) play(null, chosen);
        else if (end !== null) showEndAgain();
        else play(keeper.game());
      });
    }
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
    lastWait = { record, lines: record.typed.length, question: record.question, score: record.score };
    keeper.keep(record);
    if (keeper.trouble() && !troubleSaid) say(); // a storage full or failing shows only now
  });

  async function start() {
    if (running || watching.active()) return;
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
  // unless another tab plays it; before it, the game a link gives to watch
  // (`replay`, the promise of replays.js's reading). A link that names no
  // board, or gives no game, is said.
  async function begin(link, replay) {
    if (link?.refused !== undefined) {
      warning = words().badLink(link.refused); // said until the first answer
      badLink = true;
    }
    const given = await replay;
    if (given?.game) await watching.watch(given.game);
    else if (given?.refused) {
      warning = words().badWatchLink;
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
    if (watching.active()) {
      nextBoard = { kind, seed };
      watching.stop();
      return;
    }
    if (!running) {
      play(null, { kind, seed });
      return;
    }
    nextBoard = { kind, seed };
    runner.stop();
  }

  newGame.addEventListener("click", start);
  share.addEventListener("click", shareResult);
  watching.onShare(shareResult);
  return {
    start, begin, deal, watch, games, running: () => running, watching: watching.active,
    // The status said anew, in the page's language now.
    relabel: say,
    // Each board the game draws, with its score.
    scored(points) {
      score = points;
      if (watching.active() || (end === null && !elsewhere)) say();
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
      else if (watching.active()) { // no game is played here meanwhile: said once the watching is done
        elsewhere = true;
        givingUp = null;
        release();
      }
      else showElsewhere();
    },
    // A new version is ready: it starts with the next game.
    newVersionReady: () => {
      newVersion = true;
      say();
    },
  };
}
