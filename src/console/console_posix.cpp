// The console on a POSIX terminal: the descriptors under the game's streams,
// the locale's codeset, and the restore of the terminal at the game's end
// (at an end by a signal, terminal_signals.cpp restores it). The console
// operations are the ANSI ones.

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>

#include "console/ansi.hpp"
#include "console/board_display.hpp"
#include "console/byte_streams.hpp"
#include "console/colors.hpp"
#include "console/console.hpp"
#include "console/console_mode.hpp"
#include "console/output.hpp"
#include "console/terminal_signals.hpp"

namespace match3 {
namespace {

[[nodiscard]] std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

[[nodiscard]] std::string localeCodeset() {
  // Asked of the user's locale before the game selects its own.
  // Without the user's locale the codeset reads as ASCII, which is no UTF-8.
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    return std::string(
        codesetNamedBy(environment("LC_ALL"), environment("LC_CTYPE"), environment("LANG")));
  }
  std::string codeset = nl_langinfo(CODESET);
  static_cast<void>(std::setlocale(LC_CTYPE, "C"));
  return codeset;
}

// A read or a write of a descriptor, made again when a signal interrupts
// it, and when the descriptor is non-blocking and not ready yet (a terminal
// left so by a program that crashed, a pipe handed over that way): the game
// waits for it as for a blocking one, and leaves its mode as it found it.
// The count, or the negative errno.
template <typename Transfer>
long whenReady(int descriptor, short ready, Transfer transfer) {
  for (;;) {
    const ssize_t count = transfer();
    if (count >= 0) {
      return count;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd waiting{descriptor, ready, 0};
      static_cast<void>(poll(&waiting, 1, -1));
    } else if (errno != EINTR) {
      return -errno;
    }
  }
}

// The screen as the game last left it waiting: the board as drawn and the
// question asked under it, drawn again when the game comes back to the
// terminal's foreground after a stop (Ctrl-Z, then fg).
struct WaitingScreen {
  Board board{};
  int sideLength = 0;
  int score = 0;
  int selectedRow = -1;
  int selectedColumn = -1;
  std::string question;
};
WaitingScreen waitingScreen;

void drawWaitingScreenAgain() {
  const WaitingScreen& screen = waitingScreen;
  clearScreen();
  drawBoardSelected(screen.board, screen.sideLength, screen.score, screen.selectedRow,
                    screen.selectedColumn);
  writeText(screen.question);
  flushOutput();
}

// The descriptors under the game's streams.
long writeOutput(const char* bytes, std::size_t size) {
  return whenReady(STDOUT_FILENO, POLLOUT, [&] { return ::write(STDOUT_FILENO, bytes, size); });
}

long readInput(char* bytes, std::size_t size) {
  return whenReady(STDIN_FILENO, POLLIN, [&] {
    if (continuedInForeground()) {
      drawWaitingScreenAgain();
    }
    return ::read(STDIN_FILENO, bytes, size);
  });
}

// Whether the game was started with `descriptor` closed. If so, /dev/null
// takes its place, so that no file opened later (a locale's, say) can stand
// in for the player's answers or the screen.
[[nodiscard]] bool startedClosed(int descriptor, int flags) {
  if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
    return false;
  }
  const int standIn = open("/dev/null", flags);
  if (standIn >= 0 && standIn != descriptor) {
    dup2(standIn, descriptor);
    close(standIn);
  }
  return true;
}

}  // namespace

void openTerminal() {
  const bool inputClosed = startedClosed(STDIN_FILENO, O_RDONLY);
  const bool outputClosed = startedClosed(STDOUT_FILENO, O_WRONLY);
  // A terminal that does not say what it is may be any: a dumb one.
  const std::string_view term = environment("TERM");
  const ConsoleMode mode =
      chooseConsoleMode(isatty(STDOUT_FILENO) == 1, term.empty() ? "dumb" : term,
                        environment("NO_COLOR"), localeCodeset());
  useConsoleMode(mode);
  wireStandardStreams(readInput, writeOutput, mode.utf8);
  if (inputClosed) {
    keepError(standardInput().error, EBADF);
  }
  if (outputClosed) {
    keepError(standardOutput().error, EBADF);
  }
  if (mode.controls) {
    // Carrying on after a stop: the cursor hidden again and the color of
    // the text between drawings, which is what is in force while the game
    // waits for an answer.
    std::string resume(kHideCursor);
    if (mode.colors) {
      resume += colorSequence(kColorText, kColorBackground).view();
    }
    takeTerminalSignals(restoreBytes(mode), resume);
  }
}

void closeTerminal() {
  releaseTerminalSignals();
  writeText(restoreBytes(consoleMode()));
  flushOutput();
}

void expectAnswer(Question /*question*/, std::string_view text) { waitingScreen.question = text; }

void boardDrawn(const Board& board, int sideLength, int score, int selectedRow,
                int selectedColumn) {
  waitingScreen = {board,       sideLength,     score,
                   selectedRow, selectedColumn, std::move(waitingScreen.question)};
}

// A terminal's player reads the end on the screen, and keeps no screen.
void gameEnded(Ending /*ending*/, std::string_view /*word*/, Question /*question*/) {}
void screenCleared() {}

StreamErrors streamErrors() { return standardStreamErrors(); }

void writeError(std::string_view text) {
  static_cast<void>(whenReady(STDERR_FILENO, POLLOUT,
                              [&] { return ::write(STDERR_FILENO, text.data(), text.size()); }));
}

}  // namespace match3
