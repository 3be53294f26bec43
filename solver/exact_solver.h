// The exact solver: a complete search that counts the solutions of a
// problem up to a limit. Every white cell keeps a set of candidate digits;
// after each choice the row/column and run constraints are propagated, and
// the search branches on an open cell with the fewest candidates. With
// Reach::Matching it also matches, digit by digit, the rows and columns
// that must hold a digit with cells of their own: that proves boards with
// most cells open and no solution at once, where the cell by cell search
// would try for ages.
#pragma once

#include "deductions.h"
#include "digits.h"
#include "puzzle.h"
#include "rng.h"

#include <atomic>
#include <optional>
#include <vector>

namespace trepix::solver {

class ExactSolver {
public:
    // How far propagation reaches at every branching. The generator keeps
    // Lines, so that its seeds make the same puzzles as ever (the random
    // search's path depends on what propagation strikes); the counts are
    // the same either way.
    enum class Reach { Lines, Matching };

    explicit ExactSolver(const Puzzle& problem, Reach reach = Reach::Lines);

    // Counts the solutions, stopping once limit of them are found. The
    // solutions found are kept (black cells hold their clue or 0). The
    // search gives up, with what it found so far, once cancel is set or
    // after nodeLimit branchings (0 for none); Stopped() tells.
    int Count(int limit, const std::atomic<bool>* cancel = nullptr, long nodeLimit = 0);
    // Whether the last search gave up before it was done.
    bool Stopped() const { return stopped_; }
    const std::vector<DigitGrid>& Solutions() const { return solutions_; }

    // One solution found with the branching digits tried in random order;
    // nothing when there is none or the search gives up after nodeLimit
    // branchings or once cancel is set.
    std::optional<DigitGrid> FindRandom(Rng& rng, long nodeLimit, const std::atomic<bool>* cancel = nullptr);

    // Branchings of the last search.
    long Nodes() const { return nodes_; }

private:
    using Candidates = CandidateGrid;

    bool Propagate(Candidates& cand);
    bool PropagateLines(Candidates& cand);
    bool MatchDigits(Candidates& cand, bool& changed) const;
    void Search(Candidates& cand);
    DigitGrid Digitize(const Candidates& cand) const;

    // The layout, the clues and the deductions the propagation applies; its
    // candidates are those of the problem until a search begins.
    Deductions board_;
    Reach reach_ = Reach::Lines;
    Candidates start_{};

    int limit_ = 0;
    long nodeLimit_ = 0;
    long nodes_ = 0;
    Rng* rng_ = nullptr;
    const std::atomic<bool>* cancel_ = nullptr;
    bool stopped_ = false;
    std::vector<DigitGrid> solutions_;
};

// The number of solutions of a problem, counted up to limit.
int CountSolutions(const Puzzle& problem, int limit);

}  // namespace trepix::solver
