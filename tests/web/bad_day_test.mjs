// The page on a bad day, in Chromium: a download that fails or is slow, a
// hostile link, a page opened as a file, New game pressed again and again,
// a long session.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { test } from "node:test";

import { replayCode } from "../../web/page/replays.js";
import { asked, ended, heldBack, screenWhen, served, site, typeLines, useSite, withPage } from "./harness.mjs";

useSite();

// A file refused on a first visit: the page says which, and Try again
// plays (for the game's WebAssembly, without loading the page again).
for (const file of ["match3.wasm", "page.js", "compile-game.js", "terminal.js"]) {
  test(`a refused ${file} says so in words, and Try again plays`, () => withPage(async (session) => {
    const { page } = session;
    await page.waitForSelector("#failure", { state: "visible" });
    assert.match(await page.textContent("#failure p"), new RegExp(`could not download .*${file}`));
    // Without the page's script no control looks live, and none submits.
    assert.equal(await page.isDisabled("[data-answer=y]") && await page.isDisabled("#line button"),
                 file === "page.js" || file === "compile-game.js");
    await session.context.unroute(`**/${file}`);
    await page.click("#failure button");
    await asked(session, 0, "start", 1);
    assert.ok(await page.isHidden("#failure"));
    session.problems.splice(0); // the refusal itself, on the console
  }, { refuse: file }));
}

// A link to watch a game with a line longer than the game reads at once
// (where a read given more than it takes would write past the game's
// buffer), and a link with no game in it.
test("a watched game's line longer than a read reaches the game a read at a time; a link with no game says so, and a game begins", async () => {
  const line = `y\x01${"9".repeat(10_000)}\n`;
  const code = await replayCode({ seed: 7, typed: ["y\n", "y\n", line], score: 0, turns: 0 });
  await withPage(async (session) => {
    const watched = await ended(session);
    // What the game read of it, a read at a time, before the word ended it.
    const read = watched.read.slice("y\ny\n".length);
    assert.ok(read.length > 4096 && read.length < line.length && line.startsWith(read), read.length);
    assert.equal(watched.ended, "number");
  }, { path: `/?watch=${code}` });
  await withPage(async (session) => {
    await asked(session, 0, "start", 1);
    assert.equal(await session.page.textContent("#status"), "The link gives no game this page can play again.");
  }, { path: `/?watch=${code.slice(0, 99)}` });
});

// The site with the game's WebAssembly held back until the page calls
// match3ReleaseGame().
const gameHeld = () => heldBack("compile-game.js", "import { compileGame as compile } from \"./compile-game-held.js\";\n" +
  "const released = new Promise((release) => { window.match3ReleaseGame = release; });\n" +
  "export const compileGame = () => released.then(compile);\n");

test("today's board asked for while the game still downloads is dealt once it comes", () => withPage(async (session) => {
  const { page } = session;
  await page.click("#games");
  await page.click("#today");
  await page.evaluate(() => window.match3ReleaseGame());
  await asked(session, 1, "start", 1);
  assert.match(await page.textContent("#tally"), /^Today's board · /);
  assert.equal((await ended(session, 0)).ended, "input"); // the first game, stopped at its first read
}, { folder: gameHeld() }));

test("a page opened as a file says it must be served, and how", () => withPage(async ({ page, problems }) => {
  await page.goto(`file://${resolve(site)}/index.html`);
  await page.waitForSelector("#failure", { state: "visible" });
  assert.match(await page.textContent("#failure p"), /must be served.*make serve/);
  problems.splice(0); // the files it could not load, on the console
}));

test("New game pressed again and again deals a new board every time", () => withPage(async (session) => {
  const boards = [];
  for (let game = 0; game < 4; ++game) {
    await asked(session, game, "start", 1);
    const first = await screenWhen(session, (rows) => rows[13].text.startsWith("Do you want to start?"));
    boards.push(first.slice(0, 10).map((row) => row.text).join("\n"));
    await typeLines(session, "n\n", game);
    await ended(session, game);
    await session.page.click("#new-game");
  }
  assert.equal(new Set(boards).size, boards.length, boards.join("\n"));
}, { path: "/?seed=live" }));

test("the page's nodes stay as many over a long session: 200 typed turns, then 300 pasted", () => withPage(async (session) => {
  const { page } = session;
  await asked(session, 0, "start", 1);
  const cdp = await session.context.newCDPSession(page);
  // The fewest of a few counts, each after a collection: what the page keeps.
  const nodes = async () => {
    const counts = [];
    for (let times = 0; times < 4; ++times) {
      await page.waitForTimeout(100);
      await cdp.send("HeapProfiler.collectGarbage");
      counts.push((await cdp.send("Memory.getDOMCounters")).nodes);
    }
    return Math.min(...counts);
  };
  await page.keyboard.type("y\r");
  const counted = {};
  for (let turn = 1; turn <= 200; ++turn) {
    await page.keyboard.type("y\r1 1\rr\r");
    if (turn === 20 || turn === 200) {
      await page.waitForFunction((lines) => window.match3Page.typedAhead() === 0 &&
        window.match3Page.games[0].questions.length >= lines, 1 + 4 * turn);
      counted[turn] = await nodes();
    }
  }
  await session.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: served.origin });
  for (let paste = 1; paste <= 3; ++paste) {
    await page.evaluate((text) => navigator.clipboard.writeText(text), "y\r1 1\rr\r".repeat(100));
    await page.keyboard.press("Control+V");
  }
  await page.waitForFunction((lines) => window.match3Page.typedAhead() === 0 &&
    window.match3Page.games[0].questions.length >= lines, 1 + 4 * 500);
  counted.pasted = await nodes();
  assert.ok(counted[200] <= counted[20] * 1.1 && counted.pasted <= counted[20] * 1.1, JSON.stringify(counted));
}));

// A device whose storage the page cannot use, or that holds what it cannot
// play again (set there once): the page plays a new game, says why once,
// throws nothing, and keeps what it can from then on.
const once = (spoil) => `if (!sessionStorage.getItem("spoilt")) { sessionStorage.setItem("spoilt", 1); ${spoil}; }`;
const kUnreadable = "A game kept here could not be read, and was set aside.";
const kStorages = [
  ["refused", "Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('no', 'SecurityError'); } })",
   "Games are not kept on this device.", false],
  ["full", "Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); }",
   "Games are not kept on this device.", false],
  ["spoilt", once("localStorage.setItem('match3-game', '{')"), kUnreadable, true],
  ["kept at another question than the game comes back to", once(`localStorage.setItem('match3-game', JSON.stringify(
     { format: 1, seed: 1797000000, started: 1, question: "direction", score: 0, typed: ["y\\n"] }))`),
   kUnreadable, true],
];
for (const [name, device, said, keptThen] of kStorages) {
  test(`a storage ${name}: a new game, and the page says so`, () => withPage(async (session) => {
    const { page } = session;
    await asked(session, 0, "start", 1);
    await page.addInitScript(device);
    await page.reload();
    const last = () => page.evaluate(() => window.match3Page.games.length - 1);
    await page.waitForFunction(() => window.match3Page.games.at(-1)?.question === "start");
    assert.equal(await page.textContent("#tally"), `New board · Score 0 · Best 0 ${said}`);
    await page.waitForFunction((words) => document.getElementById("announce").textContent.includes(words), said);
    assert.ok(!(await screenWhen(session, () => true)).some((row) => row.text.includes("enter y/n")), "a game half brought back");
    await typeLines(session, "y\n", await last());
    await page.reload();
    await page.waitForFunction(() => window.match3Page.games.at(-1)?.question);
    assert.equal(await page.evaluate(() => window.match3Page.games.at(-1).question), keptThen ? "play" : "start");
    // A reload this soon after a load may cut the icon's request short: no fault of the page's.
    const problems = session.problems.filter((problem) => !problem.endsWith("/icon-192.png"));
    session.problems.splice(0, Infinity, ...problems);
  }));
}

test("a second tab says the game goes on in the first, and takes it over", () => withPage(async (session) => {
  const { page, context } = session;
  await asked(session, 0, "start", 1);
  await typeLines(session, "y\ny\n");
  const second = await context.newPage();
  await second.goto(served.origin);
  await second.waitForFunction(() => document.getElementById("status").textContent === "This game goes on in another tab.");
  await second.click("#new-game"); // Play here
  await page.waitForFunction(() => document.getElementById("status").textContent === "This game goes on in another tab.");
  await second.waitForFunction(() => window.match3Page.games.at(-1)?.questions.join() === "start,play,row");
  await second.keyboard.type("3 4\r");
  await second.waitForFunction(() => window.match3Page.games.at(-1)?.question === "direction");
  assert.equal(await page.evaluate(() => window.match3Page.games.length), 1); // no game of its own meanwhile
}));
