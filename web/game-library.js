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
  // Emscripten's C library formats times in JavaScript, 6 KB of the game's
  // match3.js, for the C++ library's time facet, which every program with
  // std::cout carries; the game never formats a time.
  strftime: function () { return 0; },
  strftime_l: function () { return 0; },
});
