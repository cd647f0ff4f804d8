// A game watched again, in the game's place: played anew from its second
// and its answers, which a pacer (replays.js) gives it at the pace the
// player picks; its controls (Pause or Play, Step, Stop or Close, the pace,
// Share) take the answers' place, and nothing typed reaches it.
import { createPacer } from "./replays.js";

// Games of `runner`, through `pty`, in the place of `controls` (the
// answers, which `answers.forget()` empties), with their controls in `bar`
// and what is said of them in `status`; `words()` gives the page's words.
// Each game's record goes into `games`.
export function createWatching({ runner, pty, answers, controls, bar, status, words, games }) {
  const [pauseButton, stepButton, stopButton, paceChoice, shareButton] = ["pause", "step", "stop", "pace", "share"]
    .map((name) => bar.querySelector(`[data-watch=${name}]`));
  let watched = null; // `{ game, pacer, record, ended, next, close, note }`

  // What the game watched is, how far it has come, and its controls.
  function say() {
    if (watched === null) return;
    const w = words();
    const { game, record, ended, pacer, note } = watched;
    const title = game.date === undefined ? w.sharedGame
      : w.gameOf(new Intl.DateTimeFormat(document.documentElement.lang, { dateStyle: "medium", timeStyle: "short" })
        .format(game.date));
    const turns = record?.turns ?? 0;
    const where = ended ? `${w.pointsInTurns(record?.score ?? 0, turns)}. ${w.theEnd}`
      : `${w.turnOf(turns, game.turns)}${pacer.paused() ? ` · ${w.paused}` : ""}`;
    status.textContent = `${title} · ${where}${note ? ` ${w[note]}` : ""}`;
    pauseButton.textContent = pacer.paused() ? w.play : w.pause;
    stopButton.textContent = ended ? w.close : w.stop;
    pauseButton.disabled = ended;
    stepButton.disabled = ended || !pacer.paused();
  }

  function stop() {
    watched.pacer.stop();
    watched.close();
  }

  // Watches `game` (and the next, where another is asked for meanwhile):
  // resolves once the player has closed it, the terminal blank.
  async function watch(game) {
    for (let next = game; next !== null; next = watched.next) {
      const pacer = createPacer(next.typed, paceChoice.value, next.signal);
      const closed = new Promise((close) => {
        watched = { game: next, pacer, record: null, ended: false, next: null, close, note: null };
      });
      controls.classList.add("watching");
      controls.classList.remove("ended");
      answers.forget();
      pty.reset();
      pty.watching(true);
      say();
      pauseButton.focus({ preventScroll: true });
      try {
        await runner.ready();
        const { record, finished } = runner.play({ seed: next.seed, watch: pacer });
        Object.assign(record, { board: next.board, watched: true });
        games.push(record);
        watched.record = record;
        await finished;
      } catch {
        // a game that could not be downloaded is not watched either
      }
      watched.ended = true;
      say();
      if (document.activeElement === pauseButton) stopButton.focus({ preventScroll: true });
      await closed;
    }
    watched = null;
    pty.watching(false);
    pty.reset();
    controls.classList.remove("watching");
  }

  pauseButton.addEventListener("click", () => {
    if (watched.pacer.paused()) watched.pacer.play();
    else watched.pacer.pause();
    say();
  });
  stepButton.addEventListener("click", () => watched.pacer.step());
  stopButton.addEventListener("click", stop);
  paceChoice.addEventListener("change", () => watched?.pacer.pace(paceChoice.value));
  return {
    watch, stop, say,
    active: () => watched !== null,
    // The game watched, or null.
    game: () => watched?.game ?? null,
    // Another game to watch in place of this one.
    another(game) {
      watched.next = game;
      stop();
    },
    // What sharing the game gave (a key of words.js), said with it.
    shared(note) {
      watched.note = note;
      say();
    },
    onShare: (share) => shareButton.addEventListener("click", share),
  };
}
