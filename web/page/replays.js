// A game watched again: its answers given back to the game at a pace the
// player picks, paused, a turn at a time, or stopped; and a game in a link
// (`?watch=CODE`, its second and its answers compressed), for a friend to
// watch. A game is `{ seed, typed, score, turns, board?, signal? }`: every
// game is exact from its second, the lines it read and the signal that
// ended it, if one did, so it plays again byte for byte.
import { isBytes, isSecond, isSignal, kBoardKinds } from "./kept-games.js";

// A turn's time at each pace, in milliseconds: a turn is three answers, and
// each is given a third of it after the game asks for it.
export const kPaces = { slow: 3000, normal: 1200, fast: 300 };
// A link's code is at most this long, and what it holds at most this large
// once inflated: a hostile link costs nothing.
const kMostCode = 64 * 1024;
const kMostInflated = 1024 * 1024;
const kFormat = "deflate-raw";

const base64url = (bytes) => btoa(Array.from(bytes, (byte) => String.fromCharCode(byte)).join(""))
  .replaceAll("+", "-").replaceAll("/", "_").replace(/=+$/, "");
const bytesOf64 = (code) => Uint8Array.from(atob(code.replaceAll("-", "+").replaceAll("_", "/")), (c) => c.charCodeAt(0));

// All of `stream`, or a RangeError past `most` bytes.
async function readAll(stream, most) {
  const reader = stream.getReader();
  const chunks = [];
  for (let size = 0; ;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > most) {
      await reader.cancel();
      throw new RangeError("too large");
    }
    chunks.push(value);
  }
  return new Blob(chunks).arrayBuffer();
}

// The code of a link that plays `game` again.
export async function replayCode({ seed, typed, board, score, turns, signal }) {
  const text = JSON.stringify({ seed, typed, board, score, turns, signal });
  const packed = new Blob([text]).stream().pipeThrough(new CompressionStream(kFormat));
  return base64url(new Uint8Array(await readAll(packed, Infinity)));
}

export const replayLinkTo = (page, code) => `${page.origin}${page.pathname}?watch=${code}`;

const isCount = (value) => Number.isInteger(value) && value >= 0;

// What a link's code holds, or an error where it holds nothing readable.
async function readGiven(code) {
  if (code.length > kMostCode) throw new RangeError("too long");
  const inflated = new Blob([bytesOf64(code)]).stream().pipeThrough(new DecompressionStream(kFormat));
  return JSON.parse(new TextDecoder().decode(await readAll(inflated, kMostInflated)));
}

// The game the page's address (its `search`) gives to watch: `{ game }`,
// `{ refused }` where it gives none the page can play, or null for none.
export async function replayOfLink(search) {
  const code = new URLSearchParams(search).get("watch");
  if (code === null) return null;
  const game = await readGiven(code).catch(() => null);
  const valid = isSecond(game?.seed) && Array.isArray(game.typed) && game.typed.every(isBytes) &&
    (game.board === undefined || kBoardKinds.includes(game.board)) && isCount(game.score) && isCount(game.turns) &&
    isSignal(game.signal);
  if (!valid) return { refused: true };
  const { seed, typed, board, score, turns, signal } = game;
  return { game: { seed, typed, board, score, turns, signal } };
}

// The answers `lines` (strings of bytes), given one a read (`next(question)`,
// the question the game asked) at `pace`; past the last, `signal` where a
// signal ended the game, else, as once stopped, the end of the input (an
// empty line). Paused, nothing is given, but a step gives the answers of one
// turn, to the direction's.
export function createPacer(lines, pace = "normal", signal = undefined) {
  let at = 0;
  let paused = false;
  let stepping = false;
  let stopped = false;
  let read = null; // the game's read that waits: `{ question, give }`
  let timer = null;

  function give() {
    timer = null;
    const { question, give: resolve } = read;
    read = null;
    if (question === "direction") stepping = false;
    if (stopped) resolve("");
    else resolve(at < lines.length ? lines[at++] : signal ?? "");
  }
  // The waiting read is given its answer: at once while stepping or
  // stopped, after a third of a turn while playing, not while paused.
  function schedule() {
    clearTimeout(timer);
    timer = null;
    if (read === null || (paused && !stepping && !stopped)) return;
    timer = setTimeout(give, stepping || stopped ? 0 : kPaces[pace] / 3);
  }

  return {
    next: (question) => new Promise((resolve) => {
      read = { question, give: resolve };
      schedule();
    }),
    paused: () => paused,
    pause() {
      paused = true;
      stepping = false;
      schedule();
    },
    play() {
      paused = false;
      stepping = false;
      schedule();
    },
    step() {
      if (!paused) return;
      stepping = true;
      schedule();
    },
    stop() {
      stopped = true;
      schedule();
    },
    pace(name) {
      pace = name;
      if (!stepping) schedule();
    },
  };
}
