// The puzzle generator: a random black layout, a random complete solution
// for it, a few clues on black cells, then every white cell given and the
// givens thinned one by one in random order while the puzzle stays
// solvable by the deductions its grade allows. Everything follows from the
// seed.
#pragma once

#include "digits.h"
#include "logical_solver.h"
#include "puzzle.h"
#include "rng.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace trepix::solver {

class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    // A puzzle of exactly this grade: unique and solvable by the deductions
    // of the grade, with as few givens as the thinning left.
    Puzzle Make(Grade grade);
    // The same, giving up after maxAttempts layouts or as soon as cancel is
    // set (checked between layouts). Up to where it gives up it draws
    // exactly as Make does.
    std::optional<Puzzle> TryMake(Grade grade, long maxAttempts, const std::atomic<bool>* cancel = nullptr);

    // Layouts tried by the calls so far.
    long Attempts() const { return attempts_; }

private:
    std::array<bool, CellCount> RandomLayout();
    void AddClues(Puzzle& puzzle);
    void ThinGivens(Puzzle& puzzle, Deduction strongest);

    Rng rng_;
    long attempts_ = 0;
};

// The deduction a grade allows at most.
Deduction StrongestDeduction(Grade grade);

struct NumberedPuzzle {
    int number = 0;
    Puzzle puzzle;
};

// count new puzzles numbered 1..count, all of the given grade or else their
// grades taken in turn from gentle to hard; none equal under a disguise to
// another or to one of keep. Returned from 1 upwards.
std::vector<NumberedPuzzle> GeneratePuzzles(std::uint64_t seed, int count,
                                            const std::vector<NumberedPuzzle>& keep,
                                            std::optional<Grade> grade = std::nullopt);

// The collection text: the count line, the blocks from the highest number
// down to 1, and the closing "[" line.
std::string CollectionText(std::vector<NumberedPuzzle> puzzles);

}  // namespace trepix::solver
