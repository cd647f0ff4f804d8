// Between the terminal and the game: a pseudo-terminal (xterm-pty), the
// terminal on its master side and the game on the other, whose line
// discipline echoes and edits what is typed, exactly as on Unix. The game's
// bytes go to the terminal as they are; what the game tells the page waits
// until the terminal has drawn the bytes written before it. The terminal
// comes after the game has started: until it does, what is typed reaches
// the line discipline all the same, what it would draw waits for it, and
// what the game tells the page is told at once.
import { openpty } from "xterm-pty";

import { lineBound } from "./line-bound.js";
import { listeners } from "./listeners.js";

// A game that runs far ahead of what the terminal has drawn (answers typed
// far ahead) waits at its next read until the terminal has drawn it all,
// so that what waits to be drawn stays bounded, as in a terminal.
const kMostUndrawn = 64 * 1024;
// Ctrl-Z, which suspends nothing in a page: dropped before the line
// discipline, which would echo it and throw away the line typed so far.
const kSuspend = /\x1a/g;

// The bytes as the line discipline hands them to the terminal: what the game
// writes, each line break a carriage return and a line feed (ONLCR); and a
// line typed, echoed, its control characters shown as ^X (ECHOCTL).
function translated(bytes, shownAsCaret) {
  const out = new Uint8Array(bytes.length * 2);
  let size = 0;
  for (const byte of bytes) {
    if (byte === 10) {
      out[size++] = 13;
      out[size++] = 10;
    } else if (shownAsCaret(byte)) {
      out[size++] = 94; // ^
      out[size++] = byte ^ 64;
    } else {
      out[size++] = byte;
    }
  }
  return out.subarray(0, size);
}
export const asWritten = (bytes) => translated(bytes, () => false);
export const asEchoed = (bytes) => translated(bytes, (byte) => (byte < 32 && byte !== 9 && byte !== 10) || byte === 127);
const joined = (chunks) => {
  const data = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
  chunks.reduce((offset, chunk) => (data.set(chunk, offset), offset + chunk.length), 0);
  return data;
};
export function createPty({ onRefused }) {
  const { master, slave } = openpty();
  let terminal = null; // until it comes
  const keys = listeners(); // the line discipline's ear
  const bound = lineBound(onRefused);
  const taken = (keys) => bound(keys.replace(kSuspend, "")); // the keys the line discipline gets
  let undrawn = 0; // bytes handed on and not yet drawn
  let writing = false; // whether the terminal is drawing a write
  const queue = []; // what waits for it, in order: bytes, and what waits for the bytes before it
  let handed = 0; // chunks handed on so far
  let held = null; // what waits for output held back by Ctrl-S, until Ctrl-Q
  let replayed = null; // while a kept game is played again: what the terminal is to show, in chunks
  let setUp = null; // how many of them came up to the game's first blank screen, kept
  let watched = false; // while a game is watched again, which nothing typed reaches

  const early = []; // what the terminal is to draw once it comes
  // One write at a time: the bytes queued up to the next waiting callback,
  // joined, as a terminal takes what has come while it was busy.
  function pump() {
    while (terminal === null && queue.length > 0) {
      const item = queue.shift();
      if (typeof item === "function") item();
      else early.push(item);
    }
    while (!writing && typeof queue[0] === "function") queue.shift()();
    if (writing || queue.length === 0) return;
    const end = queue.findIndex((item) => typeof item === "function");
    const data = joined(queue.splice(0, end === -1 ? queue.length : end));
    writing = true;
    terminal.write(data, () => {
      writing = false;
      undrawn -= data.length;
      pump();
    });
  }

  // `then()` once the terminal has drawn every byte handed to it so far.
  function afterDrawn(then) {
    if (held !== null) {
      held.push(then);
    } else {
      queue.push(then);
      pump();
    }
  }

  master.activate({
    write: (data, done) => {
      handed += 1;
      undrawn += data.length;
      queue.push(data);
      if (held !== null) { // output let through again: the rest of it comes before the next task
        const released = held;
        held = null;
        queueMicrotask(() => released.forEach(afterDrawn));
      }
      pump();
      done();
    },
    onData: (listener) => keys.add((typed) => replayed !== null || watched || listener(taken(typed))),
    onBinary: () => ({ dispose() {} }), // the terminal's come through onData's listener too
    onResize: () => ({ dispose() {} }), // the game never asks its size
  });

  // Bytes for the terminal, after those before them.
  function draw(data) {
    undrawn += data.length;
    queue.push(data);
    pump();
  }

  return {
    slave,
    // The terminal has come: it draws what waited for it, in one go, and
    // its keys go to the line discipline.
    attach(arrived) {
      terminal = arrived;
      terminal.onData(keys.tell);
      terminal.onBinary(keys.tell);
      queue.unshift(...early.splice(0));
      pump();
    },
    // Keys from the page's own controls, as if typed in the terminal.
    input: (typed) => (terminal ? terminal.input(typed) : keys.tell(typed)),
    // The terminal blank and in its first modes, for the next game.
    reset() {
      early.length = 0;
      terminal?.reset();
      terminal?.clearSelection();
    },
    afterDrawn,
    drawn: () => new Promise(afterDrawn),
    // Whether the game has run too far ahead of the terminal.
    farAhead: () => undrawn > kMostUndrawn,
    write(bytes) {
      if (replayed !== null) {
        replayed.push(asWritten(bytes));
        return;
      }
      const before = handed;
      slave.write(Array.from(bytes));
      if (handed === before && bytes.length > 0) held ??= [];
    },
    writeText: (text) => slave.write(text),
    // While a kept game is played again (`replaying(true)`), what the game
    // writes and the lines it reads (`echo(bytes)`) are kept to be drawn in
    // one go when it is done, as the line discipline would have drawn them;
    // the player's keys wait.
    replaying(on) {
      setUp = null;
      if (on) {
        replayed ??= [];
        return;
      }
      if (replayed === null) return;
      const data = joined(replayed);
      replayed = null;
      draw(data);
    },
    // A line the game reads that nobody typed, shown as the line discipline
    // would have echoed it: drawn with the rest of a game played again, or
    // now.
    echo(bytes) {
      if (replayed !== null) replayed.push(asEchoed(bytes));
      else draw(asEchoed(bytes));
      return bytes;
    },
    // While a game is watched again (`watching(true)`), the player's keys
    // are dropped.
    watching(on) {
      watched = on;
    },
    // The game blanked the screen: of a game played again, what it drew
    // since its first blank screen and before this one is never seen, and
    // is not drawn (the set-up before, which hid the cursor, is kept; the
    // last chunk ends with the blanking itself).
    cleared() {
      if (replayed === null) return;
      if (setUp === null) setUp = replayed.length;
      else replayed.splice(setUp, replayed.length - 1 - setUp);
    },
  };
}
