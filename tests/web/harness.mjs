// What every test of the page shares, written once for the three engines:
// the site served on 127.0.0.1 with a first script that records every game,
// freezes the clock (the board's seed) and keeps every error; a session in
// any of the three engines (engine-drivers.mjs); the games, screen and layout as the page has them; the
// POSIX build's bytes for the same answers; and a hand's gestures.
//   MATCH3_SITE=build/web/site MATCH3_POSIX_GAME=build/default/match3 \
//     node --test tests/web/
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { brotliCompressSync, gzipSync } from "node:zlib";

import { serveSite } from "../../tools/serve-site.mjs";
import { closeChromium, missing, openSession } from "./engine-drivers.mjs";

export { launchPersistent } from "./engine-drivers.mjs";
export { assertInView, layoutFigures } from "./layout-figures.mjs";

export const site = process.env.MATCH3_SITE;
const frozenTime = Date.UTC(2026, 11, 8, 12, 0, 0); // a whole second: the seed
export const frozenSeed = frozenTime / 1000;
export const kFarewell = "Thanks for playing ( Спасибо за игру )\n\x1b[0m\x1b[?25h";
// The answers of the scripted game, as typed: a move that clears a run, a
// move, and the end.
export const kScript = "y\ny\n1 1\nr\ny\n10 1\nu\nn\n";

// The site as built, with a first script that records every game and keeps
// every error, the same in every engine with no driver's help; its clock
// stands at the frozen second, or at `?seed=N`, or runs with `?seed=live`.
const kFirstScript = `<script>
  window.match3Page = { record: true };
  window.match3Errors = [];
  addEventListener("error", (event) => event.target === window && match3Errors.push(String(event.message)));
  addEventListener("unhandledrejection", (event) => match3Errors.push(String(event.reason)));
  const seed = new URLSearchParams(location.search).get("seed");
  if (seed !== "live") Date.now = () => (Number(seed) || ${frozenSeed}) * 1000;
</script>`;
export const served = {};
// A copy of the served site whose `script` is `wrapper`, a module that holds
// the real one (as `./NAME-held.js`) back until the page releases it.
export function heldBack(script, wrapper) {
  const held = join(mkdtempSync(join(tmpdir(), "match3-held-")), "site");
  cpSync(served.server.folder, held, { recursive: true });
  renameSync(join(held, script), join(held, script.replace(/\.js$/, "-held.js")));
  writeFileSync(join(held, script), wrapper);
  return held;
}
export function useSite() {
  before(async () => {
    served.folder = join(mkdtempSync(join(tmpdir(), "match3-served-")), "site");
    cpSync(site, served.folder, { recursive: true });
    const index = join(served.folder, "index.html");
    const page = Buffer.from(readFileSync(index, "utf8").replace("<head>", `<head>\n${kFirstScript}`));
    writeFileSync(index, page);
    writeFileSync(`${index}.gz`, gzipSync(page));
    writeFileSync(`${index}.br`, brotliCompressSync(page));
    served.server = await serveSite(served.folder); // served.server.folder = ... serves another
    served.origin = served.server.origin;
  });
  after(async () => {
    await closeChromium();
    served.server?.close();
  });
}

// Plays `play(session)` on the served page (at `path`) in `engine`: any
// script error or unhandled rejection there, or in Chromium an error on its
// console or a request that leaves the site, fails it.
export async function withPage(play, { engine = "chromium", viewport = { width: 1280, height: 800 }, path = "/",
                                       folder = null, ...options } = {}) {
  assert.deepEqual(missing(engine), [], `${engine} needs: apt-get install ${missing(engine).join(" ")}`);
  const session = await openSession(engine, viewport, { origin: served.origin, ...options });
  const servedBefore = served.server.folder; // `folder`, served instead for this session
  served.server.folder = folder ?? servedBefore;
  try {
    // The terminal comes after the first board: a case plays from once it
    // has (or is held back), after a load or a reload, unless the page's
    // script is refused.
    const terminalCame = () => options.refuse || until(() => session.evaluate(() =>
      (window.match3Page?.terminal || window.match3ReleaseTerminal || window.match3ReleaseGame ? true : null)), Boolean,
      "no terminal");
    for (const name of ["goto", "reload"]) {
      const load = session[name];
      session[name] = async (...what) => {
        await load(...what);
        await terminalCame();
      };
    }
    await session.goto(`${served.origin}${path}`);
    await play(session);
    const errors = await session.evaluate(() => window.match3Errors ?? []);
    assert.deepEqual([...errors, ...session.problems], []);
  } finally {
    served.server.folder = servedBefore;
    await session.close();
  }
}

// Game `index` as the page recorded it: what it wrote and read so far, as
// text, its status, the questions it asked and how it ended.
const recordOf = (at) => {
  const game = window.match3Page.games?.[at];
  if (!game) return null;
  const text = (chunks) => new TextDecoder().decode(new Uint8Array(chunks.flatMap((chunk) => [...chunk])));
  return { text: text(game.output), read: text(game.input), status: game.status, questions: game.questions,
           ended: game.ending?.ended ?? null };
};
export const gameOf = (session, index = 0) => session.evaluate(recordOf, index);

// What `get()` gives once `predicate` holds of it, within 30 seconds.
export async function until(get, predicate, what) {
  let value = null;
  for (let tries = 0; tries < 300; ++tries, await sleep(100)) {
    value = await get();
    if (value !== null && predicate(value)) return value;
  }
  return assert.fail(`${what}: ${JSON.stringify(value)?.slice(-400)}`);
}
export const waitFor = (session, index, predicate) =>
  until(() => gameOf(session, index), predicate, `waited in vain for game ${index}`);

// Waits until game `index` has asked `count` questions, the last `question`.
export const asked = (session, index, question, count) => waitFor(session, index, (game) =>
  game.questions.length === count && game.questions.at(-1) === question);
export const ended = (session, index = 0) => waitFor(session, index, (game) => game.status !== null);

// Types `script` into the terminal a line at a time, each once the game has
// read the line before it; a last line without its end is left unfinished.
export async function typeLines(session, script, index = 0) {
  let typed = (await gameOf(session, index))?.read ?? "";
  for (const line of script.split(/(?<=\n)/)) {
    typed += line;
    await session.type(line.replaceAll("\n", "\r"));
    if (line.endsWith("\n")) await waitFor(session, index, (game) => game.read === typed || game.status !== null);
  }
}

// musl's rand(), which Emscripten's C library is: the first board for a seed.
export function muslBoard(seed) {
  let state = BigInt(seed) - 1n;
  const tiles = [];
  for (let cell = 0; cell < 100; ++cell) {
    state = (state * 6364136223846793005n + 1n) & ((1n << 64n) - 1n);
    tiles.push(String.fromCharCode(65 + Number((state >> 33n) % 9n)));
  }
  return tiles;
}

// The tile letters of board rows and the digits of scores masked: the two
// C libraries draw other random numbers.
function masked(text) {
  return text.split("\n").map((line) => {
    const plain = line.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, "");
    const board = /^([A-I] ){10}$/.test(plain);
    return line.replace(/(\x1b\[[0-9;?]*[A-Za-z])|[A-I]|(?<=your score: )[0-9]+/g,
                        (match, control) => control ?? (board || /[0-9]/.test(match) ? "x" : match));
  }).join("\n");
}

// The POSIX build on a pseudo-terminal (script(1)), its answers from a file,
// at a clock whose boards last the game.
const fixedClock = new URL("../../tools/at-fixed-clock", import.meta.url).pathname;
export function posixOutput(input) {
  const answers = join(mkdtempSync(join(tmpdir(), "match3-web-")), "answers");
  writeFileSync(answers, input);
  const command = `TERM=xterm-256color LANG=C.UTF-8 exec '${fixedClock}' '${process.env.MATCH3_POSIX_GAME}' < '${answers}'`;
  const output = execFileSync("script", ["-q", "-e", "-c", command, "/dev/null"],
                              { env: { PATH: process.env.PATH }, stdio: ["ignore", "pipe", "inherit"] });
  return output.toString("utf8").replaceAll("\r\n", "\n"); // the terminal's own CR
}

// The game (`index`) read exactly what a player types for `script`, and
// wrote what the POSIX build writes for it.
export async function assertPlayedAsTyped(session, script = kScript, index = 0) {
  const game = await ended(session, index);
  assert.equal(game.status, 0);
  assert.equal(game.read, script);
  assert.equal(masked(game.text), masked(posixOutput(script)));
}

// Each tile cell of the top rows of the page's terminal, letter and
// foreground (a palette number), and each row's text.
const cellsOf = () => {
  const buffer = window.match3Page.terminal?.buffer.active;
  if (!buffer) return null; // the terminal comes after the first board
  return Array.from({ length: 16 }, (_, y) => {
    const line = buffer.getLine(y);
    const row = [];
    for (let x = 0; x < 20; x += 2) {
      const cell = line.getCell(x);
      row.push({ letter: cell.getChars(), colour: cell.isFgPalette() ? cell.getFgColor() : -1 });
    }
    return { cells: row, text: line.translateToString(true) };
  });
};

// The screen once `predicate` holds: the terminal draws what it is given a
// moment after the game has written it.
export const screenWhen = (session, predicate) =>
  until(() => session.evaluate(cellsOf), predicate, "the screen never showed it");

// The board's tile at row `row`, column `column` (from 1), and where an
// element stands once it has stopped moving (a tile that pops in is
// smaller meanwhile): its centre, moved by shares of its size.
export const tile = (row, column) => `#board [role=row]:nth-child(${row}) [role=gridcell]:nth-child(${column}) button`;
export const pointOf = (session, selector, across = 0, down = 0) => session.evaluate(async ([at, x, y]) => {
  const element = document.querySelector(at);
  await Promise.all(element.getAnimations().map((animation) => animation.finished.catch(() => {})));
  const box = element.getBoundingClientRect();
  return { x: box.left + box.width * (0.5 + x), y: box.top + box.height * (0.5 + y), side: box.width };
}, [selector, across, down]);

// In Chromium: a tap on the touch screen where the element stands, whatever
// takes it there, the screen's touch events as `touch(type, points)`, and a
// swipe from one point to another.
export async function tapAt(session, selector) {
  const { x, y } = await pointOf(session, selector);
  await session.page.touchscreen.tap(x, y);
}
export async function touchScreen(session) {
  const cdp = await session.context.newCDPSession(session.page);
  return (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
}
export async function swipe(session, from, to) {
  const touch = await touchScreen(session);
  const at = (share) => [{ x: from.x + (to.x - from.x) * share, y: from.y + (to.y - from.y) * share }];
  await touch("touchStart", at(0));
  for (const share of [0.5, 1]) await touch("touchMove", at(share));
  await touch("touchEnd", []);
  // A finger takes a moment before its next touch: a tap at once would be
  // taken by the browser as part of this gesture, and give no click.
  await sleep(300);
}
