/*
 * Checks an exact solver's counts and solutions against numbers worked out by hand, against a slow
 * search that tries every digit in every open cell, and against the solver's own second reach,
 * Matching. ObeysTheRules is the independent judge: BruteForceCount asks it about complete
 * fillings, and the random filling test asks it about a solver's result. Random boards come from
 * fixed seeds, so a failing round can be met again by its number. A count is known to be the full
 * number of solutions only when it stays below the limit passed to Count.
 */
#include "exact_solver.h"

#include "board_picture.h"
#include "builtin_puzzles.h"
#include "checker.h"
#include "rng.h"
#include "example_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trepix::solver {
namespace {

using test::Picture;

struct CountCase {
    const char* name;
    Puzzle problem;
    int solutions;  // all of them
};

TEST(ExactSolverTest, CountsSolutionsOfSmallBoards)
{
    const CountCase cases[] = {
        {"a run of 3 holding 1 and 4 cannot be consecutive", Picture({"1.4######"}), 0},
        {"a clue takes the only digit the run could use", Picture({"1.3#B####"}), 0},
        {"two equal givens in a column", Picture({"5########", "#########", "5########"}), 0},
        {"1 and 3 leave 2 for the middle", Picture({"1.3######"}), 1},
        {"1 at the end of a run of 3 leaves 2 and 3 in either order", Picture({"1..######"}), 2},
        {"a clue 9 in the row leaves the ranges 5-7 and 6-8, in two orders each", Picture({"..7#I####"}), 4},
        {"a free pair of cells takes any of 8 ranges in either order", Picture({"..#######"}), 16},
        {"a lone white cell takes any digit", Picture({"#########", "####.####"}), 9},
        {"a lone cell next to a clue in its column", Picture({"####.####", "####E####"}), 8},
    };
    for (const auto& c : cases) {
        // Both calls go to one solver, so Count must start afresh each time: the case with 16
        // solutions has to give 16 first and then 2.
        ExactSolver solver(c.problem);
        EXPECT_EQ(solver.Count(100), c.solutions) << c.name;
        // With a limit the search stops early.
        EXPECT_EQ(solver.Count(2), std::min(c.solutions, 2)) << c.name;
    }
}

TEST(ExactSolverTest, FindsTheExamplePuzzleItsOnlySolution)
{
    std::vector<std::string> rows(trepix::test::ExampleSolution.begin(), trepix::test::ExampleSolution.end());
    rows.insert(rows.end(), trepix::test::ExampleMask.begin(), trepix::test::ExampleMask.end());
    const Puzzle example = trepix::test::PuzzleOfRows(rows);
    ExactSolver solver(example);
    // A limit of 2 is enough to tell a single solution from several, and the assert ends the test
    // before Solutions()[0] could read an empty list.
    ASSERT_EQ(solver.Count(2), 1);
    EXPECT_EQ(solver.Solutions()[0], example.solution);
}

// The rules checked the slow way, for comparing with the solver.
bool ObeysTheRules(const Puzzle& problem, const DigitGrid& digits)
{
    for (int line = 0; line < 2 * Side; ++line) {
        Digits seen = 0;
        std::vector<int> run;
        // Different digits are consecutive exactly when the highest minus the lowest is one less
        // than their number: 1, 2, 4 give 3 where 2 is needed. Repeats must be ruled out through
        // seen, since 1, 3, 3 would pass here.
        auto closeRun = [&] {
            if (!run.empty()) {
                const auto [lo, hi] = std::minmax_element(run.begin(), run.end());
                if (*hi - *lo != static_cast<int>(run.size()) - 1)
                    return false;
            }
            run.clear();
            return true;
        };
        for (int j = 0; j < Side; ++j) {
            const int cell = line < Side ? line * Side + j : j * Side + (line - Side);
            const int digit = digits[cell];
            // A clue counts as a digit of its line but joins no run; a 0 stands for a black cell
            // without a clue. Callers must have filled every white cell.
            if (digit != 0) {
                if (seen & Bit(digit))
                    return false;
                seen |= Bit(digit);
            }
            if (problem.black[cell]) {
                if (!closeRun())
                    return false;
            } else {
                run.push_back(digit);
            }
        }
        // A run that reaches the edge of the board has no black cell after it to close it.
        if (!closeRun())
            return false;
    }
    return true;
}

// Tries every filling of the open cells.
int BruteForceCount(const Puzzle& problem)
{
    std::vector<int> open;
    DigitGrid digits = problem.shown;
    for (int i = 0; i < CellCount; ++i)
        if (!problem.black[i] && problem.shown[i] == 0)
            open.push_back(i);
    int count = 0;
    // The lambda is handed itself as self because it cannot name itself in its own definition.
    // With n open cells it judges 9^n fillings; with none it judges the givens and clues once.
    auto fill = [&](auto&& self, std::size_t k) -> void {
        if (k == open.size()) {
            count += ObeysTheRules(problem, digits) ? 1 : 0;
            return;
        }
        for (int d = 1; d <= Side; ++d) {
            // The cell needs no reset after the loop, because the next filling sets it again
            // before the grid is judged.
            digits[open[k]] = static_cast<std::uint8_t>(d);
            self(self, k + 1);
        }
    };
    fill(fill, 0);
    return count;
}

TEST(ExactSolverTest, AgreesWithTryingEveryFillingOnRandomSmallBoards)
{
    Rng rng(12345);
    for (int round = 0; round < 40; ++round) {
        // A few white cells in the top left 3x4 corner, some given, and a
        // clue or two on black cells.
        Puzzle problem;
        problem.black.fill(true);
        int open = 0;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                const int cell = r * Side + c;
                const int roll = rng.Below(10);
                // Once four cells are open, a roll below 5 falls to the next branch and makes a
                // given, which keeps the slow search to at most 9^4 = 6561 fillings.
                if (roll < 5 && open < 4) {
                    problem.black[cell] = false;
                    ++open;
                } else if (roll < 7) {
                    problem.black[cell] = false;
                    problem.shown[cell] = static_cast<std::uint8_t>(rng.Between(1, 9));
                } else if (roll == 7) {
                    problem.shown[cell] = static_cast<std::uint8_t>(rng.Between(1, 9));
                }
            }
        }
        const int count = BruteForceCount(problem);
        // The limit lies far above 6561, so it cannot cut a count short. Givens and clues may
        // clash, and then both sides must say 0.
        EXPECT_EQ(CountSolutions(problem, 1000000), count) << "round " << round;
        ExactSolver matching(problem, ExactSolver::Reach::Matching);
        EXPECT_EQ(matching.Count(1000000), count) << "round " << round;
    }
}

std::vector<DigitGrid> Sorted(std::vector<DigitGrid> grids)
{
    // The two reaches may meet the same solutions in a different order; sorting lets the lists be
    // compared as sets.
    std::sort(grids.begin(), grids.end());
    return grids;
}

// Matching the lines that must hold a digit strikes more at every
// branching; it must never strike a solution. On boards with a handful of
// solutions, where the search is short enough to see them all: collection
// puzzles with some of their givens and clues gone, and some extra black
// cells, which can leave no solution at all.
TEST(ExactSolverTest, MatchingDigitsToLinesKeepsEverySolution)
{
    const auto collection = ReadCollection(BuiltinPuzzleList()).puzzles;
    Rng rng(2029);
    int some = 0;
    int none = 0;
    for (int round = 0; round < 120; ++round) {
        const Puzzle& puzzle = collection[static_cast<std::size_t>(rng.Below(static_cast<int>(collection.size())))].puzzle;
        Puzzle problem;
        for (int i = 0; i < CellCount; ++i) {
            problem.black[i] = puzzle.IsBlack(i);
            // A digit shown in the collection puzzle stays in three cases out of four.
            if (puzzle.shown[static_cast<std::size_t>(i)] != 0 && rng.Below(4) != 0)
                problem.shown[i] = puzzle.solution[static_cast<std::size_t>(i)];
        }
        if (round % 3 == 0) {
            const int cell = rng.Below(CellCount);
            problem.black[cell] = true;
            // Otherwise a given in this cell would live on as a clue on the new black cell.
            problem.shown[cell] = 0;
        }
        ExactSolver lines(problem);
        ExactSolver matching(problem, ExactSolver::Reach::Matching);
        const int count = lines.Count(50, nullptr, 200000);
        // A search that hit its bound of 200000 has no final count to compare with, so the round
        // is dropped.
        if (lines.Stopped())
            continue;
        EXPECT_EQ(matching.Count(50), count) << "round " << round;
        EXPECT_FALSE(matching.Stopped());
        // At 50 the two searches may have stopped with different solutions; below it both lists
        // are complete.
        if (count < 50) {
            EXPECT_EQ(Sorted(matching.Solutions()), Sorted(lines.Solutions())) << "round " << round;
        }
        (count > 0 ? some : none) += 1;
    }
    // Both kinds of board were met.
    EXPECT_GT(some, 20);
    // Only the 40 rounds with an extra black cell can end up here, since the others keep the
    // collection puzzle's own solution.
    EXPECT_GT(none, 5);
}

TEST(ExactSolverTest, RandomFillingObeysTheRulesAndFollowsTheSeed)
{
    Puzzle empty;
    for (int i = 0; i < CellCount; ++i)
        empty.black[i] = (i * 7) % 5 == 0;
    ExactSolver solver(empty);
    Rng first(99);
    Rng second(99);
    const auto a = solver.FindRandom(first, 10000);
    // The same solver is used again, so the result must depend on the seed and not on the search
    // before.
    const auto b = solver.FindRandom(second, 10000);
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(*a, *b);
    EXPECT_TRUE(ObeysTheRules(empty, *a));
    for (int i = 0; i < CellCount; ++i)
        EXPECT_EQ((*a)[i] == 0, empty.black[i]) << "cell " << i;
}

}  // namespace
}  // namespace trepix::solver
