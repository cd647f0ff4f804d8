#include "console/console_mode.hpp"

#include <cctype>
#include <string>

namespace match3 {
namespace {

ConsoleMode currentMode;

// A codeset's name as compared: in lower case, without dashes ("UTF-8" is
// "utf8").
[[nodiscard]] std::string folded(std::string_view name) {
  std::string result;
  for (const char letter : name) {
    if (letter != '-') {
      result += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
  }
  return result;
}

[[nodiscard]] bool isUtf8Codeset(std::string_view codeset) { return folded(codeset) == "utf8"; }

}  // namespace

ConsoleMode chooseConsoleMode(bool isTerminal, std::string_view term, std::string_view noColor,
                              std::string_view codeset) {
  if (!isTerminal) {
    return {};
  }
  // A dumb terminal takes no control sequences, but it shows the characters
  // of the user's locale like any other.
  const bool utf8 = isUtf8Codeset(codeset);
  if (term == "dumb") {
    return {.utf8 = utf8};
  }
  return {.controls = true, .colors = noColor.empty(), .utf8 = utf8};
}

std::string_view codesetNamedBy(std::string_view lcAll, std::string_view lcCtype,
                                std::string_view lang) {
  const std::string_view name = !lcAll.empty() ? lcAll : !lcCtype.empty() ? lcCtype : lang;
  return folded(name).find("utf8") != std::string::npos ? "UTF-8" : "";
}

ConsoleMode consoleMode() { return currentMode; }

void useConsoleMode(ConsoleMode mode) { currentMode = mode; }

bool waitsBeforeTheWindowCloses(bool inputIsConsole, bool outputIsConsole,
                                unsigned long processesOnConsole) {
  return inputIsConsole && outputIsConsole && processesOnConsole == 1;
}

}  // namespace match3
