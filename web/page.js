// The page: a terminal (xterm.js) with a pseudo-terminal in front of it and
// the game on the other side, a board that hands hold, and buttons and a
// text line that answer too. This file makes each piece and hands it what it
// needs; each lives in page/ with one job (CONTRIBUTING.md maps them), and
// compile-game.js, beside this file, which the page's head runs first. The
// game and its board come first: the terminal, most of the page's script,
// is a script of its own, which comes as the game plays.
import { compileGame } from "./compile-game.js";
import { createAnnouncer } from "./page/announcer.js";
import { createAnswerLine } from "./page/answer-line.js";
import { createAnswerControls, keepKeysOnClick } from "./page/answer-controls.js";
import { createBoardView } from "./page/board-view.js";
import { createGameRunner } from "./page/game-runner.js";
import { createGamesTable } from "./page/games-table.js";
import { createKeeper } from "./page/kept-games.js";
import { createOneTab } from "./page/one-tab.js";
import { createLanguage } from "./page/language.js";
import { flash } from "./page/flash.js";
import * as game from "./page/game-constants.js";
import { attachGestures, quietTouches } from "./page/gestures.js";
import { askForWorker } from "./page/offline.js";
import { createPty } from "./page/pty.js";
import { createSession } from "./page/session.js";
import { boardOfLink, todaysSecond } from "./page/dealt-boards.js";
import { replayOfLink } from "./page/replays.js";
import { laterTerminal } from "./page/later-terminal.js";
import { createGameInput } from "./page/game-input.js";

const byId = (id) => document.getElementById(id);
const screen = byId("screen");
const boardElement = byId("board");
const yesNo = [...document.querySelectorAll("#answers button[data-answer]")]; // Yes first
const directions = [...document.querySelectorAll("#answers button[data-direction]")];

// The tests' one hook: a page opened with window.match3Page = { record:
// true } keeps every game's questions and bytes in it; every page has its
// terminal, its games' records and how many bytes typed wait for the game.
const hook = window.match3Page ?? {};
// The kept game is played in one tab at a time: asked first, answered while
// the rest of the page is made.
const tab = createOneTab({ giveUp: (release) => session.giveUp(release) });
const language = createLanguage(document);
const { words } = language;

let terminal = null; // once it has come
// The notice that keys were refused stays until the game has read the line
// they were refused from and the next one.
let linesSinceRefused = null;
const refuseKeys = () => {
  byId("refused").hidden = false;
  linesSinceRefused = 0;
  flash(screen);
};

const pty = createPty({ onRefused: refuseKeys });
const typed = createGameInput(pty.slave, { onRefused: refuseKeys });
typed.onLineRead(() => {
  if (linesSinceRefused !== null && ++linesSinceRefused >= 2) {
    byId("refused").hidden = true;
    linesSinceRefused = null;
  }
});
const board = createBoardView(boardElement, words);
const answers = createAnswerControls({ pty, gameWaiting: typed.waiting, board, boardElement, yesNo, directions });
board.onPick(answers.pick);
attachGestures(boardElement, {
  tileAt: board.tileAt, pitch: board.pitch, boardShown: board.boardShown, onTap: answers.pick, onSwipe: answers.swipe,
  onRefused: () => flash(boardElement),
});
quietTouches(screen);
const announcer = createAnnouncer(byId("announce"), { gameWaiting: typed.waiting, afterDrawn: pty.afterDrawn, words });
answers.onPicked((tile) => announcer.picked(tile && { ...tile, letter: board.letterAt(tile) }));

const touchFirst = matchMedia("(pointer: coarse)").matches;
const focusGame = () => (touchFirst ? yesNo[0] : terminal?.textarea)?.focus({ preventScroll: true });

// The games kept on the device, which an installed page asks to keep.
const keeper = createKeeper(() => localStorage);
if (matchMedia("(display-mode: standalone)").matches) navigator.storage?.persist?.().catch(() => {});
const runner = createGameRunner({ compile: compileGame, pty, typed, recording: hook.record === true });
const session = createSession({
  pty, runner, answers, focusGame, touchFirst, words, keeper, tab, announcer,
  notices: { status: byId("status"), tally: byId("tally"), newGame: byId("new-game"), share: byId("share"), refused: byId("refused"),
             controls: byId("controls"), announce: byId("announce"), watchBar: byId("watch") },
  failed: (retry) => {
    bringTerminal();
    window.match3Failed("match3.wasm", retry);
  },
});
const gamesTable = createGamesTable(byId("games-dialog"), byId("games"),
                                    { keeper, words, language: () => document.documentElement.lang, watch: session.watch });
// The terminal's own input is named in the page's language too; what the
// screen reader was last told is not said again in another.
const nameTerminalInput = () => terminal?.textarea.setAttribute("aria-label", words().terminalInput);
const answerLine = createAnswerLine(byId("line"), byId("typed"), {
  pty, running: session.running, start: session.start, warn: session.warn, words,
});
language.onChange(() => {
  board.relabel();
  session.relabel();
  answerLine.relabel();
  gamesTable.relabel();
  nameTerminalInput();
  byId("announce").textContent = "";
});
typed.onEnterBetweenGames(session.start);
typed.onWaiting(() => {
  answers.typeNext();
  announcer.waiting();
});

// The terminal, once the first board is on the tiles; until then, and then
// once it shows what the game wrote before them, what the game says is
// applied at once. At the first question the keys go to the game (unless
// the player has put the focus somewhere already). What the first board
// need not wait for comes once the terminal has drawn it: the screen
// reader's view of the terminal (its rows as text, and what the game
// writes read aloud), which costs as much as the terminal's own drawing,
// and the service worker.
let question = null; // the last the game asked
let silenceLiveRegion = null;
const bringTerminal = laterTerminal({ input: pty.input, failed: () => window.match3Failed("terminal.js"), arrived(module) {
  ({ silenceLiveRegion } = module);
  terminal = module.createTerminal(byId("terminal"), screen, {
    palette: game.kPalette, columns: game.kConsoleColumns, rows: game.kConsoleRows,
    rowsOfATurn: game.kRowsOfATurn, boardRows: game.kBoardSide,
  });
  terminal.onBell(() => flash(screen));
  nameTerminalInput();
  pty.attach(terminal);
  hook.terminal = terminal;
  if (question !== null) afterFirstBoard();
} });
tab.owned.then((owned) => owned || bringTerminal()); // no game here to wait for
let firstQuestionAsked = false;
function afterFirstBoard() {
  if (terminal === null) requestAnimationFrame(() => setTimeout(bringTerminal)); // once the tiles are drawn
  if (firstQuestionAsked || terminal === null) return;
  firstQuestionAsked = true;
  if (document.activeElement === document.body) focusGame();
  const drawn = terminal.onRender(() => {
    drawn.dispose();
    setTimeout(() => {
      terminal.options.screenReaderMode = true;
      silenceLiveRegion(terminal);
      askForWorker(session.newVersionReady);
    });
  });
}

runner.onMessage((message, latest) => {
  if (message.board !== undefined) {
    board.draw(message);
    announcer.scored(message.score);
    session.scored(message.score);
  } else if (message.question !== undefined) {
    question = message.question;
    afterFirstBoard();
    if (session.watching()) return; // a game watched again takes no answers
    answers.asked(message.question, latest);
    answerLine.asked(message.question);
    announcer.asked(message.question, latest);
  }
});

keepKeysOnClick(byId("controls"));

// The controls wait, disabled, for this script: on a page without it
// nothing looks live, and the text line submits nothing.
document.querySelectorAll("#controls :disabled").forEach((control) => { control.disabled = false; });
window.match3Page = Object.assign(hook, { terminal, games: session.games, typedAhead: typed.typedAhead });
answers.forget();
byId("today").addEventListener("click", () => {
  byId("games-dialog").close();
  session.deal("today", todaysSecond(new Date(Date.now())));
});
session.begin(boardOfLink(location.search), replayOfLink(location.search));
// The address without its board or its game to watch: a reload brings the
// game in play back, not the link's anew.
const address = new URL(location.href);
address.searchParams.delete("board");
address.searchParams.delete("watch");
history.replaceState(null, "", address);
