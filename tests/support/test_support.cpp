/*
 * Lets tests run console code against in-memory streams and read back what it shows.
 * CapturedConsole wires the console's standard streams to two file-scope strings: reads drain
 * pendingInput, writes append to capturedOutput, and the destructor unwires them and restores the
 * saved mode. Every capture shares these strings, so a second live capture would take over the
 * first's buffers. screenCharacters replays color sequences over captured output, and the other
 * helpers build and print boards and predict or count rand() draws after a seed.
 */
#include "support/test_support.hpp"

#include <algorithm>
#include <cstdlib>

#include "console/byte_streams.hpp"
#include "console/output.hpp"

namespace match3::testing {
namespace {

// The captured console's two ends: what is left to read, what was written.
std::string pendingInput;
std::string capturedOutput;

long readPending(char* bytes, std::size_t size) {
  // Hands out at most `size` bytes and removes them from the front; once the input is used up it
  // returns 0.
  const std::size_t count = std::min(size, pendingInput.size());
  std::copy_n(pendingInput.data(), count, bytes);
  pendingInput.erase(0, count);
  return static_cast<long>(count);
}

long capture(const char* bytes, std::size_t size) {
  capturedOutput.append(bytes, size);
  return static_cast<long>(size);
}

}  // namespace

CapturedConsole::CapturedConsole(std::string input, ConsoleMode mode) : savedMode_(consoleMode()) {
  pendingInput = std::move(input);
  capturedOutput.clear();
  wireStandardStreams(readPending, capture, mode.utf8);
  useConsoleMode(mode);
}

CapturedConsole::~CapturedConsole() {
  wireStandardStreams(nullptr, nullptr, false);
  useConsoleMode(savedMode_);
}

// A member, though it reads the one capture there is: it is asked of the
// capture that is alive.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
std::string CapturedConsole::output() const {
  // Flushes first so that bytes still buffered by the console reach capturedOutput.
  flushOutput();
  return capturedOutput;
}

namespace {

int attributeFromAnsi(int code) {
  const bool bright = code >= 90;
  const int ansi = (bright ? code - 90 : code - 30);
  // Swaps bits 0 and 2, since ANSI numbers red 1 and blue 4 and the attribute layout the other way
  // round: 31 gives ansi 1 and attribute 4; 94 gives ansi 4, attribute 1, plus 8 for bright, so 9.
  const int attribute = ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2);
  return attribute | (bright ? 8 : 0);
}

}  // namespace

std::vector<ColoredChar> screenCharacters(std::string_view output) {
  std::vector<ColoredChar> screen;
  int foreground = -1;
  std::size_t index = 0;
  while (index < output.size()) {
    if (output[index] != '\x1b') {
      screen.push_back({output[index], foreground});
      ++index;
      continue;
    }
    // CSI parameters, then one final byte.
    std::size_t end = index + 2;
    while (end < output.size() && (output[end] < '@' || output[end] > '~')) {
      ++end;
    }
    const std::string_view parameters = output.substr(index + 2, end - index - 2);
    if (end < output.size() && output[end] == 'm') {
      // Only the first parameter counts: "97;40" parses as 97, so a background code after it is
      // ignored.
      const int first = static_cast<int>(std::strtol(std::string(parameters).c_str(), nullptr, 10));
      if ((first >= 30 && first <= 37) || (first >= 90 && first <= 97)) {
        foreground = attributeFromAnsi(first);
      } else if (first == 0) {
        foreground = -1;
      }
    }
    index = end + 1;
  }
  return screen;
}

Board boardOf(std::initializer_list<std::string_view> rows) {
  Board board{};
  for (auto& row : board) {
    row.fill('.');
  }
  int rowIndex = 0;
  for (const std::string_view row : rows) {
    for (std::size_t column = 0; column < row.size() && column < board[0].size(); ++column) {
      board.at(rowIndex).at(column) = row[column];
    }
    ++rowIndex;
  }
  return board;
}

std::string rowsOf(const Board& board, int sideLength) {
  std::string text;
  for (int row = 0; row < sideLength; ++row) {
    text.append(board.at(row).data(), sideLength);
    text += '\n';
  }
  return text;
}

std::vector<char> tilesAfterSeed(unsigned seed, int count) {
  std::srand(seed);
  std::vector<char> tiles;
  tiles.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    tiles.push_back(static_cast<char>('A' + std::rand() % 9));
  }
  return tiles;
}

int randCallsSince(unsigned seed, int limit) {
  // Takes the next value before reseeding, then replays from the seed: if two calls came since
  // srand, the third replayed value matches and 2 is returned; no match within limit + 1 draws
  // gives -1.
  const int next = std::rand();
  std::srand(seed);
  for (int calls = 0; calls <= limit; ++calls) {
    if (std::rand() == next) {
      return calls;
    }
  }
  return -1;
}

}  // namespace match3::testing
