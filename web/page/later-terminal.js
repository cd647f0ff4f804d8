// The terminal comes after the game. Its script (terminal.js, with
// xterm.js) downloads from the start (the page's head asks for it), and runs when asked: once
// the first board is on the tiles, as it takes longer to set up than the
// game to start. Until it has come, keys typed with nothing else focused go
// to the game as the terminal would send them.
const kScript = "./terminal.js"; // beside page.js, which this module is joined into
const kKeys = { Enter: "\r", Backspace: "\x7f" };

// `input(keys)` types for the game; `arrived(module)` is given terminal.js,
// or `failed()` is told it could not be had. Gives the function that asks
// for it (once).
export function laterTerminal({ input, arrived, failed }) {
  const typedBefore = (event) => {
    if (document.activeElement !== document.body || event.ctrlKey || event.metaKey || event.altKey) return;
    const keys = kKeys[event.key] ?? (event.key.length === 1 ? event.key : null);
    if (keys === null) return;
    event.preventDefault();
    input(keys);
  };
  addEventListener("keydown", typedBefore);
  let asked = false;
  return () => {
    if (asked) return;
    asked = true;
    import(kScript).then((module) => {
      removeEventListener("keydown", typedBefore);
      arrived(module);
    }, failed);
  };
}
