// The games the page keeps on the device: the game in progress, kept as
// what the game is a pure function of (the second its board was dealt
// from, and what each of its reads gave it, a line typed), and a tally of
// the games played (the best score, how many, the last twenty, each with
// its answers, to be watched again). Nothing leaves the device. A storage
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
// A game of the history keeps its answers, to be watched again, up to this
// many bytes of them (the last twenty games stay well inside a storage's
// few megabytes).
const kMostKeptAnswers = 64 * 1024;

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
      (game.seed === undefined || isSecond(game.seed)) && (game.board === undefined || kBoardKinds.includes(game.board)) &&
      (game.typed === undefined || (Array.isArray(game.typed) && game.typed.every(isBytes))) && isSignal(game.signal));
  return valid ? { tally, unreadable: false } : { tally: fresh, unreadable: true };
}

// The tally with one more game: `{ date, score, turns, ended }`, and, to
// watch it again, `{ seed, board, typed, signal }` (the signal that ended
// it, which is not a line read).
export const signalOf = (record) => (record.ending?.ended === "signal" ? record.ending.signal : undefined);
export function tallied(tally, game) {
  return { ...tally, best: Math.max(tally.best, game.score), count: tally.count + 1,
           last: [game, ...tally.last].slice(0, kKeptGames) };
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
      const answers = record.typed.reduce((size, line) => size + line.length, 0) <= kMostKeptAnswers
        ? { seed: record.seed, board: record.board, typed: record.typed, signal: signalOf(record) } : {};
      tally = tallied(tally, { date: record.started, score: record.score, turns: record.turns,
                               ended: record.ending?.ended ?? "error", ...answers });
      const day = record.board === "today" ? this.today(record.seed) : null;
      attempt((store) => {
        store.removeItem(kGameKey);
        store.setItem(kTallyKey, JSON.stringify(tally));
        if (day) store.setItem(kTodayKey, JSON.stringify({ seed: record.seed, best: Math.max(day.best, record.score),
                                                            tries: day.tries + 1 }));
      });
      return record.score > best;
    },
    // Today's board (dealt from `seed`) as played on this device: the best
    // score and how many games it took.
    today(seed) {
      let day;
      try {
        day = JSON.parse(attempt((store) => store.getItem(kTodayKey)));
      } catch {
        day = null;
      }
      const valid = day?.seed === seed && Number.isInteger(day.best) && Number.isInteger(day.tries);
      return valid ? { best: day.best, tries: day.tries } : { best: 0, tries: 0 };
    },
    clearTally() {
      tally = readTally(null).tally;
      attempt((store) => store.removeItem(kTallyKey));
    },
  };
}
