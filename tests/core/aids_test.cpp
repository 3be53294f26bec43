#include "example_puzzle.h"
#include "game.h"
#include "gtest_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trepix {
namespace {

using test::GTestRandom;

class AidsTest : public ::testing::Test {
protected:
    AidsTest() : game(list, random) {}

    // A free cell with the given solution and notes.
    void Free(int c, int r, int solution, const std::string& notes = "123456789")
    {
        game.board.Solution[c][r] = solution;
        game.board.Kind[c][r] = ckFree;
        game.board.StoreNotes(c, r, notes);
    }
    void Fixed(int c, int r, int solution, CellKind kind)
    {
        game.board.Solution[c][r] = solution;
        game.board.Kind[c][r] = kind;
        game.board.Notes[c][r] = "-";
    }
    Board& b() { return game.board; }

    PuzzleList list;
    GTestRandom random;
    Game game;
};

// --- FillOneCell ---

TEST_F(AidsTest, FillOneCellNeedsTwoWrongCells)
{
    // No wrong cell, then exactly one: nothing happens and nothing is drawn.
    Free(3, 3, 5, "5");
    game.FillOneCell();
    EXPECT_EQ(b().Notes[3][3], "5");
    Free(4, 4, 6, "12");
    const Board before = b();
    game.FillOneCell();
    EXPECT_EQ(b().Notes, before.Notes);
    EXPECT_EQ(b().Entry, before.Entry);
    EXPECT_TRUE(random.intBounds.empty());
}

TEST_F(AidsTest, FillOneCellDrawsUntilItHitsAWrongFreeCell)
{
    Free(2, 2, 7, "7");                 // correct: never filled again
    Free(4, 4, 6, "12");                // wrong
    Free(6, 6, 3, "9");                 // wrong value
    Fixed(5, 5, 8, ckGiven);
    b().Entry[5][5] = 1;                // a given with a wrong Entry does not qualify
    Fixed(7, 7, 2, ckBlackClue);
    // Draws: (2,2) correct, (5,5) given, (7,7) clue, (1,1) black, then (6,6).
    random.AddInts({1, 1, 4, 4, 6, 6, 0, 0, 5, 5});
    game.FillOneCell();
    EXPECT_EQ(b().Notes[6][6], "3");
    EXPECT_EQ(b().Entry[6][6], 3);
    EXPECT_EQ(b().Notes[4][4], "12");
    EXPECT_EQ(b().Entry[5][5], 1);
    EXPECT_EQ(b().Notes[5][5], "-");
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ(random.intBounds, std::vector<int>(10, 9));
}

TEST_F(AidsTest, FillOneCellDrawsTheColumnFirst)
{
    // Two wrong cells that trade places when column and row are swapped.
    Free(2, 3, 4, "12");
    Free(3, 2, 1, "12");
    random.AddInts({1, 2});  // column 2, row 3
    game.FillOneCell();
    EXPECT_EQ(b().Notes[2][3], "4");
    EXPECT_EQ(b().Entry[2][3], 4);
    EXPECT_EQ(b().Notes[3][2], "12");
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(AidsTest, FillOneCellCanClearAValueFromABlackCell)
{
    // The one way a black cell without clue can hold a value; the aid writes "0".
    b().Kind[1][1] = ckFree;
    b().StoreNotes(1, 1, "4");
    Free(2, 2, 5, "1");
    random.AddInts({0, 0});
    game.FillOneCell();
    EXPECT_EQ(b().Notes[1][1], "0");
    EXPECT_EQ(b().Entry[1][1], 0);
}

// --- EliminateCandidates ---

TEST_F(AidsTest, EliminateStrikesDigitsOfGivensCluesAndValues)
{
    Free(1, 1, 5, "13");  // the cell whose notes the player set to "13"
    Fixed(4, 1, 1, ckGiven);
    Fixed(7, 1, 3, ckGiven);
    game.EliminateCandidates();
    EXPECT_EQ(b().Notes[1][1], "");
    EXPECT_EQ(b().Entry[1][1], 0);
}

TEST_F(AidsTest, EliminateCountsOnlyVisibleNeighboursAndTheirTrueDigit)
{
    Free(5, 5, 9);
    Fixed(5, 1, 1, ckGiven);          // column: given 1
    Fixed(5, 2, 2, ckBlackClue);      // column: clue 2
    Free(5, 3, 3, "7");               // column: value 7, true digit 3 -> strikes 3
    Free(5, 4, 4, "45");              // column: pencil marks only -> strikes nothing
    b().Kind[5][6] = ckFree;          // column: black without clue holding a value
    b().StoreNotes(5, 6, "6");
    Free(1, 5, 8, "8");               // row: correct value 8
    game.EliminateCandidates();
    EXPECT_EQ(b().Notes[5][5], "45679");
    EXPECT_EQ(b().Entry[5][5], 0);
}

TEST_F(AidsTest, EliminateRemovesOnlyTheFirstOccurrence)
{
    Free(2, 2, 4, "4114");
    Fixed(2, 9, 1, ckGiven);
    Fixed(9, 2, 4, ckGiven);
    game.EliminateCandidates();
    EXPECT_EQ(b().Notes[2][2], "14");
    EXPECT_EQ(b().Entry[2][2], 0);
}

TEST_F(AidsTest, EightDigitsLeaveTheLastAsValue)
{
    Free(3, 3, 9);
    const int column[] = {1, 2, 4, 5};   // rows 1,2,4,5 of column 3
    const int row[] = {1, 2, 4, 5};      // columns 1,2,4,5 of row 3
    for (int i = 0; i < 4; ++i) {
        Fixed(3, column[i], i + 1, ckGiven);       // digits 1..4
        Fixed(row[i], 3, i + 5, ckBlackClue);      // digits 5..8
    }
    game.EliminateCandidates();
    EXPECT_EQ(b().Notes[3][3], "9");
    EXPECT_EQ(b().Entry[3][3], 9);
}

TEST_F(AidsTest, CellReducedEarlierInTheSweepCountsForLaterCells)
{
    // Column 1 row 1 comes first in the sweep and is cut to "2" by givens
    // 1,3..9 in its row; cell [1, 5], later in the same column, then loses 2.
    Free(1, 1, 2);
    for (int c = 2; c <= 9; ++c)
        Fixed(c, 1, c == 2 ? 1 : c, ckGiven);
    Free(1, 5, 6, "26");
    // Cell [1, 5] would also count for [1, 1] if it came first; it does not
    // hold a value then, so [1, 1] keeps 2.
    game.EliminateCandidates();
    EXPECT_EQ(b().Entry[1][1], 2);
    EXPECT_EQ(b().Notes[1][5], "6");
    EXPECT_EQ(b().Entry[1][5], 6);
}

TEST_F(AidsTest, EliminateSkipsShortNotesAndDropsTextOfBlackCells)
{
    Free(4, 4, 5, "1");    // a wrong single value stays
    Free(4, 5, 5, "");     // empty notes stay
    b().Kind[4][6] = ckFree;
    b().Notes[4][6] = "123456789";  // black without clue: the shortened text is dropped
    Fixed(4, 1, 1, ckGiven);
    game.EliminateCandidates();
    EXPECT_EQ(b().Notes[4][4], "1");
    EXPECT_EQ(b().Entry[4][4], 1);
    EXPECT_EQ(b().Notes[4][5], "");
    EXPECT_EQ(b().Notes[4][6], "123456789");
    EXPECT_EQ(b().Notes[4][1], "-");
}

TEST_F(AidsTest, EliminateOnAFreshGameUsesGivensAndClues)
{
    const PuzzleList example = PuzzleList::FromText(
        "2\n" + test::Block(1, test::ExampleSolution, test::ExampleMask) +
        test::Block(2, test::ExampleSolution, test::ExampleMask));
    Game fresh(example, random);
    random.AddInts({0});
    random.AddReals({0.5, 0.5, 0.5, 0.5});
    ASSERT_TRUE(fresh.StartNewGame());
    fresh.EliminateCandidates();
    // Top row, column 2 (solution 1): row has given 2 and clue 4, column has
    // the given 5 (row 2) and 9 (row 6).
    EXPECT_EQ(fresh.board.Notes[2][1], "13678");
    // A black cell without clue keeps its notes.
    EXPECT_EQ(fresh.board.Notes[1][1], "123456789");
    EXPECT_EQ(fresh.board.Notes[3][1], "-");
}

TEST_F(AidsTest, EliminateAfterRevealTreatsGivensAndCluesWithNotesLikeFreeCells)
{
    // Once the solution is shown, the entry box opens on givens and clues
    // too, and pencil marks typed there are eliminated like any others.
    Fixed(3, 3, 6, ckGiven);
    Fixed(6, 6, 2, ckBlackClue);
    Free(3, 8, 1);  // column of the given
    Free(7, 3, 8);  // row of the given
    Free(6, 3, 4);  // row of the given, column of the clue
    Free(6, 1, 5);  // column of the clue
    Free(1, 6, 9);  // row of the clue
    game.RevealSolution();
    ASSERT_TRUE(b().CommitEntry(3, 3, "168"));
    ASSERT_TRUE(b().CommitEntry(6, 6, "29457"));
    game.EliminateCandidates();
    EXPECT_EQ(b().Notes[3][3], "6");  // 1 from its column, 8 from its row
    EXPECT_EQ(b().Entry[3][3], 6);
    EXPECT_EQ(b().Notes[6][6], "27");  // 4 and 5 from its column, 9 from its row
    EXPECT_EQ(b().Entry[6][6], 0);
}

TEST_F(AidsTest, EliminateSaysWhatItStruckFromEachCell)
{
    // Cell [5, 5] (solution 2) sees the given 1 in its row and the given 3
    // in its column; cell [5, 8] below it, swept later, loses the 3 as well.
    const struct {
        const char* notes;
        std::vector<StruckCandidates> struck;  // [5, 5]'s report, if any
    } cases[] = {
        {"1234", {{{5, 5}, "13", 0}}},
        {"123", {{{5, 5}, "13", 2}}},  // one digit left: the cell holds it
        {"24", {}},                  // nothing to strike: not listed
        {"112", {{{5, 5}, "", 0}}},    // only a repeat went: the 1 is still a candidate
        {"131", {{{5, 5}, "3", 1}}},   // the second 1 stays and becomes the value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        game.board = Board{};
        Fixed(1, 5, 1, ckGiven);
        Fixed(5, 1, 3, ckGiven);
        Free(5, 5, 2, c.notes);
        Free(5, 8, 4, "34");
        const Board before = b();
        std::vector<StruckCandidates> expected = c.struck;
        expected.push_back({{5, 8}, "3", 4});
        EXPECT_EQ(game.EliminateCandidates(), expected);
        // Every cell it lists changed, and no other.
        for (int col = 1; col <= 9; ++col)
            for (int row = 1; row <= 9; ++row) {
                const bool listed = std::any_of(expected.begin(), expected.end(),
                                                [&](const StruckCandidates& s) { return s.cell == Cell{col, row}; });
                EXPECT_EQ(b().Notes[col][row] != before.Notes[col][row], listed) << col << "," << row;
            }
    }
}

// --- RevealSolution ---

TEST_F(AidsTest, RevealSolutionWritesEveryDigitAndSolves)
{
    Free(1, 1, 4, "17");
    Fixed(2, 2, 6, ckGiven);
    Fixed(3, 3, 8, ckBlackClue);
    b().Kind[4][4] = ckFree;
    b().Notes[4][4] = "123456789";
    game.RevealSolution();
    EXPECT_EQ(b().Notes[1][1], "4");
    EXPECT_EQ(b().Notes[2][2], "6");
    EXPECT_EQ(b().Entry[3][3], 8);
    EXPECT_EQ(b().Notes[4][4], "123456789");  // Solution 0: left alone
    EXPECT_TRUE(b().IsOpen(2, 2));             // givens can now be edited
    EXPECT_TRUE(b().IsSolved());

    b().StoreNotes(4, 4, "3");  // a value on a black cell keeps the board unsolved
    game.RevealSolution();
    EXPECT_FALSE(b().IsSolved());
}

}  // namespace
}  // namespace trepix
