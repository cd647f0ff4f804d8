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

  return {
    // Whether this tab may play the kept game: it holds the lock now.
    async own() {
      if (!locks) return true;
      return new Promise((owned) => {
        locks.request(kName, { ifAvailable: true }, (lock) => {
          owned(lock !== null);
          return lock === null ? undefined : hold();
        }).catch(() => owned(true));
      });
    },
    // Takes the game over from the tab that plays it: resolves once this
    // tab holds the lock.
    takeOver() {
      if (!locks) return Promise.resolve();
      channel?.postMessage("take");
      return new Promise((owned) => {
        locks.request(kName, () => {
          owned();
          return hold();
        }).catch(() => owned());
      });
    },
  };
}
