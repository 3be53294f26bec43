// The positions of the puzzle school: boards on which one form of reasoning
// is the next step and no easier form tells the player anything new. A
// position shows the pencil marks a careful player has at that point: every
// digit the row and the column rule out is struck, and so is whatever the
// easier forms strike, since otherwise one of those would be the next step.
//
// A position is kept as one line of text:
//   FORM SOLUTION STATE
// FORM is the form's key (FormKey); SOLUTION has one character a cell, row
// by row: '#' a black cell without clue, 'a'..'i' a black cell with the clue
// 1..9, '1'..'9' a white cell and its digit; STATE has one item a cell,
// separated by ',': '-' a black cell, 'g' a given, 'v' a value the player
// has placed (the cell's digit), or the cell's pencil marks in ascending
// order.
#pragma once

#include "board.h"
#include "deductions.h"
#include "stepfinder.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trepix::solver {

// The forms the school teaches, from the easiest to the hardest, in the
// order the step finder tries them: every form but the plain elimination
// (PlacedDigit), which "Hilfe geben" does for the player.
inline constexpr std::array<StepForm, 8> LessonForms = {
    StepForm::LastDigit, StepForm::OnlyPlace, StepForm::RunRanges,  StepForm::Required,
    StepForm::NakedSet,  StepForm::HiddenSet, StepForm::RunFilling, StepForm::LineFilling,
};

// A short key for each form, as position lines name it ("last-digit",
// "only-place", ...), and the form of a key.
std::string_view FormKey(StepForm form);
std::optional<StepForm> FormOfKey(std::string_view key);

struct SchoolPosition {
    StepForm form = StepForm::LastDigit;
    Board board;

    friend bool operator==(const SchoolPosition&, const SchoolPosition&) = default;
};

std::string PositionLine(const SchoolPosition& position);
// Nothing when the line is not a position line.
std::optional<SchoolPosition> ParsePositionLine(std::string_view line);

// The board a careful player has once the values of board are placed: the
// same values, every open cell's pencil marks all nine digits less those
// its row and column hold (a cell they would leave one digit keeps all
// nine: finding that digit is a step of its own), then the strikes of the
// steps easier than form taken while they only strike. Nothing when a
// value comes first, or the next step is not form.
std::optional<Board> CarefulBoard(const Board& board, StepForm form);

// Every lesson form that is the next step on the careful boards of the
// board's values, each with its board, easiest first; the step after them
// is a value (or nothing), which the walk of a whole puzzle places next:
// it is handed back in next when asked for (outcome Nothing when there is
// none).
struct CarefulStep {
    StepForm form = StepForm::LastDigit;
    Board board;
    Step step;
};
std::vector<CarefulStep> CarefulSteps(const Board& board, Step* next = nullptr);

// What is wrong with a position: empty when its claim holds. The claim:
// the board shows no mistake; no form easier than the position's finds
// anything the board does not show (no value, no candidate shown struck);
// the step finder's first step is of the position's form; and what that
// step concludes agrees with the solution.
std::string PositionFault(const SchoolPosition& position);

// The position in disguise (Disguise* bits of puzzle.h): the cells moved
// and the digits changed as a game's disguises do, the pencil marks with
// them.
Board DisguiseBoard(const Board& board, int variants);

// The same text for a position line and each of its 16 disguises.
std::string CanonicalPositionKey(const SchoolPosition& position);

// The school's lines read: a lesson for each form of LessonForms, in that
// order, with its positions and the codes of its whole puzzles, and a fault
// for every line that is none of the school's (FILE line numbers from 1).
struct SchoolLesson {
    StepForm form = StepForm::LastDigit;
    std::vector<SchoolPosition> positions;
    std::vector<std::string> wholes;  // puzzle codes
};
struct SchoolBook {
    std::vector<SchoolLesson> lessons;
    std::vector<std::string> faults;
};
SchoolBook ReadSchoolBook(std::span<const std::string_view> lines);

// Every position of the book checked as PositionFault does, in each of its
// disguises: one line for each fault, naming the lesson and the position.
std::vector<std::string> SchoolBookFaults(const SchoolBook& book);

}  // namespace trepix::solver
