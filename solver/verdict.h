// What a puzzle entered from paper comes to: a clash of the rules among what
// is shown, no solution, several solutions, or exactly one, found by
// reasoning (with its grade) or only by trying. The verdict's German line is
// what the editor shows and reads out.
#pragma once

#include "cells.h"
#include "puzzle.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace trepix::solver {

enum class VerdictKind {
    Clash,       // two shown digits, or a run, break a rule
    NoSolution,  // no clash shows, yet no digits fit
    Several,     // at least two solutions
    Unique,      // exactly one, found by reasoning
    ByTrying,    // exactly one, found only by trying
    Undecided,   // the search gave up after its limit of branchings
    Stopped,     // the search was cancelled
};

struct Verdict {
    VerdictKind kind = VerdictKind::Stopped;
    std::string line;  // one German line (UTF-8); empty when cancelled
    // Clash: the cells that clash. Several: the cell where two solutions
    // differ, with its two digits, the smaller first.
    std::vector<Cell> cells;
    int digits[2] = {0, 0};
    int grade = 0;  // Unique: the grade (grades.h)
    // Unique or ByTrying: the puzzle with its solution.
    std::optional<Puzzle> puzzle;

    // Whether the puzzle can be played: it has exactly one solution.
    bool Playable() const { return puzzle.has_value(); }
};

// Judges an entered puzzle. Counting stops at two solutions; the search
// stops (Stopped) once cancel is set, and gives up (Undecided) after
// nodeLimit branchings when that is above 0.
Verdict Judge(const Puzzle& entered, const std::atomic<bool>* cancel = nullptr, long nodeLimit = 0);

// Branchings after which a puzzle named by a code counts as not playable,
// judged on the window's thread when the code is entered or a kept game
// resumed: a fraction of a second at most. The exact solver needs far
// fewer for any puzzle with one solution a person could solve (28 at most
// for the collection's).
inline constexpr long CodeNodeLimit = 8'000;
// Branchings after which the editor gives up on a board: a few seconds at
// most. With the rows and columns matched digit by digit, a board that
// leaves most cells open is mostly decided at once or within a few thousand;
// complete puzzles take a few dozen.
inline constexpr long EditorNodeLimit = 60'000;

}  // namespace trepix::solver
