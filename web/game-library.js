// Linked into the game for the page: what its C library takes from the
// page instead of the browser.
mergeInto(LibraryManager.library, {
  // The game's clock is the page's: the second a game's board is dealt from
  // is chosen by the page (now for a new game, the kept second for a game
  // brought back) and handed to the game as Module.match3Second.
  time: function (pointer) {
    const second = Module.match3Second;
    if (pointer) HEAP32[pointer >> 2] = second;
    return second;
  },
});
