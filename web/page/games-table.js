// The games kept on the device, in a dialog the Games button opens: how
// many, the best, and the last twenty (when, the score, the turns, how each
// ended), with a button that clears them after asking.
export function createGamesTable(dialog, opener, { keeper, words, language }) {
  const [title, summary, table, clear, close] = ["h2", "p", "table", "[data-clear]", "[data-close]"]
    .map((selector) => dialog.querySelector(selector));

  function fill() {
    const w = words();
    const { count, best, last } = keeper.tally();
    title.textContent = w.gamesTitle;
    summary.textContent = w.gamesSummary(count, best);
    clear.textContent = w.clear;
    close.textContent = w.close;
    const date = new Intl.DateTimeFormat(language(), { dateStyle: "medium", timeStyle: "short" });
    const rows = [w.gamesColumns, ...last.map((game) => [date.format(game.date), game.score, game.turns,
                                                        w.endings[game.ended] ?? game.ended])];
    table.replaceChildren(...rows.map((cells, at) => {
      const row = document.createElement("tr");
      row.append(...cells.map((cell) => Object.assign(document.createElement(at === 0 ? "th" : "td"),
                                                      { textContent: String(cell) })));
      return row;
    }));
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
