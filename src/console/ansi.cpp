/*
 * Builds ANSI control sequences in a fixed-size ControlSequence buffer. csi writes ESC [, the
 * numbers joined by semicolons, and the final byte, and the public functions choose the numbers
 * for colors, cursor position and window size. restoreBytes picks the bytes that show the cursor
 * again and, where colors are used, reset them.
 */
#include "console/ansi.hpp"

#include <charconv>
#include <initializer_list>

namespace match3 {
namespace {

// ANSI numbers its colors red 1, green 2, blue 4: the console's red and
// blue bits change places.
[[nodiscard]] int ansiColorIndex(int attribute) {
  // Red and blue swap and green stays: attribute 6 gives 3.
  return ((attribute & 1) << 2) | (attribute & 2) | ((attribute & 4) >> 2);
}

void appendText(ControlSequence& sequence, std::string_view text) {
  for (const char letter : text) {
    // at() throws rather than write past the buffer.
    sequence.bytes.at(sequence.size++) = letter;
  }
}

void appendNumber(ControlSequence& sequence, long long value) {
  char* const start = sequence.bytes.data() + sequence.size;
  const auto result = std::to_chars(start, sequence.bytes.data() + sequence.bytes.size(), value);
  sequence.size += static_cast<std::size_t>(result.ptr - start);
}

ControlSequence csi(std::initializer_list<long long> numbers, char final) {
  ControlSequence sequence;
  appendText(sequence, "\x1b[");
  bool first = true;
  for (const long long number : numbers) {
    if (!first) {
      appendText(sequence, ";");
    }
    appendNumber(sequence, number);
    first = false;
  }
  appendText(sequence, {&final, 1});
  return sequence;
}

}  // namespace

std::string_view restoreBytes(ConsoleMode mode) {
  static constexpr std::string_view kCursorAndColors = "\x1b[0m\x1b[?25h";
  static_assert(kCursorAndColors.starts_with(kResetAttributes) &&
                kCursorAndColors.ends_with(kShowCursor));
  // Nothing was changed without controls, so nothing is restored.
  if (!mode.controls) {
    return {};
  }
  return mode.colors ? kCursorAndColors : kShowCursor;
}

ControlSequence colorSequence(int foreground, int background) {
  constexpr int kIntensity = 8;
  constexpr int kAttributeMask = 15;
  foreground &= kAttributeMask;
  background &= kAttributeMask;
  // Foreground 12 (intensity with 4) gives 90 + 1 = 91, and background 0 gives 40: ESC [91;40m.
  return csi({((foreground & kIntensity) != 0 ? 90 : 30) + ansiColorIndex(foreground),
              ((background & kIntensity) != 0 ? 100 : 40) + ansiColorIndex(background)},
             'm');
}

ControlSequence cursorPositionSequence(int column, int row) {
  // ANSI counts from 1 and puts the row first: (0, 0) becomes ESC [1;1H.
  return csi({row + 1LL, column + 1LL}, 'H');
}

// The xterm request to resize the text area to rows by columns.
ControlSequence windowSizeSequence(int columns, int rows) { return csi({8, rows, columns}, 't'); }

}  // namespace match3
