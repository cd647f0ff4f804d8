// The page's pure logic, without a browser: the words for each end in both
// languages, the line bound, which answers a question takes and what a move
// types, what a screen reader is told, the games kept on the device, and a
// game watched again.
import assert from "node:assert/strict";
import { test } from "node:test";

const page = (module) => import(new URL(`../../web/page/${module}`, import.meta.url));
const { endNotice } = await page("endings.js");
const { lineBound } = await page("line-bound.js");
const { lineEndsGame, moveLines, takes } = await page("questions.js");
const { sentence } = await page("announcer.js");
const { gestureOf, staysOnBoard, stepBetween } = await page("gesture-rules.js");
const { kWords } = await page("words.js");
const { boardOfLink, shareText, todaysSecond } = await page("dealt-boards.js");
const { createPacer, replayCode, replayOfLink } = await page("replays.js");

const bytes = (text) => new TextEncoder().encode(text);

test("each end in words, in either language, quoting the word as far as the game kept it", () => {
  const cases = [
    [{ ended: "farewell" }, 0, "The game is over."],
    [{ ended: "word", word: bytes("yes"), question: "play" }, 0, "The game takes y or n here, so “yes” ended it."],
    [{ ended: "word", word: bytes("y".repeat(17)), question: "start" }, 0, "The game takes y or n here, so “yyyyyyyyyyyy…” ended it."],
    [{ ended: "word", word: bytes("ннннннн"), question: "play" }, 0, "The game takes its answers in Latin letters, so “ннннннн” ended it. Switch"],
    [{ ended: "word", word: bytes("нннннннн").subarray(0, 15), question: "play" }, 0, "The game takes its answers in Latin letters, so “ннннннн…”"],
    [{ ended: "word", word: bytes("н"), question: "start" }, 0, "Игра принимает ответы только латинскими буквами, поэтому ответ «н» её завершил. Переключите", "ru"],
    [{ ended: "number", word: bytes("ы") }, 0, "Игра принимает ответы только латинскими буквами, поэтому ответ «ы»", "ru"],
    [{ ended: "word", word: bytes("x"), question: "direction" }, 0, "Игра не смогла принять ответ «x».", "ru"],
    [{ ended: "signal", signal: 2 }, 130, "Вы завершили игру клавишами Ctrl-C.", "ru"],
    [{ ended: "number", word: bytes(",4") }, 0, "The game takes two numbers with a space between, as 3 4, so “,4” ended it."],
    [{ ended: "number", word: bytes("99999999999") }, 0, "The game cannot read a number as large as “99999999999”"],
    [{ ended: "number", word: bytes("-99999999999") }, 0, "Игра не может прочесть такое большое число, как «-99999999999»", "ru"],
    [{ ended: "word", word: bytes("да"), question: "play" }, 0, "The game takes Latin letters only, so “да” ended it. Switch the keyboard with its globe key.", "en", true],
    [{ ended: "input" }, 0, "The input ended (Ctrl-D), so the game is over."],
    [{ ended: "reversing" }, 0, "The board offers no move: the game is over."],
    [{ ended: "signal", signal: 2 }, 130, "You ended the game with Ctrl-C."],
    [{ ended: "signal", signal: 3 }, 131, "You ended the game with Ctrl-\\."],
    [null, 1, "The game stopped on an error."],
  ];
  for (const [ending, status, words, language = "en", touch = false] of cases) {
    assert.ok(endNotice(ending, status, kWords[language], touch).startsWith(words), JSON.stringify(ending));
  }
});

test("a line is bounded at 4095 bytes, counted in UTF-8, until its end; what is refused is said", () => {
  let refused = 0;
  const bound = lineBound(() => { refused += 1; });
  assert.equal(bound("y".repeat(4094)), "y".repeat(4094));
  assert.equal(bound("нy"), "y"); // two bytes do not fit; one does
  assert.equal(refused, 1);
  assert.equal(bound("\x7f\x7fн\r"), "\x7f\x7fн\r"); // Backspace makes room, Enter ends the line
  assert.equal(bound("😀".repeat(1024)), "😀".repeat(1023));
  assert.equal(refused, 2);
});

test("each question takes its answers, and a move types a player's lines", () => {
  const kinds = ["yes-no", "tile", "direction"];
  const taken = (question, picked = null) => kinds.filter((kind) => takes(kind, question, picked));
  assert.deepEqual(taken("start"), ["yes-no"]);
  assert.deepEqual(taken("play"), ["yes-no", "tile"]);
  assert.deepEqual(taken("play", { row: 0, column: 0 }), ["yes-no", "tile", "direction"]);
  assert.deepEqual(taken("row"), ["tile"]);
  assert.deepEqual(taken("column"), []);
  assert.deepEqual(taken("direction"), ["direction"]);
  assert.deepEqual(taken(null, { row: 0, column: 0 }), []);
  assert.deepEqual(moveLines("play", { row: 2, column: 9 }, "l"), ["y", "3 10", "l"]);
  assert.deepEqual(moveLines("row", { row: 0, column: 0 }, "u"), ["1 1", "u"]);
  assert.deepEqual(moveLines("direction", { row: 0, column: 0 }, "u"), []);
  // A line that would end the game at a yes-or-no question, as the game reads it: its first word.
  const ends = (question, line) => lineEndsGame(question, line);
  assert.deepEqual(["", " y 3 4", "N", "да", "3 4", "yes"].map((line) => ends("play", line)), [false, false, false, true, true, true]);
  assert.deepEqual(["x", "3 4"].map((line) => ends("row", line)), [false, false]);
});

test("a tap on a neighbour of the picked tile is a step its way; a move off the board is no move", () => {
  const at = (row, column) => ({ row, column });
  assert.deepEqual([at(4, 5), at(4, 3), at(5, 4), at(3, 4), at(5, 5), at(4, 6), at(4, 4)].map((to) => stepBetween(at(4, 4), to)),
                   ["r", "l", "d", "u", null, null, null]);
  assert.deepEqual(["u", "l", "d", "r"].map((direction) => staysOnBoard(at(0, 9), direction, 10)), [false, true, true, false]);
});

test("a movement is a tap up to a drift of 12 px or a third of a tile, a swipe off the diagonals, else nothing", () => {
  const cases = [
    [10, -6, 27.3, "tap"], // a drifting tap on a 320-px phone's tile
    [14, 2, 27.3, "r"],
    [-19, 3, 60, "tap"],
    [-21, 3, 60, "l"],
    [30, 30, 40, null], // 45°
    [30, 24, 40, null], // 39°: within 10° of the diagonal
    [30, 16, 40, "r"], // 28°
    [5, -40, 40, "u"],
    [0, 40, 40, "d"],
  ];
  for (const [across, down, pitch, gesture] of cases) assert.equal(gestureOf(across, down, pitch), gesture, `${across}, ${down}`);
});

test("a screen reader is told the score where a turn begins, and the question", () => {
  assert.equal(sentence("start", 0, kWords.en), "Score 0. Do you want to start? Enter y or n.");
  assert.equal(sentence("play", 20, kWords.en), "Score 20. Enter y/n if you want to play.");
  assert.equal(sentence("direction", 20, kWords.en), "Enter a direction: r, l, d or u.");
  assert.equal(sentence("play", 20, kWords.ru), "Счёт 20. Делаете ход? Введите y или n.");
  // After a move, what it cleared.
  assert.equal(sentence("play", 60, kWords.en, 20), "2 runs cleared, score 60. Enter y/n if you want to play.");
  assert.equal(sentence("play", 60, kWords.en, 0), "No run, score 60. Enter y/n if you want to play.");
  assert.equal(sentence("play", 10, kWords.ru, 10), "Собрано рядов: 1, счёт 10. Делаете ход? Введите y или n.");
});

test("every word of the page is there in both languages, of the same kind", () => {
  const shape = (words) => Object.entries(words).map(([key, word]) => [key, typeof word,
    typeof word === "function" ? word.length : typeof word === "object" && shape(word)]);
  assert.deepEqual(shape(kWords.ru), shape(kWords.en));
});

const { createKeeper, nextSeed, readGame, tallied, withAnswers } = await page("kept-games.js");

test("a new game's second is now, never the last game's; a kept game is read back only whole", () => {
  assert.deepEqual([nextSeed(5_300, null), nextSeed(5_300, 4), nextSeed(5_300, 5), nextSeed(5_300, 9)], [5, 5, 6, 10]);
  const kept = { format: 1, seed: 1797000000, started: 1, question: "row", score: 20, typed: ["y\n", "y\n"] };
  assert.deepEqual(readGame(JSON.stringify(kept)), kept);
  for (const spoilt of ["{", "null", { format: 2 }, { seed: -1 }, { seed: 2 ** 31 }, { question: "why" },
                        { typed: "y\n" }, { typed: [0] }, { typed: ["ы"] }, { score: "20" }]) {
    const text = typeof spoilt === "string" ? spoilt : JSON.stringify({ ...kept, ...spoilt });
    assert.equal(readGame(text), null, text);
  }
});

test("the tally keeps the best, the count and the last twenty games, and as many of their answers as the bounds hold", () => {
  let tally = { format: 1, best: 0, count: 0, last: [] };
  for (let score = 0; score < 25; ++score) tally = tallied(tally, { date: score, score: score * 10 % 70, turns: 1, ended: "farewell" });
  assert.deepEqual([tally.best, tally.count, tally.last.length, tally.last[0].date], [60, 25, 20, 24]);
  // Their answers, 20 KiB a game: the newest twelve, inside 256 KiB.
  let answers = [];
  for (let date = 0; date < 25; ++date) answers = withAnswers(answers, { date, seed: 1, typed: ["y".repeat(20 * 1024)] });
  assert.deepEqual(answers.map((kept) => kept?.date ?? null), [...Array.from({ length: 12 }, (_, at) => 24 - at), ...Array(8).fill(null)]);
});

// A device's storage as the page may find it: working, refused outright,
// full, or holding what the page cannot read.
function storage({ refuse = false, full = false, held = {} } = {}) {
  const items = new Map(Object.entries(held));
  const store = {
    getItem: (key) => items.get(key) ?? null,
    setItem: (key, value) => {
      if (full) throw new Error("QuotaExceededError");
      items.set(key, value);
    },
    removeItem: (key) => items.delete(key),
  };
  return { items, get: () => { if (refuse) throw new Error("SecurityError"); return store; } };
}

test("a storage refused, full or spoilt keeps nothing, throws nothing, and says why", () => {
  const record = { seed: 7, started: 1, question: "play", score: 30, typed: ["y\n"], turns: 1, ending: { ended: "farewell" } };
  const working = storage();
  const keeper = createKeeper(working.get);
  keeper.keep(record);
  assert.equal(createKeeper(working.get).game().score, 30);
  assert.equal(keeper.ended(record), true); // a new best
  assert.deepEqual([keeper.game(), keeper.tally().count, keeper.trouble()], [null, 1, null]);
  keeper.ended({ ...record, typed: ["y".repeat(64 * 1024), "\n"] }); // too long to keep its answers
  assert.deepEqual(createKeeper(working.get).replays().map((game) => game?.typed ?? null), [null, ["y\n"]]);
  for (const [device, trouble] of [[storage({ refuse: true }), "refused"], [storage({ full: true }), "refused"],
                                   [storage({ held: { "match3-games": "[1]" } }), "unreadable"]]) {
    const spoilt = createKeeper(device.get);
    spoilt.keep(record);
    assert.equal(spoilt.ended(record), true);
    assert.equal(spoilt.trouble(), trouble);
  }
  const spoiltGame = storage({ held: { "match3-game": "{\"format\":9}" } });
  const keeperOfSpoilt = createKeeper(spoiltGame.get);
  assert.equal(keeperOfSpoilt.game(), null);
  assert.equal(keeperOfSpoilt.trouble(), "unreadable");
  assert.equal(spoiltGame.items.get("match3-game-set-aside"), "{\"format\":9}"); // set aside, not dropped
});

test("a game played again is drawn as the line discipline would have, from its set-up and its last blank screen on", async () => {
  const { asEchoed, asWritten, createPty } = await page("pty.js");
  let drawn = [];
  let type = null;
  const terminal = { write: (data, done) => { drawn.push(...data); done(); }, onData: (keys) => { type = keys; }, onBinary() {} };
  const pty = createPty({ onRefused() {} });
  const through = (act) => (drawn = [], act(), Uint8Array.from(drawn));
  // Before the terminal comes, what is typed is echoed all the same, and
  // what waits for the drawing is told at once; the terminal draws it all
  // when it comes.
  let told = 0;
  pty.input("early\n");
  pty.afterDrawn(() => ++told);
  assert.equal(told, 1);
  assert.deepEqual(through(() => pty.attach(terminal)), asEchoed(bytes("early\n")));
  const line = "3 \x1b[A4é\t\n"; // an arrow key's bytes among the answer's
  assert.deepEqual(through(() => type(line)), asEchoed(bytes(line)));
  assert.deepEqual(through(() => pty.write(bytes("a\nб\r\n"))), asWritten(bytes("a\nб\r\n")));
  const replayed = through(() => {
    pty.replaying(true);
    for (const text of ["set-up ", "\x1b[2J", "first ", "\x1b[2J", "last\n"]) {
      pty.write(bytes(text));
      if (text.startsWith("\x1b")) pty.cleared();
    }
    pty.replaying(false);
  });
  assert.equal(new TextDecoder().decode(replayed), "set-up \x1b[2J\x1b[2Jlast\r\n");
});

test("today's board is the same all day on the player's calendar and the next day's differs; a link names a board or says what it named", () => {
  const day = todaysSecond(new Date(2026, 11, 13, 0, 0, 1));
  assert.equal(day, Date.UTC(2026, 11, 13) / 1000);
  assert.equal(todaysSecond(new Date(2026, 11, 13, 23, 59, 59)), day);
  assert.equal(todaysSecond(new Date(2026, 11, 14, 0, 0, 0)), day + 86400);
  for (const [search, expected] of [["?board=1796774400", { seed: 1796774400 }], ["?seed=5&board=0", { seed: 0 }], ["", null],
    ["?board=2147483648", { refused: "2147483648" }], ["?board=-1", { refused: "-1" }], ["?board=1e9", { refused: "1e9" }],
    ["?board=", { refused: "" }], [`?board=${"9".repeat(99)}`, { refused: "9".repeat(40) }], ["?board=%E2%80%AE12", { refused: "\u202e12" }]]) {
    assert.deepEqual(boardOfLink(search), expected, search);
  }
});

test("the shared result says the board, the score and the turns, in either language, and nothing of the moves", () => {
  const today = { kind: "today", seed: Date.UTC(2026, 11, 13) / 1000, score: 340, turns: 34 };
  assert.equal(shareText(kWords.en, "en", today), "match3 · today's board, 13 December 2026 · 340 points in 34 turns");
  assert.equal(shareText(kWords.ru, "ru", today), "match3 · доска дня, 13 декабря 2026 г. · 340 очков за 34 хода");
  assert.equal(shareText(kWords.en, "en", { kind: "new", seed: 77, score: 1, turns: 1 }), "match3 · board 77 · 1 point in 1 turn");
  assert.equal(shareText(kWords.ru, "ru", { kind: "link", seed: 77, score: 21, turns: 12 }), "match3 · доска 77 · 21 очко за 12 ходов");
});

test("a game goes into a link and comes back whole; a link that gives no game the page can play is refused", async () => {
  const game = { seed: 1797000000, typed: ["y\n", "3 4\n", "r\n", "\xff\n"], board: "today", score: 30, turns: 1, signal: 2 };
  const code = await replayCode(game);
  assert.deepEqual(await replayOfLink(`?watch=${code}`), { game });
  assert.equal(await replayOfLink("?board=5"), null);
  const spoilt = await Promise.all([{ seed: -1 }, { seed: 2 ** 31 }, { typed: "y\n" }, { typed: ["ы"] }, { score: "30" },
    { turns: -1 }, { board: "mine" }, { signal: 9 }, { typed: ["y".repeat(2 ** 20)] }].map((change) => replayCode({ ...game, ...change })));
  for (const given of [...spoilt, "", "!!", code.slice(0, -4), "A".repeat(70000)]) {
    assert.deepEqual(await replayOfLink(`?watch=${given}`), { refused: true }, given.slice(0, 40));
  }
});

test("a game watched is given an answer a third of a turn after each read; paused, none; a step, a turn's; then its signal; stopped, the end", async (t) => {
  t.mock.timers.enable({ apis: ["setTimeout"] });
  const pacer = createPacer(["y\n", "y\n", "1 1\n", "r\n", "y\n", "3 3\n"], "normal", 2);
  let line = null;
  const ask = (question) => {
    line = null;
    pacer.next(question).then((given) => { line = given; });
  };
  const after = async (ms) => {
    t.mock.timers.tick(ms);
    await new Promise(setImmediate);
    return line;
  };
  ask("start");
  assert.deepEqual([await after(399), await after(1)], [null, "y\n"]);
  ask("play");
  pacer.pause();
  assert.equal(await after(9000), null);
  pacer.step();
  assert.equal(await after(0), "y\n");
  for (const [question, answer] of [["row", "1 1\n"], ["direction", "r\n"], ["play", null]]) {
    ask(question);
    assert.equal(await after(0), answer, question); // the step ends with its turn
  }
  pacer.pace("fast");
  pacer.play();
  assert.equal(await after(100), "y\n");
  ask("row");
  assert.equal(await after(100), "3 3\n");
  ask("direction");
  assert.equal(await after(100), 2); // the signal that ended it
  ask("row");
  pacer.stop();
  assert.equal(await after(0), "");
});
