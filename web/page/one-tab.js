// The kept game is played in one tab at a time: the tab that holds its lock
// (Web Locks). Another tab says that the game goes on elsewhere, and can
// take it over: it asks the playing tab (BroadcastChannel) to give the game
// up, and plays it once the lock is free. Where a browser has neither, each
// tab plays on its own.
const kName = "match3-game";

// `giveUp(release)` is told when another tab takes the game over; once it
// has stopped keeping its game, it calls `release()`.
export function createOneTab({ giveUp }) {
  const locks = navigator.locks;
  const channel = "BroadcastChannel" in window ? new BroadcastChannel(kName) : null;
  let release = null; // lets the lock go, while this tab holds it

  const hold = () => new Promise((resolve) => {
    release = () => {
      release = null;
      resolve();
    };
  });
  channel?.addEventListener("message", ({ data }) => {
    if (data === "take" && release !== null) giveUp(release);
  });

  // Asked at once, as the page loads: the lock's answer takes a moment,
  // which the page spends making the rest of itself.
  const owned = !locks ? Promise.resolve(true) : new Promise((owns) => {
    locks.request(kName, { ifAvailable: true }, (lock) => {
      owns(lock !== null);
      return lock === null ? undefined : hold();
    }).catch(() => owns(true));
  });

  return {
    // Whether this tab may play the kept game: it held the lock at load.
    owned,
    // Takes the game over from the tab that plays it: resolves once this
    // tab holds the lock.
    takeOver() {
      if (!locks) return Promise.resolve();
      channel?.postMessage("take");
      return new Promise((holds) => {
        locks.request(kName, () => {
          holds();
          return hold();
        }).catch(() => holds());
      });
    },
  };
}
