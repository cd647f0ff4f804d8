// The game itself: a game as one run of the program in a fresh instance of
// its compiled WebAssembly, with the record of it.
import createMatch3 from "match3-game";

import { listeners } from "./listeners.js";

// The bytes of `chunk` as a string of one character a byte, as kept, and
// back.
const binary = (chunk) => String.fromCharCode(...chunk);
const bytesOf = (line) => Uint8Array.from(line, (character) => character.charCodeAt(0));

// Games of the game `compile()` gives, played through `pty` and `typed`.
// Each game's messages (what the game says it drew, asked and how it
// ended) go to the listeners of `onMessage` as `(message, latest)` once the
// terminal has drawn what the game wrote before it; `latest` says that no
// later message waits behind it. `onWaiting(record)` is told whenever the game is
// about to wait for the player, everything typed so far read. With
// `recording`, a game's record keeps the questions it asked and every byte
// it read and wrote.
export function createGameRunner({ compile, pty, typed, recording }) {
  const messages = listeners();
  const waiting = listeners();
  let playing = false; // whether a game has begun, and not yet ended
  let stopAsked = false; // a stop asked for before its game began (the game still compiling)
  // One game from its start to its end; `replay`, the lines a game kept
  // read (and the signal that ended it), each read again as it was, echoed
  // as it was typed, the terminal drawn once at the end of them (the game's
  // messages meanwhile: its last board and question, then); `watch`, the
  // pacer (replays.js) that gives a game watched again its lines, in place
  // of the player.
  async function run(record, replay, watch) {
    typed.begin();
    playing = true;
    if (stopAsked) typed.close();
    stopAsked = false;
    let replaying = replay.length > 0;
    const meanwhile = {}; // the messages of a game played again, the last of each kind
    // A game played again has caught up: the terminal is drawn, and the
    // page told its last board (and `question`, where it waits at one).
    const caughtUp = (question) => {
      replaying = false;
      pty.replaying(false);
      [meanwhile.board, question].filter(Boolean).forEach((message) => tell(message, true));
    };
    pty.replaying(replaying);
    let told = 0;
    // A message goes out once the terminal has drawn what the game wrote
    // before it (`again`: one of a game played again, recorded as it came).
    const tell = (message, again = false) => {
      const number = ++told;
      pty.afterDrawn(() => {
        if (message.question && !again) record.questions?.push(message.question);
        if (message.ended) record.ending = message;
        messages.tell(message, number === told);
      });
    };
    // A line of a game played again or watched, echoed, and given a read of
    // `size` bytes at a time (a kept game or a link may hold a line longer
    // than the game reads): what is left, for the next read.
    let rest = null;
    const cut = (bytes, size) => {
      rest = bytes.length > size ? bytes.subarray(size) : null;
      return bytes.subarray(0, size);
    };
    // A line (or the signal that ends the game) given a read of `size`.
    const giveLine = (line, size) => (typeof line === "number" ? line : kept(cut(pty.echo(bytesOf(line)), size)));
    // What a read gave the game, kept in its record.
    const kept = (given) => {
      if (typeof given !== "number") {
        record.input?.push(given);
        record.typed.push(binary(given));
      }
      return given;
    };
    const instance = await createMatch3({
      match3Second: record.seed, // the game's clock: the second its board is dealt from
      instantiateWasm: (imports, receive) => {
        compile().then((module) => receive(new WebAssembly.Instance(module, imports), module), () => {});
        return {};
      },
      match3Write: (bytes) => {
        record.output?.push(bytes);
        pty.write(bytes);
      },
      // A read: the next line of a game played again, or what is typed, at
      // once; null where nothing waits, and the game waits for the player.
      match3ReadNow: (size) => {
        if (rest !== null) return kept(cut(rest, size));
        if (watch) return null; // each line at its time
        if (replaying && replay.length > 0) return giveLine(replay.shift(), size);
        if (replaying) caughtUp(meanwhile.question);
        return pty.farAhead() || typed.empty() ? null : kept(typed.readNow(size));
      },
      match3Read: async (size) => {
        if (pty.farAhead()) await pty.drawn();
        if (watch) return giveLine(await watch.next(record.question), size);
        if (typed.empty()) waiting.tell(record);
        return kept(await typed.read(size));
      },
      match3Message: (message) => {
        if (message.cleared) {
          if (replaying) pty.cleared();
          return;
        }
        if (message.question) record.question = message.question;
        if (message.question === "direction") record.turns += 1;
        if (message.board) record.score = message.score;
        if (message.ended && replaying) record.ending = message;
        if (!replaying) tell(message);
        else if (message.board) meanwhile.board = message;
        else meanwhile.question = message;
        if (replaying && message.question) record.questions?.push(message.question);
      },
      printErr: (text) => pty.writeText(`${text}\n`),
    });
    let status;
    try {
      status = await instance.ccall("main", "number", [], [], { async: true });
    } catch (end) {
      // The game ended through exit(), by a signal: its status comes with it.
      if (typeof end?.status !== "number") throw end;
      status = end.status;
    }
    typed.end();
    if (replaying) caughtUp(null); // played again to its end
    await pty.drawn(); // its last message applied
    playing = false; // a stop asked for until now was this game's
    record.status = status;
    return record;
  }

  return {
    onMessage: messages.add,
    onWaiting: waiting.add,
    // The game's input ends: it stops at its next read, unkept lines typed
    // ahead of it dropped; a game about to begin stops at its first.
    stop() {
      stopAsked = !playing;
      typed.close();
    },
    // Resolves once the game is compiled, or rejects when it cannot be had.
    ready: compile,
    // A new game, once ready, dealt from second `seed`, or a kept game
    // played again (`replay`, the lines it read): its record (its seed, when
    // it started, the question it asked last, its score and turns, what
    // each read gave it; its exit status and how it ended, once it has), and
    // the promise of its end. A game watched (`watch`) never waits for the
    // player.
    play({ seed, started = Date.now(), replay = [], watch = null }) {
      const record = {
        seed, started, question: null, score: 0, turns: 0, typed: [], status: null, ending: null,
        questions: recording ? [] : null, output: recording ? [] : null, input: recording ? [] : null,
      };
      return { record, finished: run(record, [...replay], watch) };
    },
  };
}
