// The step finder behind "Tipp": FindStep reads the board as the player has
// it and returns the player's first mistake or else the next single step of
// reasoning that tells the player something new, with the cells it rests on.
// What it reasons from, and why the pencil marks only decide what is new,
// is described in solver/README.md ("The step finder").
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

// The next step on board, or the player's first mistake.
Step FindStep(const Board& board);

}  // namespace trepix::solver
