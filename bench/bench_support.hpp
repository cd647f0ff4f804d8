#pragma once

#include <cstddef>
#include <cstdlib>

#include "game/board.hpp"
#include "support/boards.hpp"

namespace match3::bench {

// Takes whatever is written and keeps none of it: a host's write function.
inline long discardBytes(const char* /*bytes*/, std::size_t size) {
  return static_cast<long>(size);
}

using testing::quietBoard;

}  // namespace match3::bench
