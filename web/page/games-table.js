// The games kept on the device, in a dialog the Games button opens: how
// many, the best, and the last twenty (when, the score, the turns, how each
// ended, and a button that watches it again where its answers are kept),
// with a button that clears them after asking.
export function createGamesTable(dialog, opener, { keeper, words, language, watch }) {
  const [title, summary, table, clear, close] = ["h2", "p", "table", "[data-clear]", "[data-close]"]
    .map((selector) => dialog.querySelector(selector));
  // A row of cells `tag` holding each of `contents` (a text or a node).
  const row = (tag, contents) => {
    const cells = contents.map((content) => {
      const cell = document.createElement(tag);
      cell.append(content);
      return cell;
    });
    const element = document.createElement("tr");
    element.append(...cells);
    return element;
  };

  function fill() {
    const w = words();
    const { count, best, last } = keeper.tally();
    title.textContent = w.gamesTitle;
    summary.textContent = w.gamesSummary(count, best);
    clear.textContent = w.clear;
    close.textContent = w.close;
    const date = new Intl.DateTimeFormat(language(), { dateStyle: "short", timeStyle: "short" });
    const watchButton = (game) => {
      if (game === null) return "";
      const button = Object.assign(document.createElement("button"), { type: "button", textContent: "\u25b6\ufe0e" }); // ▶, as text
      button.setAttribute("aria-label", w.watchGameOf(date.format(game.date)));
      button.addEventListener("click", () => {
        dialog.close();
        watch(game);
      });
      return button;
    };
    const unseen = Object.assign(document.createElement("span"), { className: "visually-hidden", textContent: w.gamesColumns.at(-1) });
    const replays = keeper.replays();
    table.replaceChildren(row("th", [...w.gamesColumns.slice(0, -1), unseen]), ...last.map((game, at) => row("td", [
      date.format(game.date), String(game.score), String(game.turns), w.endings[game.ended] ?? game.ended,
      watchButton(replays[at])])));
  }

  opener.addEventListener("click", () => {
    fill();
    dialog.showModal();
  });
  close.addEventListener("click", () => dialog.close());
  clear.addEventListener("click", () => {
    if (!confirm(words().clearAsk)) return;
    keeper.clearTally();
    fill();
  });
  return { relabel: () => dialog.open && fill() };
}
