// Plays the game built for the page once in node, as the build's last step:
// a short game whose every read waits, so that a function on the road to a
// read that Asyncify was not told of (asyncify-road.json: renamed, or new
// between two) fails the build here, not the page in a browser.
//   node web/play-once.mjs build/web/game/match3.js
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const [game] = process.argv.slice(2);
const { default: createMatch3 } = await import(pathToFileURL(game));
const compiled = new WebAssembly.Module(readFileSync(game.replace(/\.js$/, ".wasm")));
// The row and the column on lines of their own: every question is asked.
const lines = ["y\n", "y\n", "3\n", "4\n", "r\n", "y\n", "1 1\n", "u\n", "n\n"];
const instance = await createMatch3({
  match3Second: 1797000000,
  instantiateWasm: (imports, receive) => {
    receive(new WebAssembly.Instance(compiled, imports), compiled);
    return {};
  },
  match3Write: () => {},
  match3ReadNow: () => null,
  match3Read: async () => {
    await new Promise((resolve) => setTimeout(resolve));
    return new TextEncoder().encode(lines.shift() ?? "");
  },
  match3Message: () => {},
  printErr: (text) => console.error(text),
});
let status;
try {
  status = await instance.ccall("main", "number", [], [], { async: true });
} catch (error) {
  console.error(`play-once: the game could not wait at a read (${error.message}): is every function on the road ` +
                "to a read named in web/asyncify-road.json?");
  process.exit(1);
}
if (status !== 0 || lines.length > 0) {
  console.error(`play-once: the game ended with status ${status}, ${lines.length} answers unread`);
  process.exit(1);
}
