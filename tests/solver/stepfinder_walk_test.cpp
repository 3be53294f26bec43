// Tip after tip: on every puzzle of the collection, following each step's
// conclusion as a player would solves the puzzle, and no conclusion ever
// disagrees with the solution. Walks start from a fresh board, from one
// after "Hilfe geben" and from one with some right values and pencil marks
// already entered; one goes through the tip's levels and makes each step
// as "Tipp anwenden" does.
#include "stepfinder.h"

#include "stepsentence.h"
#include "tip.h"
#include "tip_wording.h"

#include "builtin_puzzles.h"
#include "game.h"
#include "gtest_random.h"
#include "tip_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace trepix::solver {
namespace {

using test::Follow;

int SolutionAt(const Board& board, int cell)
{
    const auto [c, r] = Cell::OfIndex(cell);
    return board.Solution[c][r];
}

// Follows tips until the board is solved; every step must be true and must
// change the board.
void WalkToTheSolution(Board board)
{
    for (int taken = 0; taken <= CellCount * Side; ++taken) {
        if (board.IsSolved())
            return;
        const Step step = FindStep(board);
        ASSERT_EQ(step.outcome, Step::Outcome::Deduced) << "after " << taken << " steps";
        if (step.cell >= 0) {
            ASSERT_EQ(step.value, SolutionAt(board, step.cell)) << "after " << taken << " steps";
        }
        for (const Strike& strike : step.strikes)
            ASSERT_EQ(strike.digits & Bit(SolutionAt(board, strike.cell)), 0) << "after " << taken << " steps";
        const Board before = board;
        Follow(board, step);
        ASSERT_NE(board, before) << "a step that changes nothing, after " << taken << " steps";
    }
    FAIL() << "more steps than candidates";
}

class StepWalkTest : public ::testing::Test {
protected:
    // Puzzle number laid out in one of its disguises, as a new game would.
    Board FreshBoard(int number)
    {
        Game game(BuiltinPuzzleList(), random);
        EXPECT_TRUE(game.SetUpPuzzle(number, number % Game::AllVariants));
        return game.board;
    }
    int Count() const { return static_cast<int>(BuiltinPuzzleGrades().size()) - 1; }

    test::GTestRandom random;
};

TEST_F(StepWalkTest, FromAFreshBoard)
{
    for (int number = 1; number <= Count(); ++number) {
        SCOPED_TRACE("puzzle " + std::to_string(number));
        WalkToTheSolution(FreshBoard(number));
    }
}

// The first tip of a fresh board is a step of reasoning, never what a
// given or a clue rules out in its row and column.
TEST_F(StepWalkTest, TheFirstTipIsNoPlainElimination)
{
    for (int number = 1; number <= Count(); ++number) {
        SCOPED_TRACE("puzzle " + std::to_string(number));
        const Step step = FindStep(FreshBoard(number));
        ASSERT_EQ(step.outcome, Step::Outcome::Deduced);
        EXPECT_NE(step.form, StepForm::PlacedDigit);
    }
}

// Level by level: level 1 frames one area and names no digit and no cell;
// level 2 marks the cells level 3 concludes about, without digits; level 3
// made on the board by "Tipp anwenden" leads to the solution.
TEST_F(StepWalkTest, ThroughTheLevels)
{
    for (int number = 1; number <= Count(); ++number) {
        SCOPED_TRACE("puzzle " + std::to_string(number));
        Board board = FreshBoard(number);
        for (int taken = 0; !board.IsSolved(); ++taken) {
            ASSERT_LE(taken, CellCount * Side) << "more steps than candidates";
            const BoardTip tip = TipFor(board);
            ASSERT_EQ(tip.kind, TipKind::Step) << "after " << taken << " steps";
            ASSERT_EQ(tip.LevelCount(), 3);
            const TipLevel& where = tip.levels[0];
            EXPECT_EQ(where.areas.size(), 1u);
            EXPECT_TRUE(where.changing.empty() && where.concluded.empty() && where.reasons.empty());
            EXPECT_FALSE(test::NamesADigit(where.sentence)) << where.sentence;
            EXPECT_FALSE(test::NamesACell(where.sentence)) << where.sentence;
            const TipLevel& what = tip.levels[1];
            const TipLevel& why = tip.levels[2];
            EXPECT_FALSE(test::NamesADigit(what.sentence)) << what.sentence;
            ASSERT_EQ(what.changing.size(), why.concluded.size());
            for (std::size_t i = 0; i < why.concluded.size(); ++i) {
                EXPECT_EQ(what.changing[i].col, why.concluded[i].col);
                EXPECT_EQ(what.changing[i].row, why.concluded[i].row);
                if (why.concluded[i].value != 0) {
                    EXPECT_EQ(why.concluded[i].value, board.Solution[why.concluded[i].col][why.concluded[i].row]);
                }
            }
            const Board before = board;
            ApplyTipStep(board, why);
            ASSERT_NE(board, before) << "a step that changes nothing, after " << taken << " steps";
            ASSERT_TRUE(IsErrorFree(board)) << "after " << taken << " steps";
        }
    }
}

TEST_F(StepWalkTest, AfterHilfeGeben)
{
    for (int number = 1; number <= Count(); ++number) {
        SCOPED_TRACE("puzzle " + std::to_string(number));
        Game game(BuiltinPuzzleList(), random);
        ASSERT_TRUE(game.SetUpPuzzle(number, number % Game::AllVariants));
        game.EliminateCandidates();
        WalkToTheSolution(game.board);
    }
}

TEST_F(StepWalkTest, FromRightValuesAndPencilMarksAlreadyEntered)
{
    for (int number = 1; number <= Count(); ++number) {
        SCOPED_TRACE("puzzle " + std::to_string(number));
        Board board = FreshBoard(number);
        // A quarter of the open cells hold their digit; another quarter
        // hold pencil marks with their digit and a few others.
        std::mt19937 draw(static_cast<unsigned>(number));
        for (int c = 1; c <= Side; ++c)
            for (int r = 1; r <= Side; ++r) {
                if (!board.IsOpen(c, r) || board.Kind[c][r] != ckFree)
                    continue;
                const int digit = board.Solution[c][r];
                switch (draw() % 4) {
                case 0:
                    board.StoreNotes(c, r, std::to_string(digit));
                    break;
                case 1: {
                    std::string marks = std::to_string(digit);
                    for (int d = 1; d <= Side; ++d)
                        if (d != digit && draw() % 3 == 0)
                            marks += static_cast<char>('0' + d);
                    if (marks.size() < 2)
                        marks += static_cast<char>('0' + digit % Side + 1);
                    std::shuffle(marks.begin(), marks.end(), draw);
                    board.StoreNotes(c, r, marks);
                    break;
                }
                default:
                    break;
                }
            }
        WalkToTheSolution(board);
    }
}

}  // namespace
}  // namespace trepix::solver
