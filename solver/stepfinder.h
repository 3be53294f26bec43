// The step finder behind "Tipp": from the board as the player has it, the
// player's first mistake, or else the next single step of reasoning a person
// could take, the easiest that tells the player something new, with the
// cells it rests on.
//
// Mistakes come first, as only the solution can tell them: a value that is
// not the cell's digit, then pencil marks that lack the cell's digit (the
// first of either kind, row by row). A board whose values clash by the
// rules alone is reported as a wrong value too, without a cell.
//
// What it reasons from: the rules, the black layout, the clues and givens,
// and the player's values. The player's pencil marks are never taken as
// true: a mark struck by mistake would make the step say something false.
// They only decide what counts as new: a step that strikes only candidates
// the player has already struck is taken silently and the search goes on
// from what it showed, so the step returned is the first one the player's
// board does not already show. Its reasoning then holds on the player's
// marks as well, wherever they are right, because every candidate it
// struck silently on the way is struck there too.
//
// The plain eliminations, a digit that a value, a given or a clue in the
// same row or column rules out, count as known from the start, whatever the
// pencil marks show: a player who keeps them in the head needs no tip for
// them, and "Hilfe geben" makes them all at once. So a step never strikes
// such a digit, and a step of the form PlacedDigit is never returned. A
// cell they leave a single digit is the step LastDigit.
//
// The solution's digits of the open cells never decide a step; they are
// read only to find the mistakes.
#pragma once

#include "board.h"
#include "deductions.h"
#include "digits.h"
#include "logical_solver.h"
#include "puzzle.h"

#include <vector>

namespace trepix::solver {

// The forms a step takes (StepForm) and the candidates it strikes (Strike)
// are the deductions' own (deductions.h).

struct Step {
    enum class Outcome {
        Deduced,          // a step of reasoning
        WrongEntry,       // a value of the player's is wrong: cell, when known
        StruckCandidate,  // the pencil marks of cell lack its digit, value
        Nothing,          // the board is full, or no deduction finds anything
    };
    Outcome outcome = Outcome::Nothing;
    Deduction deduction = Deduction::RowColumn;
    StepForm form = StepForm::LastDigit;

    // The conclusion: a value for a cell, candidates struck from cells (only
    // those the player's board still shows), or both, when a strike leaves a
    // cell one candidate.
    // For a mistake: the cell, and the digit its marks lack.
    int cell = -1;  // the cell that gets value; -1 when the step only strikes
    int value = 0;
    std::vector<Strike> strikes;
    // The cells the step rests on.
    std::vector<int> reasons;

    // What the sentence names, as far as the form needs it.
    int line = -1;           // the row (0..8) or column (9..17) of the step
    std::vector<int> run;    // the run the step is about, its cells in order
    std::vector<int> group;  // the cells of a set
    int source = -1;         // PlacedDigit: the cell with the digit
    bool clue = false;       // PlacedDigit: the digit is a clue
    Digits digits = 0;       // the digits the step is about
    Digits context = 0;      // RunRanges: the digits the run holds; LineFilling: the line's clues
    unsigned starts = 0;     // RunRanges: the ranges left, bit lo for lo..lo+length-1

    // Every cell the step concludes something about.
    std::vector<int> ConcludedCells() const;
};

// The next step on board; see above for what it reasons from.
Step FindStep(const Board& board);

}  // namespace trepix::solver
