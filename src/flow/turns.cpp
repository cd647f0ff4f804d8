/*
 * Runs the turns of a started game: each turn asks whether to play, then a cell (two 1-based
 * numbers) and a direction word, swaps the chosen tile with its neighbour when both lie on the
 * board, draws the board with the selection marked, resolves matches and checks that moves remain.
 * runTurns repeats turns while promptPlay returns true; any answer but "y", a failed read, or a
 * move scan that finds no way on ends the game through gameEnded. The score is shared by reference
 * across all turns.
 */
#include "flow/turns.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "console/board_display.hpp"
#include "console/console.hpp"
#include "console/output.hpp"
#include "flow/answers.hpp"
#include "flow/texts.hpp"
#include "game/matches.hpp"
#include "game/move_scan.hpp"

namespace match3 {
namespace {

// A direction word and the step it makes, in rows and columns: "u" moves one row up, to row - 1.
struct Direction {
  std::string_view word;
  int rows;
  int columns;
};

// Compared in this order; at most one matches.
constexpr std::array<Direction, 4> kDirections{{
    {"r", 0, 1},
    {"d", 1, 0},
    {"l", 0, -1},
    {"u", -1, 0},
}};
static_assert(std::all_of(kDirections.begin(), kDirections.end(),
                          [](const Direction& step) { return step.word.size() <= kLongestAnswer; }),
              "a word read is compared whole only up to kLongestAnswer bytes");

}  // namespace

// Turns a typed 1-based coordinate into a 0-based one: 1 gives 0, 10 gives 9. The smallest int,
// which readNumber gives for a number too far below range, is returned unchanged, as subtracting 1
// from it would overflow.
int zeroBased(int typed) { return typed == std::numeric_limits<int>::min() ? typed : typed - 1; }

void applyMove(Board& board, int sideLength, Selection& selection, std::string_view direction) {
  // A selection off the board (a typed 0 becomes -1) leaves board and selection as they are,
  // whatever the word.
  if (!isOnBoard(selection.row, selection.column, sideLength)) {
    return;
  }
  for (const Direction& step : kDirections) {
    if (direction != step.word) {
      continue;
    }
    // Only a neighbour on the board takes the swap: "u" from row 0 reaches row -1 and changes
    // nothing.
    const int row = selection.row + step.rows;
    const int column = selection.column + step.columns;
    if (isOnBoard(row, column, sideLength)) {
      std::swap(board[selection.row][selection.column], board[row][column]);
      // The selection follows the moved tile, so matches and the move scan start from where it now
      // stands.
      selection = {row, column};
    }
    // The first word that matches ends the search; a word matching none, such as "x" or "right",
    // changes nothing.
    return;
  }
}

void endGame(const Word& answer, Question question) {
  // "n" is checked first, so a declined question ends with the farewell even though the read
  // itself succeeded.
  if (isNo(answer.view())) {
    writeText(kFarewell.view());
    gameEnded(Ending::farewell, {}, question);
    return;
  }
  // Any answer but "y" or "n": a failed read reports why, and a read that worked reports the word
  // that was not taken.
  switch (readFailure()) {
    case ReadFailure::endOfInput:
      gameEnded(Ending::endOfInput, {}, question);
      return;
    case ReadFailure::numberNotRead:
      gameEnded(Ending::numberNotRead, unreadNumber().view(), question);
      return;
    case ReadFailure::none:
      gameEnded(Ending::wordNotTaken, answer.view(), question);
      return;
  }
}

bool promptMove(Board& board, int sideLength, int selectedRow, int selectedColumn, int& score) {
  const Word direction = askWord(Question::direction, kDirectionQuestion.view());
  Selection selection{selectedRow, selectedColumn};
  applyMove(board, sideLength, selection, direction.view());
  drawBoardSelected(board, sideLength, score, selection.row, selection.column);
  resolveMatches(board, sideLength, score, selection.row, selection.column);
  // A false result from the scan ends the game here, so the caller only needs to stop its loop.
  const bool goesOn =
      checkMovesOrShuffle(board, sideLength, score, true, selection.row, selection.column);
  if (!goesOn) {
    gameEnded(Ending::reversing, {}, Question::direction);
  }
  return goesOn;
}

bool promptPlay(Board& board, int sideLength, int& score) {
  const Word answer = askWord(Question::play, kPlayQuestion.view());
  if (isYes(answer.view())) {
    const TypedCell typed = askCell(kCoordinateQuestion.view());
    // Both coordinates go through zeroBased; a failed number reads as 0 and becomes -1, which
    // applyMove ignores.
    return promptMove(board, sideLength, zeroBased(typed.row), zeroBased(typed.column), score);
  }
  endGame(answer, Question::play);
  return false;
}

void runTurns(Board& board, int sideLength, int& score) {
  // The loop has no body: each call of promptPlay is a whole turn.
  while (promptPlay(board, sideLength, score)) {
  }
}

}  // namespace match3
