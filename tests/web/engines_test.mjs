// The page's core cases in each of the three engines, written once: the first
// board and a typed game with the POSIX build's bytes, a game by buttons and
// by mouse on the tiles, every way a game ends and the notice it gets, the
// layout wide and narrow with no scrollbar over the terminal, Tab, offline
// after one visit, the page's two languages, the system's colours and
// motion, today's board and a board by link, and a game watched again.
import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { test } from "node:test";

import { asked, assertInView, assertPlayedAsTyped, ended, frozenSeed, gameOf, heldBack, kFarewell, kScript, layoutFigures,
         muslBoard, pointOf, screenWhen, served, tile, typeLines, until, useSite, waitFor, withPage } from "./harness.mjs";

useSite();

const atStart = (session, index = 0) => asked(session, index, "start", 1);
const status = (session) => session.evaluate(() => document.getElementById("status").textContent);
const byQuestions = (session, count) => waitFor(session, 0, (game) => game.questions.length === count);

const kTurn = "y\ny\n1 1\nr\n"; // kScript's first turn, which leaves the game asking whether to play on
// The narrowest window each engine takes (MiniBrowser's is about 450 px).
const kNarrow = { chromium: 390, firefox: 390, webkit: 450 };

// Every way a game ends, from the keys: the lines typed, then a chord, and
// the notice the page shows.
const kEnds = [
  [["y n\n"], "The game is over."],
  [["y\ny\n3 3\nr 5\n"], "The game takes y or n here, so “5” ended it."],
  [["y\ny\n3 3 r x\n"], "The game takes y or n here, so “x” ended it."],
  [["x\n"], "The game takes y or n here, so “x” ended it."],
  [["y\nyyyyyyyyyyyyyyyyyyyy\n"], "The game takes y or n here, so “yyyyyyyyyyyy…” ended it."],
  [["y\ny\nx\n"], "The game takes two numbers with a space between, as 3 4, so “x” ended it."],
  [["y\ny\n3 -x\n"], "The game takes two numbers with a space between, as 3 4, so “-x” ended it."],
  [["y\ny\n3,4\n"], "The game takes two numbers with a space between, as 3 4, so “,4” ended it."],
  [["y\ny\n", "Control", "d"], "The input ended (Ctrl-D), so the game is over."],
  [["y\ny\n", "Control", "c"], "You ended the game with Ctrl-C."],
  [["y\n", "Control", "\\"], "You ended the game with Ctrl-\\."],
];
// A board that runs out of moves: at this second's board, these turns.
const kRunsOut = { seed: 2057, script: "y\ny\n9 2\nu\ny\n9 10\nl\ny\n3 3\nl\ny\n7 3\nr\ny\n8 10\nu\ny\n3 3\nd\ny\n7 2\nl\ny\n5 3\nr\ny\n3 4\nr\n" };

const kCases = {
  "the first board, and a typed game with the POSIX build's bytes, colours and Cyrillic": async (session) => {
    const first = await screenWhen(session, (rows) => rows[13].text.startsWith("Do you want to start?"));
    assert.deepEqual(first.slice(0, 10).flatMap((row) => row.cells.map((cell) => cell.letter)), muslBoard(frozenSeed));
    assert.ok(first.slice(13).map((row) => row.text).join("").includes("хотите начать играть? (да, нет )"));
    // The tiles as the board shows them, once they are `expected` (they are
    // drawn at the frame after the terminal's).
    const tilesBecome = (expected) => until(() => session.evaluate(() => [...document.querySelectorAll("#board button")]
      .map((button) => `${button.textContent} ${getComputedStyle(button).color}`)), (shown) =>
      JSON.stringify(shown) === JSON.stringify(expected), "the tiles");
    const green = (letter) => `${letter} rgb(13, 188, 121)`;
    await tilesBecome(muslBoard(frozenSeed).map(green));
    await typeLines(session, kTurn);
    // The moved tile in bright white, the rest green, on the terminal and
    // on the board alike.
    const after = await screenWhen(session, (rows) => rows[14].text.startsWith(" enter y/n"));
    const drawn = after.slice(0, 10).flatMap((row) => row.cells);
    drawn.forEach((cell, at) => assert.equal(cell.colour, at === 1 ? 15 : 2, `tile ${at}`));
    await tilesBecome(drawn.map(({ letter, colour }) => (colour === 15 ? `${letter} rgb(255, 255, 255)` : green(letter))));
    await typeLines(session, kScript.slice(kTurn.length));
    await assertPlayedAsTyped(session);
  },
  "a game by the buttons and by mouse clicks and a drag on the tiles": async (session) => {
    await atStart(session);
    await session.click(await pointOf(session, "[data-answer=y]"));
    await byQuestions(session, 2);
    await session.click(await pointOf(session, tile(1, 1), 0.3, 0.3));
    await session.click(await pointOf(session, "[data-direction=r]"));
    await byQuestions(session, 6);
    const from = await pointOf(session, tile(10, 1), 0.2, 0);
    await session.drag(from, { x: from.x, y: from.y - 0.5 * from.side });
    await byQuestions(session, 10);
    await session.click(await pointOf(session, "[data-answer=n]"));
    await assertPlayedAsTyped(session);
  },
  "keys typed after a click on a button, live or greyed, still reach the game": async (session) => {
    await atStart(session);
    await session.evaluate(() => window.match3Page.terminal.focus());
    await typeLines(session, "y\n");
    await session.click(await pointOf(session, "[data-answer=y]"));
    await byQuestions(session, 3);
    await session.click(await pointOf(session, "[data-direction=r]")); // the row question takes no arrow
    await typeLines(session, "5 5\n");
    assert.equal((await byQuestions(session, 5)).read, "y\ny\n5 5\n");
  },
  "every end gets its notice; between games keys are not echoed and Enter starts one; Tab leaves the terminal": async (session) => {
    for (const [index, [[lines, ...chord], notice]] of kEnds.entries()) {
      await atStart(session, index);
      await typeLines(session, lines, index);
      if (chord.length > 0) await session.press(...chord);
      assert.ok((await ended(session, index)).text.endsWith("\x1b[0m\x1b[?25h"), "the terminal restored last");
      assert.ok((await status(session)).startsWith(notice), `${lines}: ${await status(session)}`);
      await session.evaluate(() => window.match3Page.terminal.focus());
      await session.type("xyz\r"); // between games: not echoed; Enter, a new game
    }
    await atStart(session, kEnds.length);
    assert.ok(!(await screenWhen(session, () => true)).some((row) => row.text.includes("xyz")));
    const focused = () => session.evaluate(() => document.activeElement.className || document.activeElement.id);
    assert.equal(await focused(), "xterm-helper-textarea");
    await session.press("Tab"); // to the board, which stands after the terminal
    assert.notEqual(await focused(), "xterm-helper-textarea");
    await session.press("Shift", "Tab");
    assert.equal(await focused(), "xterm-helper-textarea");
  },
  "Ctrl-Z does nothing, Escape puts a picked tile back, and the board, the answers and the terminal have headings": async (session) => {
    await atStart(session);
    await session.type("y");
    await session.press("Control", "z");
    await session.type("\r");
    assert.equal((await byQuestions(session, 2)).read, "y\n");
    assert.ok(!(await screenWhen(session, () => true)).some((row) => row.text.includes("^Z")));
    const pressed = () => session.evaluate((at) => [document.querySelector(at).getAttribute("aria-pressed"),
                                                     document.getElementById("announce").textContent], tile(2, 3));
    await session.click(await pointOf(session, tile(2, 3)));
    const [state, said] = await pressed();
    assert.ok(state === "true" && said.startsWith("Picked row 2, column 3: "), said);
    await session.press("Escape");
    assert.deepEqual(await pressed(), ["false", "No tile picked."]);
    assert.deepEqual(await session.evaluate(() => [document.documentElement.lang,
                                                   ...[...document.querySelectorAll("main h2")].map((h) => h.textContent)]),
                     ["en", "Terminal", "Board", "Answers"]);
  },
  "a reload at each question brings the game back as it was, and it plays on as if never reloaded": async (session) => {
    // The tiles, the score, and the terminal's lines (wrapped ones joined) from
    // the question down: a busy machine's first layout may reflow the rows above.
    const shown = () => session.evaluate(() => {
      const buffer = window.match3Page.terminal.buffer.active;
      const rows = Array.from({ length: buffer.length }, (_, y) => buffer.getLine(y));
      const lines = rows.map((row) => (row.isWrapped ? "" : "\n") + row.translateToString(true)).join("");
      const asked = Math.max(...["Do you want", " enter y/n", " enter cordination", "enter letter"].map((question) => lines.lastIndexOf(question)));
      const tiles = [...document.querySelectorAll("#board button")].map((button) => button.textContent + button.className);
      return asked < 0 ? null : [lines.slice(asked).trimEnd(), document.getElementById("tally").textContent, ...tiles].join("\n");
    });
    // Reloaded at the start, play, row, column and direction questions, and after a whole turn.
    const script = ["", "y\n", "y\n", "1\n", "1\n", "r\n", "y\n10 1\nu\nn\n"];
    let read = "";
    for (const [at, lines] of script.entries()) {
      read += lines;
      await typeLines(session, lines);
      if (at === script.length - 1) break;
      await waitFor(session, 0, (game) => game.questions.length === [1, 2, 3, 4, 5, 6][at] && game.read === read);
      let last = null; // the screen once it no longer changes: the tiles follow the terminal by a frame
      const before = await until(async () => (last === (last = await shown()) ? last : null), () => true, "the screen");
      await session.reload();
      await until(shown, (text) => text === before, `the screen brought back after ${JSON.stringify(read)}`);
    }
    await assertPlayedAsTyped(session, read);
  },
  "after one visit the game plays offline": async (session) => {
    await atStart(session);
    await session.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((done) => {
      const look = () => (navigator.serviceWorker.controller ? done() : setTimeout(look, 50));
      look();
    })));
    const folder = served.server.folder;
    served.server.folder = mkdtempSync(join(tmpdir(), "match3-nothing-")); // every request now 404
    try {
      await session.reload();
      await atStart(session);
      await typeLines(session, "y\nn\n");
      assert.ok((await ended(session)).text.endsWith(kFarewell));
    } finally {
      served.server.folder = folder;
    }
  },
};

// The page's words in each language: its lang, Yes, an arrow's name, the
// terminal's input's, a tile's, and the sentence said once the game waits
// at the start (after a reload, that the game is back first).
const kPageWords = {
  ru: ["ru", "Да", "Поменять с левой", "Ввод в терминал: печатайте ответы здесь", /^ряд 3, столбец 4: [A-I]$/,
       /^(Ваша партия вернулась\. )?Счёт 0\. Хотите начать\? Введите y или n\.$/],
  en: ["en", "Yes", "Swap left", "Terminal input: type your answers here", /^row 3, column 4: [A-I]$/,
       /^(Your game is back\. )?Score 0\. Do you want to start\? Enter y or n\.$/],
};
// Waits until the page shows its words in `language` (and, with `said`,
// has said its sentence in it).
async function untilWordsIn(session, language, said) {
  const shown = () => session.evaluate((at) => [document.documentElement.lang, document.querySelector("[data-answer=y]").textContent,
    ...[document.querySelector("[data-direction=l]"), window.match3Page.terminal.textarea, document.querySelector(at)]
      .map((node) => node.getAttribute("aria-label")),
    document.getElementById("announce").textContent], tile(3, 4));
  const expected = kPageWords[language].slice(0, said ? 6 : 5);
  await until(shown, (words) => expected.every((word, at) => word.test?.(words[at]) ?? word === words[at]), `the page in ${language}`);
}

// The site with the terminal's script held back until the page calls
// match3ReleaseTerminal().
const terminalHeld = () => heldBack("terminal.js", "await new Promise((release) => { window.match3ReleaseTerminal = release; });\n" +
                                                   "export * from \"./terminal-held.js\";\n");

// CTest runs the file once an engine, named by MATCH3_ENGINE (several with commas).
for (const engine of process.env.MATCH3_ENGINE?.split(",") ?? ["chromium", "firefox", "webkit"]) {
  for (const [name, play] of Object.entries(kCases)) test(`${engine}: ${name}`, () => withPage(play, { engine }));
  test(`${engine}: today's board is the same at any hour of the date and another the next day; a link deals its board`, async () => {
    const today = Date.UTC(2026, 11, 8) / 1000;
    const tiles = (session) => session.evaluate(() => [...document.querySelectorAll("#board button")].map((button) => button.textContent));
    const dealt = async (session, index, seed, kind) => {
      await asked(session, index, "start", 1);
      await until(() => tiles(session), (shown) => shown.join("") === muslBoard(seed).join(""), `board ${seed}`);
      assert.match(await session.evaluate(() => document.getElementById("tally").textContent), new RegExp(`^${kind} · `));
    };
    for (const [hour, seed] of [[1, today], [22, today], [27, today + 86400]]) {
      await withPage(async (session) => {
        await atStart(session);
        await session.click(await pointOf(session, "#games"));
        await session.click(await pointOf(session, "#today"));
        await dealt(session, 1, seed, "Today's board");
      }, { engine, path: `/?seed=${today + hour * 3600}` });
    }
    await withPage((session) => dealt(session, 0, today, "Shared board"), { engine, path: `/?board=${today}` });
  });
  test(`${engine}: a game of the history (ended by Ctrl-C) watched again, paused, a turn stepped, deaf to keys, and by ` +
       "its link elsewhere, plays the same bytes; the game set aside for it comes back", async () => {
    const lines = (session, index) => gameOf(session, index).then((game) => game.read);
    const click = async (session, selector) => session.click(await pointOf(session, selector));
    let original = null;
    let link = null;
    await withPage(async (session) => {
      await typeLines(session, kTurn);
      await session.press("Control", "c");
      original = await ended(session);
      await session.type("\r");
      await typeLines(session, kTurn, 1);
      await click(session, "#games");
      await click(session, "#games-dialog td button");
      await click(session, "[data-watch=pause]");
      await click(session, "[data-watch=step]");
      await until(() => lines(session, 2), (read) => read === kTurn, "a turn stepped");
      await session.evaluate(() => window.match3Page.terminal.focus());
      await session.type("y\r");
      await sleep(1000);
      assert.equal(await lines(session, 2), kTurn);
      await session.evaluate(() => {
        Object.defineProperty(navigator, "share", { value: undefined });
        Object.defineProperty(navigator, "clipboard", { value: { writeText: async (text) => { window.match3Copied = text; } } });
      });
      await click(session, "[data-watch=share]");
      link = await until(() => session.evaluate(() => window.match3Copied ?? null), Boolean, "the link copied");
      await session.evaluate(() => {
        document.querySelector("[data-watch=pace]").value = "fast";
        document.querySelector("[data-watch=pace]").dispatchEvent(new Event("change"));
      });
      await click(session, "[data-watch=pause]");
      const watched = await ended(session, 2);
      assert.deepEqual([watched.read, watched.text], [original.read, original.text]);
      await click(session, "[data-watch=stop]");
      await waitFor(session, 3, (game) => game.read === kTurn && game.questions.at(-1) === "play");
      await typeLines(session, kScript.slice(kTurn.length), 3);
      await assertPlayedAsTyped(session, kScript, 3);
    }, { engine });
    assert.match(link, /^match3 · board \d+ · 20 points in 1 turn\nhttp:.*\?watch=[\w-]+$/);
    await withPage(async (session) => {
      const watched = await ended(session);
      assert.deepEqual([watched.read, watched.text], [original.read, original.text]);
      await click(session, "[data-watch=stop]");
      await asked(session, 1, "start", 1);
    }, { engine, path: new URL(link.split("\n")[1]).search });
  });
  // The page in the system's colours; the tiles a move changed move in at
  // most 200 ms, and with reduced motion nothing moves. Each tile
  // animation's length, as asked.
  for (const [colorScheme, reducedMotion] of [["dark", "no-preference"], ["light", "reduce"]]) {
    test(`${engine}: a ${colorScheme} system gets a ${colorScheme} page; the tiles move after a move, unless motion is ` +
         `reduced (${reducedMotion})`, () => withPage(async (session) => {
      assert.equal(await session.evaluate(() => getComputedStyle(document.body).backgroundColor),
                   colorScheme === "light" ? "rgb(245, 245, 245)" : "rgb(0, 0, 0)");
      await atStart(session);
      await session.evaluate(() => {
        window.animated = [];
        const { animate } = Element.prototype;
        Element.prototype.animate = function (frames, options) {
          if (this.closest("#board")) window.animated.push(options.duration);
          return animate.call(this, frames, options);
        };
      });
      await typeLines(session, kTurn);
      await waitFor(session, 0, (game) => game.questions.at(-1) === "play" && game.questions.length === 6);
      await sleep(400);
      const animated = await session.evaluate(() => window.animated);
      if (reducedMotion === "reduce") assert.deepEqual(animated, []);
      else assert.ok(animated.length > 0 && animated.every((ms) => ms === 120 || ms === 200), String(animated));
    }, { engine, colorScheme, reducedMotion }));
  }
  test(`${engine}: answers given on the board before the terminal comes reach the game, and the terminal shows them`, () => withPage(async (session) => {
    await atStart(session);
    assert.equal(await session.evaluate(() => window.match3Page.terminal), null);
    await session.click(await pointOf(session, "[data-answer=y]"));
    await byQuestions(session, 2);
    await session.click(await pointOf(session, tile(1, 1)));
    await session.click(await pointOf(session, "[data-direction=r]"));
    await waitFor(session, 0, (game) => game.read === kTurn);
    await session.evaluate(() => window.match3ReleaseTerminal());
    const shown = await screenWhen(session, (rows) => rows[14].text.startsWith(" enter y/n"));
    // What the game wrote before it came, drawn: the board the tiles show, the score.
    const drawn = shown.slice(0, 10).flatMap((row) => row.cells.map((cell) => cell.letter)).join("");
    await until(() => session.evaluate(() => [...document.querySelectorAll("#board button")].map((button) => button.textContent).join("")),
                (tiles) => tiles === drawn, "the tiles and the terminal's board");
    assert.match(shown[11].text, /your score: 20$/);
    await typeLines(session, "y\n10 1\nu\nn\n", 0);
    await assertPlayedAsTyped(session);
  }, { engine, folder: terminalHeld() }));
  test(`${engine}: a board that runs out of moves ends the game, and the page says so`, () => withPage(async (session) => {
    await atStart(session);
    await session.evaluate((script) => window.match3Page.terminal.input(script.replaceAll("\n", "\r")), kRunsOut.script);
    assert.equal((await ended(session)).ended, "reversing");
    assert.match(await status(session), /^The board offers no move: the game is over\. A new best: [1-9]\d*!/);
    assert.equal((await gameOf(session)).text.split("reversing").length, 2);
  }, { engine, path: `/?seed=${kRunsOut.seed}` }));
  test(`${engine}: a Russian browser gets the page in Russian; the switch gives English, kept on the device, and back`, () => withPage(async (session) => {
    await atStart(session);
    await untilWordsIn(session, "ru", true);
    await session.click(await pointOf(session, "[data-choose=en]"));
    await untilWordsIn(session, "en", false);
    await session.reload();
    await atStart(session);
    await untilWordsIn(session, "en", true);
    await session.click(await pointOf(session, "[data-choose=ru]"));
    await untilWordsIn(session, "ru", false);
  }, { engine, language: "ru-RU" }));
  test(`${engine}: the layout wide and narrow, with no scrollbar over the terminal`, async () => {
    for (const width of [1280, kNarrow[engine]]) {
      await withPage(async (session) => {
        await atStart(session);
        assertInView(await session.evaluate(layoutFigures), 24, `${engine} at ${width} x 800`);
      }, { engine, viewport: { width, height: 800 } });
    }
  });
}
