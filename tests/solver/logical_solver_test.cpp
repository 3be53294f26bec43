/*
 * Checks a solver that strikes candidates by deductions ordered from easy to hard, and the grade
 * that follows from the hardest one it needed. The table test drives single deductions through
 * LogicalSolver: it limits some cells, runs everything easier until nothing moves, and only then
 * applies the deduction under test. The other tests call SolveLogically for a whole board and look
 * at its three outcomes: solved, stuck or contradiction.
 */
#include "logical_solver.h"

#include "board_picture.h"
#include "example_puzzle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace trepix::solver {
namespace {

using test::DigitsOf;
using test::Picture;

// Applies the deductions easier than target until none of them makes
// progress, as the solver does before it reaches for target.
void ExhaustEasierThan(LogicalSolver& solver, Deduction target)
{
    bool progress = true;
    while (progress) {
        progress = false;
        // The inner loop ends at the first progress and the outer one starts again from the
        // easiest, so the work is over only after a full pass without progress. A deduction with
        // the value 0 has none easier, and nothing is applied.
        for (int d = 0; d < static_cast<int>(target) && !progress; ++d)
            progress = solver.Apply(static_cast<Deduction>(d));
    }
}

// One board on which the deduction must bring a single cell down to exactly the digits in after.
// With no pencilMarks the cells start with whatever candidates the solver gives them.
struct DeductionCase {
    const char* name;
    Deduction deduction;
    Puzzle problem;
    std::vector<std::pair<int, const char*>> pencilMarks;  // cell, its candidates to start with
    int cell;                                               // the cell the deduction narrows
    const char* after;                                      // its candidates afterwards
};

// Columns 2..8 of the top row cannot take 1 or 2 (clues below them), so
// the full-width run must put 1 and 2 into columns 0 and 1.
Puzzle HiddenPairBoard()
{
    // The clues step down diagonally so that no row or column repeats one: column 2 has 1 and 2 in
    // rows 1 and 2, column 3 has them in rows 2 and 3, and so on to column 8.
    return Picture({".........", "##A######", "##BA#####", "###BA####", "####BA###", "#####BA##",
                    "######BA#", "#######BA", "########B"});
}

TEST(LogicalSolverTest, EachDeductionNarrowsWhatTheEasierOnesCannot)
{
    // In the last case the left run can be 3-2, 3-4 or 4-5 and the right one 1-2 or 4-3. Each left
    // pair holds a 3 or a 4, so 4-3 is out; 1-2 then takes the 2, and cell 1 keeps 4 and 5.
    const DeductionCase cases[] = {
        {"a given in the row and a clue in the column", Deduction::RowColumn,
         Picture({"3.#######", "#E#######"}), {}, 1, "1246789"},
        {"a run of 3 holding 7 spans 5-7, 6-8 or 7-9", Deduction::RunRange, Picture({"..7######"}), {}, 0,
         "5689"},
        {"a run of 3 holding 1 needs 2; only the last cell can take it", Deduction::RunRange,
         Picture({"1..######"}), {{1, "345"}}, 2, "2"},
        {"every range of a run of 5 holds 5, so the other run cannot", Deduction::RequiredDigits,
         Picture({".....#..."}), {}, 7, "12346789"},
        {"a naked pair 2 4 in two runs of the row", Deduction::Sets, Picture({"..#..####"}),
         {{0, "125"}, {1, "24"}, {3, "24"}, {4, "36"}}, 0, "15"},
        {"a hidden pair 1 2 in a full row", Deduction::Sets, HiddenPairBoard(), {}, 0, "12"},
        {"1 in the last cell would leave the middle cell no digit of any range",
         Deduction::RunCombinations, Picture({"...######"}), {{0, "236"}, {1, "14"}, {2, "135"}}, 2, "35"},
        {"the right run must take 1-2, because 3-4 meets every range of the left run",
         Deduction::LineCombinations, Picture({"..#..####"}),
         {{0, "34"}, {1, "245"}, {3, "146"}, {4, "123"}}, 1, "45"},
    };
    for (const auto& c : cases) {
        LogicalSolver solver(c.problem);
        for (const auto& [cell, digits] : c.pencilMarks)
            solver.Limit(cell, DigitsOf(digits));
        ExhaustEasierThan(solver, c.deduction);
        // After a contradiction the candidates would say nothing about the deduction under test,
        // so the case must stop here.
        ASSERT_FALSE(solver.Contradiction()) << c.name;
        // Without this a case could pass although its deduction had nothing left to do.
        EXPECT_NE(solver.Candidates(c.cell), DigitsOf(c.after)) << c.name << ": the easier deductions did it";
        EXPECT_TRUE(solver.Apply(c.deduction)) << c.name;
        EXPECT_EQ(solver.Candidates(c.cell), DigitsOf(c.after)) << c.name;
        EXPECT_FALSE(solver.Contradiction()) << c.name;
    }
}

TEST(LogicalSolverTest, SolvesTheExamplePuzzle)
{
    std::vector<std::string> rows(trepix::test::ExampleSolution.begin(), trepix::test::ExampleSolution.end());
    rows.insert(rows.end(), trepix::test::ExampleMask.begin(), trepix::test::ExampleMask.end());
    const Puzzle example = trepix::test::PuzzleOfRows(rows);
    const LogicalResult result = SolveLogically(example);
    EXPECT_TRUE(result.solved);
    EXPECT_FALSE(result.contradiction);
    EXPECT_EQ(result.grid, example.solution);
}

TEST(LogicalSolverTest, ReportsStuckAndContradiction)
{
    // 2 and 3 may go either way round: no deduction decides.
    const LogicalResult twoWays = SolveLogically(Picture({"1..######"}));
    EXPECT_FALSE(twoWays.solved);
    EXPECT_FALSE(twoWays.contradiction);
    EXPECT_EQ(twoWays.grid[0], 1);
    // A 0 in the grid marks an undecided cell; the given 1 beside it is still reported.
    EXPECT_EQ(twoWays.grid[1], 0);

    // 1 and 4 cannot share a run of 3.
    const LogicalResult broken = SolveLogically(Picture({"1.4######"}));
    EXPECT_FALSE(broken.solved);
    EXPECT_TRUE(broken.contradiction);
}

TEST(LogicalSolverTest, HardestDeductionAndGrade)
{
    // 1 and 3 leave 2 for the middle: the run's range alone decides.
    const LogicalResult result = SolveLogically(Picture({"1.3######"}));
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(result.grid[1], 2);
    // The row alone strikes only 1 and 3 from the middle cell and leaves seven candidates; the
    // range 1-3 brings it down to 2.
    EXPECT_EQ(result.hardest, Deduction::RunRange);
    EXPECT_EQ(result.uses[static_cast<int>(Deduction::Sets)], 0);

    // Capped below what it needs, the solver stops.
    EXPECT_FALSE(SolveLogically(Picture({"1.3######"}), Deduction::RowColumn).solved);

    EXPECT_EQ(GradeOf(Deduction::RowColumn), Grade::Gentle);
    EXPECT_EQ(GradeOf(Deduction::RequiredDigits), Grade::Moderate);
    EXPECT_EQ(GradeOf(Deduction::Sets), Grade::Tough);
    EXPECT_EQ(GradeOf(Deduction::LineCombinations), Grade::Hard);
    // Every grade name must read back as its own grade, so the two functions have to change
    // together.
    for (int g = 1; g <= GradeCount; ++g)
        EXPECT_EQ(ParseGrade(GradeName(static_cast<Grade>(g))), static_cast<Grade>(g));
    // An unknown name gives an empty result and not some default grade.
    EXPECT_FALSE(ParseGrade("easy").has_value());
}

}  // namespace
}  // namespace trepix::solver
