// The page's terminal (xterm.js): its colours, its size in its box, the
// part of it in view, and the keys a web user expects. A script of its own,
// with xterm.js in it, beside page.js, which imports it as the game starts;
// it needs nothing of the page's modules: what it needs of the game comes
// as `layout`.
import { Terminal } from "@xterm/xterm";

const kPaletteNames = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"];
const themeOf = (palette) => Object.fromEntries(palette.map((colour, index) => {
  const name = kPaletteNames[index % 8];
  return [index < 8 ? name : `bright${name[0].toUpperCase()}${name.slice(1)}`, colour];
}));

const kFontFamily = '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace';
const kLargestFont = 20;
const kSmallestFont = 6;

// A cell as the terminal measures it (the width of a W, and the font's
// height in whole device pixels), so that a size is known before the
// terminal draws. A browser without the font's height in its canvas gets
// an estimate.
const measuring = document.createElement("canvas").getContext("2d");
function cellOf(size) {
  measuring.font = `${size}px ${kFontFamily}`;
  const metrics = measuring.measureText("W");
  const height = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent || size * 1.2;
  return { width: metrics.width, height: Math.ceil(height * devicePixelRatio) / devicePixelRatio };
}

// The largest font (at most 20 px) at which the 50 columns the game's
// questions need fit the box's width, then as many columns as fit, and as
// many rows as fit, but never fewer than a turn takes: a box too short for
// them shows the part where the cursor is (followCursor).
function sizeFor(box, { columns, rows, rowsOfATurn }) {
  let fontSize = kLargestFont + 1;
  let cell;
  do {
    fontSize -= 1;
    cell = cellOf(fontSize);
  } while (fontSize > kSmallestFont && Math.floor(box.width) / cell.width < columns);
  const cols = Math.max(columns, Math.floor(Math.floor(box.width) / cell.width));
  return { fontSize, cols, rows: Math.min(rows, Math.max(rowsOfATurn, Math.floor(Math.floor(box.height) / cell.height))) };
}

// The terminal, in `element`, fitting `box` as it changes, with the keys a
// web user expects. `layout` has the game's `palette` (its sixteen
// colours), the `columns` and `rows` it draws in, the `rowsOfATurn` a box
// shows at least and the `boardRows` it may leave out of view.
export function createTerminal(element, box, layout) {
  const terminal = new Terminal({
    ...sizeFor(box.getBoundingClientRect(), layout),
    scrollback: 0,
    fontFamily: kFontFamily,
    theme: { background: layout.palette[0], ...themeOf(layout.palette) },
  });
  terminal.open(element);
  useWebKeys(terminal);
  fitToBox(terminal, box, layout);
  return terminal;
}

// The terminal fits `box` when the box changes, and the box shows the rows
// where the game waits (the board's rows aside, where they do not all
// fit).
function fitToBox(terminal, box, layout) {
  const keepInView = () => followCursor(terminal, box, layout.boardRows);
  new ResizeObserver(() => {
    fitTerminal(terminal, box, layout);
    keepInView();
  }).observe(box);
  terminal.onRender(keepInView);
  terminal.onData(keepInView); // a terminal scrolled out of view draws nothing until it is back
}

// When the box changes, so does the terminal.
function fitTerminal(terminal, box, layout) {
  const { fontSize, cols, rows } = sizeFor(box.getBoundingClientRect(), layout);
  if (fontSize !== terminal.options.fontSize) terminal.options.fontSize = fontSize;
  terminal.resize(cols, rows);
}

// Where the box is shorter than the terminal, it shows the rows down to
// the cursor, where the game waits; from under the board where they all
// fit, as the board has a view of its own. Where the page itself scrolls
// (zoomed in), the cursor's row is scrolled into view while the player
// types in the terminal.
function followCursor(terminal, box, boardRows) {
  const screen = terminal.element.querySelector(".xterm-screen");
  const cellHeight = screen.getBoundingClientRect().height / terminal.rows;
  const boxRect = box.getBoundingClientRect();
  const shown = Math.max(1, Math.floor(boxRect.height / cellHeight));
  const cursor = terminal.buffer.active.cursorY;
  const first = shown >= terminal.rows ? 0 : Math.min(cursor, Math.max(boardRows, cursor + 1 - shown));
  terminal.element.style.transform = first === 0 ? "" : `translateY(${-first * cellHeight}px)`;
  if (document.activeElement !== terminal.textarea) return;
  const cursorTop = boxRect.top + (cursor - first) * cellHeight;
  const below = cursorTop + cellHeight - innerHeight;
  if (cursorTop < 0 || below > 0) scrollBy(0, cursorTop < 0 ? cursorTop : below);
}

// A web user's keys: Ctrl+C copies what is selected (without a selection
// it is the terminal's Ctrl-C), Ctrl+V and Cmd+V paste, Tab leaves the
// terminal. The game never reads a Tab.
function useWebKeys(terminal) {
  terminal.attachCustomKeyEventHandler((event) => {
    const command = (event.ctrlKey || event.metaKey) && !event.altKey;
    const key = event.key.toLowerCase();
    if (command && key === "c" && terminal.hasSelection()) return false;
    if (command && key === "v" && !event.shiftKey) return false;
    return event.key !== "Tab";
  });
  // Nothing typed or pasted is put in the terminal's hidden text area: the
  // browser would keep every insertion in the page's undo history, a few
  // nodes a line for as long as the page lives. A key the terminal has already
  // taken (its keypress) is left at that; text that comes without a key
  // (dictation, a suggestion strip, an emoji panel, some soft keyboards),
  // which the terminal in its screen reader mode would drop, is typed here.
  // What an input method composes still goes the terminal's own way.
  let pressed = false;
  const area = terminal.textarea;
  area.addEventListener("keypress", () => { pressed = true; }, true);
  area.addEventListener("keyup", () => { pressed = false; }, true);
  area.addEventListener("beforeinput", (event) => {
    if (event.inputType === "insertFromPaste" || event.inputType === "insertFromDrop") {
      event.preventDefault(); // the terminal has taken it from its paste or drop event
    } else if (event.inputType === "insertText" && !event.isComposing) {
      event.preventDefault();
      if (!pressed && event.data) terminal.input(event.data);
    }
    pressed = false;
  }, true);
}

// Once the terminal has made its accessibility tree (its rows as text,
// to be read on demand), its live region, which reads out every character
// drawn, goes quiet and out of the tree: the page says what matters in a
// few words.
export function silenceLiveRegion(terminal) {
  const region = terminal.element.querySelector(".live-region");
  region?.setAttribute("aria-live", "off");
  region?.setAttribute("aria-hidden", "true");
}
