/*
 * Checks the console's choices and bytes: the mode chosen for a pipe, a dumb terminal, a colour
 * terminal and each locale; when the window waits before closing; the colour sequences; the
 * controls written on a terminal and withheld elsewhere; CP1251 text made at compile time and
 * turned into UTF-8 on its way out; and output that reaches a host taking fewer bytes than asked.
 */
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/ansi.hpp"
#include "console/byte_streams.hpp"
#include "console/colors.hpp"
#include "console/console_mode.hpp"
#include "console/output.hpp"
#include "console/text_encoding.hpp"
#include "support/test_support.hpp"

namespace match3 {
namespace {

using testing::CapturedConsole;

// A dumb terminal takes no controls but reads the locale's characters; a
// pipe gets the game's own bytes.
TEST(ConsoleMode, PipesAndDumbTerminalsGetNoControls) {
  // A pipe (first argument false) gets no controls, colours or UTF-8, even with a colour TERM and
  // a UTF-8 locale.
  const ConsoleMode pipe = chooseConsoleMode(false, "xterm-256color", "", "UTF-8");
  EXPECT_FALSE(pipe.controls || pipe.colors || pipe.utf8);
  const ConsoleMode dumb = chooseConsoleMode(true, "dumb", "", "UTF-8");
  EXPECT_FALSE(dumb.controls || dumb.colors);
  EXPECT_TRUE(dumb.utf8);
  EXPECT_FALSE(chooseConsoleMode(true, "dumb", "", "CP1251").utf8);
}

TEST(ConsoleMode, TerminalGetsColorsUnlessNoColorIsSet) {
  const ConsoleMode terminal = chooseConsoleMode(true, "xterm", "", "UTF-8");
  EXPECT_TRUE(terminal.controls);
  EXPECT_TRUE(terminal.colors);
  // A third argument that is not empty keeps the controls but drops the colours.
  const ConsoleMode plain = chooseConsoleMode(true, "xterm", "1", "UTF-8");
  EXPECT_TRUE(plain.controls);
  EXPECT_FALSE(plain.colors);
  EXPECT_TRUE(chooseConsoleMode(true, "", "", "").controls);  // a console without TERM: Windows'
}

TEST(ConsoleMode, OnlyAConsoleOfItsOwnWaitsBeforeItCloses) {
  // Only these arguments (true, true, 1) wait; the same with a count of 2 or 0 does not.
  EXPECT_TRUE(waitsBeforeTheWindowCloses(true, true, 1));
  EXPECT_FALSE(waitsBeforeTheWindowCloses(true, true, 2));  // a shell's console
  EXPECT_FALSE(waitsBeforeTheWindowCloses(false, true, 1));
  EXPECT_FALSE(waitsBeforeTheWindowCloses(true, false, 1));
  EXPECT_FALSE(waitsBeforeTheWindowCloses(true, true, 0));  // the count failed
}

TEST(ConsoleMode, ConvertsTextOnlyForAUtf8Locale) {
  EXPECT_TRUE(chooseConsoleMode(true, "xterm", "", "UTF-8").utf8);
  EXPECT_TRUE(chooseConsoleMode(true, "xterm", "", "utf8").utf8);
  EXPECT_FALSE(chooseConsoleMode(true, "xterm", "", "CP1251").utf8);
  EXPECT_FALSE(chooseConsoleMode(true, "xterm", "", "ANSI_X3.4-1968").utf8);
  // A locale named but not installed: its name decides (LC_ALL, LC_CTYPE,
  // LANG: the first set and not empty).
  const auto named = [](std::string_view all, std::string_view ctype, std::string_view lang) {
    return chooseConsoleMode(true, "xterm", "", codesetNamedBy(all, ctype, lang)).utf8;
  };
  EXPECT_TRUE(named("", "", "en_US.UTF-8"));
  EXPECT_TRUE(named("ru_RU.utf8", "", "C"));
  // The codeset is matched in any case, and an "@euro" modifier after it does not hide it.
  EXPECT_TRUE(named("", "de_DE.Utf-8@euro", "ru_RU.KOI8-R"));
  EXPECT_FALSE(named("ru_RU.CP1251", "", "en_US.UTF-8"));
  // A name without a codeset, and "UTF" without the 8, both read as not UTF-8.
  EXPECT_FALSE(named("", "", "ru_RU"));
  EXPECT_FALSE(named("", "", "UTF"));
}

TEST(ColorSequence, MapsConsoleAttributesToAnsiColors) {
  EXPECT_EQ(colorSequence(kColorTiles, kColorBackground).view(), "\x1b[32;40m");
  EXPECT_EQ(colorSequence(kColorText, kColorBackground).view(), "\x1b[97;40m");
  // Console attributes swap the red and blue bits of ANSI colours: attribute 1 (blue) gives 34,
  // and background 4 (red) gives 41.
  EXPECT_EQ(colorSequence(1, 4).view(), "\x1b[34;41m");    // blue on red
  // The bright bit 8 moves a colour into the bright ranges: 12 (8 + red) gives 91, and 9 (8 +
  // blue) gives 104 as a background.
  EXPECT_EQ(colorSequence(12, 9).view(), "\x1b[91;104m");  // bright red on bright blue
  EXPECT_EQ(colorSequence(8, 0).view(), "\x1b[90;40m");
}

TEST(ConsoleControls, WriteNothingWhenOutputIsNoTerminal) {
  const CapturedConsole console;
  setupConsole();
  setCursorPosition(0, 0);
  setTextColor(kColorTiles, kColorBackground);
  clearScreen();
  // Without a terminal the cursor's visibility cannot be set, and false reports it.
  EXPECT_FALSE(setCursorVisible(false));
  EXPECT_EQ(console.output(), "");
}

TEST(ConsoleControls, WriteAnsiSequencesOnATerminal) {
  MATCH3_NEEDS_CONTROLS_IN_STREAM();
  const CapturedConsole console{"", testing::kTerminalMode};
  setupConsole();
  setCursorPosition(0, 0);
  EXPECT_TRUE(setCursorVisible(true));
  clearScreen();
  // Positions in the sequence are 1-based: setCursorPosition(0, 0) comes out as row 1, column 1.
  EXPECT_EQ(console.output(),
            "\x1b[8;50;50t\x1b[2J\x1b[?25l"  // window, erase, hidden cursor
            "\x1b[1;1H\x1b[?25h\x1b[2J\x1b[H");
}

TEST(Cp1251, ConvertsCyrillicAtCompileTime) {
  constexpr auto text = toCp1251(u8"ab Спасибо ЁёЯя");
  EXPECT_EQ(text.view(), "ab \xD1\xEF\xE0\xF1\xE8\xE1\xEE \xA8\xB8\xDF\xFF");
  // An empty text converts to zero bytes, which the static_assert checks at compile time.
  static_assert(toCp1251(u8"").size == 0);
}

TEST(Utf8Output, TurnsCp1251IntoUtf8AndPassesAscii) {
  const testing::CapturedConsole console{{}, {.controls = false, .colors = false, .utf8 = true}};
  writeText("X ");
  writeText(toCp1251(u8"очки Ё №").view());
  // ASCII, the escape byte included, passes unchanged, while bytes from 0x80 up are converted.
  writeText("\x1b[0m\xFF");
  EXPECT_EQ(console.output(), "X очки Ё №\x1b[0mя");
}

// A host that takes one byte a write, as a slow pipe or a terminal may:
// every byte arrives, across the buffer's flushes, in order.
std::string takenByteByByte;
// Takes at most one byte, and none when asked for none, returning the count taken as a short write
// would.
long takeOneByte(const char* bytes, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  takenByteByByte.push_back(*bytes);
  return 1;
}

TEST(ByteOutput, AHostThatTakesFewerBytesThanAskedStillGetsThemAll) {
  std::string text;
  // Builds over 20000 bytes, so that the buffer fills and flushes several times.
  for (int line = 0; text.size() < 20'000; ++line) {
    text += "line " + std::to_string(line) + "\n";
  }
  ByteOutput output;
  output.write = takeOneByte;
  putBytes(output, text);
  // Every byte arrives in order and no error is kept, although each write took only one of them.
  EXPECT_TRUE(flushBytes(output));
  EXPECT_EQ(takenByteByByte, text);
  EXPECT_EQ(output.error, 0);
}

}  // namespace
}  // namespace match3
