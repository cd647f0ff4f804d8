// The games the page keeps on the device: the game in progress, kept as
// what the game is a pure function of (the second its board was dealt
// from, and what each of its reads gave it, a line typed), and a tally of
// the games played (the best score, how many, the last twenty), and the
// answers of the last of them, to watch them again. Nothing leaves the
// device. A storage
// that is refused, full, or holds what this page cannot read is never
// fatal: the page plays on, and `trouble` says why nothing is kept.
import { kSignals } from "./game-constants.js";

export const kFormat = 1;
const kGameKey = "match3-game";
const kTallyKey = "match3-games";
const kKeptGames = 20;
const kFirstSecond = 0;
const kLastSecond = 2 ** 31 - 1; // the game's clock is a signed 32-bit count of seconds

// The second a new game's board is dealt from: now, but never the second
// of the last game, which would deal its board again.
export function nextSeed(nowMs, lastSeed) {
  const now = Math.floor(nowMs / 1000);
  return lastSeed === null || now > lastSeed ? now : lastSeed + 1;
}

export const isSecond = (value) => Number.isInteger(value) && value >= kFirstSecond && value <= kLastSecond;
// The signals a player sends (Ctrl-C, Ctrl-\), which end a game; none.
export const isSignal = (value) => value === undefined || Object.values(kSignals).includes(value);
export const isBytes = (value) => typeof value === "string" && /^[\x00-\xff]*$/.test(value);
const kQuestions = ["start", "play", "row", "column", "direction"];
// The boards a game may be dealt (dealt-boards.js): a new one, today's, a link's.
export const kBoardKinds = ["new", "today", "link"];
const kTodayKey = "match3-today";
// The games of the tally keep their answers, to be watched again, under a
// key of their own, read only when they are wanted (never as the page
// loads): up to 64 KiB of bytes a game, 256 KiB in all, the newest first
// (their JSON, about twice as large, leaves most of a storage's few
// megabytes free).
const kAnswersKey = "match3-answers";
const kMostGameAnswers = 64 * 1024;
const kMostAnswers = 256 * 1024;

// A kept game in progress as read back, or null where it is not one this
// page can play again (another format, keys edited by hand).
export function readGame(text) {
  let game;
  try {
    game = JSON.parse(text);
  } catch {
    return null;
  }
  const typed = game?.typed;
  const valid = game?.format === kFormat && isSecond(game.seed) && kQuestions.includes(game.question) &&
    Number.isInteger(game.score) && Number.isFinite(game.started) && Array.isArray(typed) && typed.every(isBytes) &&
    (game.board === undefined || kBoardKinds.includes(game.board));
  return valid ? game : null;
}

// The tally as read back; a fresh one where there is none or it is not one
// this page can read (`unreadable` then says so).
function readTally(text) {
  const fresh = { format: kFormat, best: 0, count: 0, last: [] };
  if (text === null) return { tally: fresh, unreadable: false };
  let tally;
  try {
    tally = JSON.parse(text);
  } catch {
    tally = null;
  }
  const valid = tally?.format === kFormat && Number.isInteger(tally.best) && Number.isInteger(tally.count) &&
    Array.isArray(tally.last) && tally.last.every((game) => Number.isInteger(game?.score) &&
      Number.isInteger(game.turns) && Number.isFinite(game.date) && typeof game.ended === "string" &&
      (game.seed === undefined || isSecond(game.seed)) && (game.board === undefined || kBoardKinds.includes(game.board)));
  return valid ? { tally, unreadable: false } : { tally: fresh, unreadable: true };
}

// The tally with one more game: `{ date, score, turns, ended, seed, board }`.
export function tallied(tally, game) {
  return { ...tally, best: Math.max(tally.best, game.score), count: tally.count + 1,
           last: [game, ...tally.last].slice(0, kKeptGames) };
}

// The signal that ended a game, if one did: a signal is not a line read,
// and a game watched again ends by it too.
export const signalOf = (record) => (record.ending?.ended === "signal" ? record.ending.signal : undefined);
const sizeOf = (typed) => typed.reduce((size, line) => size + line.length, 0);
const isAnswers = (kept) => kept === null || (Number.isFinite(kept?.date) && isSecond(kept.seed) &&
  Array.isArray(kept.typed) && kept.typed.every(isBytes) && isSignal(kept.signal));

// The answers of the tally's last games (its `last`, in its order: each
// `{ date, seed, typed, signal }`, or null where they are not kept) with
// those of one more game: as many as the bounds hold, the newest first.
export function withAnswers(answers, kept) {
  let room = kMostAnswers;
  return [kept, ...answers].slice(0, kKeptGames).map((game) => {
    const size = game === null ? Infinity : sizeOf(game.typed);
    if (size > Math.min(room, kMostGameAnswers)) return null;
    room -= size;
    return game;
  });
}

// The keeper over `storage()` (the page's localStorage, which may throw
// even to be looked at). `trouble` is null while games are kept, or why
// they are not: "refused" (storage disabled or failing) or "unreadable"
// (it held what the page cannot read, now set aside).
export function createKeeper(storage) {
  let trouble = null;
  const attempt = (use) => {
    try {
      return use(storage());
    } catch {
      trouble ??= "refused";
      return null;
    }
  };
  const tallyRead = readTally(attempt((store) => store.getItem(kTallyKey)));
  let tally = tallyRead.tally;
  if (tallyRead.unreadable) trouble ??= "unreadable";
  // What is stored under `key`, as JSON, or null.
  const stored = (key) => {
    try {
      return JSON.parse(attempt((store) => store.getItem(key)));
    } catch {
      return null;
    }
  };
  let answers = null; // once read
  // The answers kept (withAnswers), read once; none where they cannot be.
  function keptAnswers() {
    answers ??= stored(kAnswersKey);
    if (!Array.isArray(answers) || !answers.every(isAnswers)) answers = [];
    return answers;
  }

  return {
    trouble: () => trouble,
    tally: () => tally,
    // The game in progress kept here, or null; one that cannot be read is
    // set aside, and said.
    game() {
      const text = attempt((store) => store.getItem(kGameKey));
      if (text === null) return null;
      const game = readGame(text);
      if (game === null) this.setAside();
      return game;
    },
    // The game in progress cannot be played again: it is put aside under a
    // key of its own, where a curious player still finds it, and said.
    setAside() {
      trouble ??= "unreadable";
      attempt((store) => {
        store.setItem(`${kGameKey}-set-aside`, store.getItem(kGameKey) ?? "");
        store.removeItem(kGameKey);
      });
    },
    // Keeps the game in progress (the record of game-runner.js); a full or
    // failing storage loses it, and says so.
    keep(record) {
      const game = { format: kFormat, seed: record.seed, board: record.board, started: record.started,
                     question: record.question, score: record.score, typed: record.typed };
      attempt((store) => store.setItem(kGameKey, JSON.stringify(game)));
    },
    // The game has ended: it is no longer in progress, and it is tallied.
    // Whether it made a new best.
    ended(record) {
      const best = tally.best;
      tally = tallied(tally, { date: record.started, score: record.score, turns: record.turns,
                               ended: record.ending?.ended ?? "error", seed: record.seed, board: record.board });
      answers = withAnswers(keptAnswers(), { date: record.started, seed: record.seed, typed: record.typed,
                                             signal: signalOf(record) });
      const day = record.board === "today" ? this.today(record.seed) : null;
      attempt((store) => {
        store.removeItem(kGameKey);
        store.removeItem(kAnswersKey); // the answers go last: the tally before them
        store.setItem(kTallyKey, JSON.stringify(tally));
        if (day) store.setItem(kTodayKey, JSON.stringify({ seed: record.seed, best: Math.max(day.best, record.score),
                                                            tries: day.tries + 1 }));
      });
      // Answers a storage cannot hold are not kept, and need no word: the
      // games still are.
      try {
        storage().setItem(kAnswersKey, JSON.stringify(answers));
      } catch {
        // kept for this visit only
      }
      return record.score > best;
    },
    // The tally's last games as they can be watched again, in its order:
    // each with its second, board, answers and signal, or null where its
    // answers are not kept.
    replays() {
      const kept = keptAnswers();
      return tally.last.map((game, at) => (kept[at]?.date === game.date && kept[at].seed === game.seed
        ? { ...game, ...kept[at] } : null));
    },
    // Today's board (dealt from `seed`) as played on this device: the best
    // score and how many games it took.
    today(seed) {
      const day = stored(kTodayKey);
      const valid = day?.seed === seed && Number.isInteger(day.best) && Number.isInteger(day.tries);
      return valid ? { best: day.best, tries: day.tries } : { best: 0, tries: 0 };
    },
    clearTally() {
      tally = readTally(null).tally;
      answers = [];
      attempt((store) => {
        store.removeItem(kTallyKey);
        store.removeItem(kAnswersKey);
      });
    },
  };
}
