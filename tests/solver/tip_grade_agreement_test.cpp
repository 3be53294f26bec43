// "Tipp" and the grade agree: followed from the fresh board, the tips never
// ask for a deduction harder than the puzzle's grade, and the hardest one
// they ask for on the way is the one the grader needed. The step finder
// and the logical solver reason with the same deductions (deductions.h);
// this holds them to it on every puzzle of the collection and on made
// puzzles of every grade.
#include "stepfinder.h"

#include "builtin_puzzles.h"
#include "checker.h"
#include "game.h"
#include "gtest_random.h"
#include "logical_solver.h"
#include "madepuzzle.h"
#include "puzzlecode.h"
#include "rng.h"
#include "tip_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace trepix::solver {
namespace {

using test::Follow;

// Follows the tips on board, which shows puzzle fresh, to the solution.
// Every tip must rest on a deduction that grade allows; the hardest of
// them must be the grader's hardest for puzzle, which must be of grade.
void ExpectTipsWithinTheGrade(Board board, const Puzzle& puzzle, int grade)
{
    const LogicalResult graded = SolveLogically(puzzle);
    ASSERT_TRUE(graded.solved);
    ASSERT_EQ(static_cast<int>(GradeOf(graded.hardest)), grade);
    std::optional<Deduction> hardest;
    for (int taken = 0; !board.IsSolved(); ++taken) {
        ASSERT_LE(taken, CellCount * Side) << "more steps than candidates";
        const Step step = FindStep(board);
        ASSERT_EQ(step.outcome, Step::Outcome::Deduced) << "after " << taken << " steps";
        EXPECT_LE(static_cast<int>(GradeOf(step.deduction)), grade)
            << DeductionName(step.deduction) << " after " << taken << " steps";
        hardest = std::max(hardest.value_or(step.deduction), step.deduction);
        const Board before = board;
        Follow(board, step);
        ASSERT_NE(board, before) << "a step that changes nothing, after " << taken << " steps";
    }
    ASSERT_TRUE(hardest.has_value());
    EXPECT_EQ(DeductionName(*hardest), DeductionName(graded.hardest));
}

TEST(TipGradeAgreementTest, EveryPuzzleOfTheCollection)
{
    const PuzzleList& list = BuiltinPuzzleList();
    const Collection collection = ReadCollection(list);
    ASSERT_TRUE(collection.faults.empty());
    ASSERT_EQ(collection.puzzles.size() + 1, BuiltinPuzzleGrades().size());
    for (const CollectionPuzzle& entry : collection.puzzles) {
        // In one of its disguises, as a new game lays it out.
        const int variants = entry.number % Game::AllVariants;
        SCOPED_TRACE("puzzle " + std::to_string(entry.number) + ", disguises " + std::to_string(variants));
        test::GTestRandom random;
        Game game(list, random);
        ASSERT_TRUE(game.SetUpPuzzle(entry.number, variants));
        ExpectTipsWithinTheGrade(game.board, Disguise(entry.puzzle, variants), BuiltinPuzzleGrades()[entry.number]);
    }
}

TEST(TipGradeAgreementTest, MadePuzzlesOfEveryGrade)
{
    constexpr int PerGrade = 4;
    Rng seeds(20260301);
    const PuzzleList none;
    for (int grade = 1; grade <= GradeCount; ++grade)
        for (int i = 0; i < PerGrade; ++i) {
            const PuzzleRef ref = PuzzleRef::Made(NewestMadeVersion, grade, static_cast<std::uint32_t>(seeds.Next()));
            SCOPED_TRACE(PuzzleCode(ref));
            const auto made = MakePuzzle(ref);
            ASSERT_TRUE(made);
            test::GTestRandom random;
            Game game(none, random);
            ASSERT_TRUE(game.SetUpPuzzle(*made));
            ExpectTipsWithinTheGrade(game.board, *made, grade);
        }
}

}  // namespace
}  // namespace trepix::solver
