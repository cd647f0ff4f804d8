#pragma once

#include "game/board.hpp"

namespace match3::testing {

// A 10 x 10 board of 'B' to 'I' with no run of three and no possible move,
// so that every 'A' placed on it stands out: the tests' and the benchmarks'.
inline Board quietBoard() {
  Board board{};
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      board.at(row).at(column) = static_cast<char>('B' + (3 * row + column) % 8);
    }
  }
  return board;
}

}  // namespace match3::testing
