/*
 * Tests the rules by which a board turns cell texts into values, reports itself solved and accepts
 * or refuses edits. Each test sets the grids of a fresh Board directly, calls one operation and
 * reads Notes and Entry back. Those two must move together: storing a text also recomputes the
 * value, and a refused commit leaves both alone. The playing field is columns and rows 1 to 9, and
 * the border around it must not affect the results.
 */
#include "board.h"

#include <gtest/gtest.h>

#include <string>

namespace trepix {
namespace {

// The value is 1 to 9 only when the stored text is exactly one such digit; "0", "a" and "35" all
// expect 0.
struct ValueRuleCase {
    std::string text;
    std::string stored;
    int entry;
};

class StoreNotesTest : public ::testing::TestWithParam<ValueRuleCase> {};

TEST_P(StoreNotesTest, CutsToTenCharactersAndAppliesTheValueRule)
{
    const ValueRuleCase& c = GetParam();
    Board board;
    board.Entry[4][6] = 9;  // an earlier value must not survive
    board.StoreNotes(4, 6, c.text);
    EXPECT_EQ(board.Notes[4][6], c.stored);
    EXPECT_EQ(board.Entry[4][6], c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    ValueRule, StoreNotesTest,
    ::testing::Values(ValueRuleCase{"7", "7", 7}, ValueRuleCase{"0", "0", 0},
                      ValueRuleCase{"1", "1", 1}, ValueRuleCase{"9", "9", 9},
                      ValueRuleCase{"a", "a", 0}, ValueRuleCase{"-", "-", 0},
                      // the neighbours of the digits in ASCII are no digits
                      ValueRuleCase{":", ":", 0}, ValueRuleCase{"/", "/", 0},
                      ValueRuleCase{"", "", 0}, ValueRuleCase{"35", "35", 0},
                      ValueRuleCase{"1234567890", "1234567890", 0},
                      ValueRuleCase{"12345678901", "1234567890", 0},
                      // cut first, then the value: eleven characters never give a value
                      ValueRuleCase{"5          ", "5         ", 0}),
    [](const ::testing::TestParamInfo<ValueRuleCase>& info) {
        // Test names allow only letters, digits and underscores, so texts such as ":" or "" cannot
        // name a case. The index keeps names unique where lengths repeat.
        return "Case" + std::to_string(info.index) + "Length" + std::to_string(info.param.text.size());
    });

// The cases above run as ValueRule/StoreNotesTest, so this plain test can share the suite name
// without clashing.
TEST(StoreNotesTest, TouchesOnlyItsOwnCell)
{
    Board board;
    board.StoreNotes(3, 8, "4");
    for (int c = 0; c < GridSize; ++c)
        for (int r = 0; r < GridSize; ++r)
            if (c != 3 || r != 8) {
                EXPECT_EQ(board.Entry[c][r], 0);
                EXPECT_EQ(board.Notes[c][r], "");
            }
}

TEST(IsSolvedTest, AllZeroBoardIsSolved)
{
    // Solution and Entry are both 0 everywhere, so no cell disagrees.
    EXPECT_TRUE(Board{}.IsSolved());
}

TEST(IsSolvedTest, LooksOnlyAtFreeCells)
{
    Board board;
    board.Solution[1][1] = 5;  // free and wrong
    EXPECT_FALSE(board.IsSolved());
    board.Entry[1][1] = 5;
    EXPECT_TRUE(board.IsSolved());

    // A given and a clue with a wrong Entry do not count.
    board.Solution[2][2] = 3;
    board.Kind[2][2] = ckGiven;
    board.Entry[2][2] = 4;
    board.Solution[3][3] = 6;
    board.Kind[3][3] = ckBlackClue;
    // The given holds 4 against 3 and the clue 0 against 6, yet neither spoils the result.
    EXPECT_TRUE(board.IsSolved());

    // A black cell without clue is correct while it holds no value.
    board.Kind[9][9] = ckFree;
    EXPECT_TRUE(board.IsSolved());
    board.Entry[9][9] = 2;
    EXPECT_FALSE(board.IsSolved());
}

TEST(IsSolvedTest, IgnoresTheBorder)
{
    // Entry stays 0 in both border cells, so a scan that included them would find a mismatch.
    Board board;
    board.Solution[0][5] = 3;
    board.Solution[10][10] = 7;
    EXPECT_TRUE(board.IsSolved());
}

TEST(GridTest, ClearAndCopyCoverTheWholeGridButClearNotesOnlyTheBoard)
{
    IntGrid grid;
    for (auto& column : grid)
        column.fill(7);
    // Starts at zero, so the 7s found in its corners can only have come from CopyGrid, which takes
    // the source first.
    IntGrid copy{};
    CopyGrid(grid, copy);
    EXPECT_EQ(copy[0][0], 7);
    EXPECT_EQ(copy[10][10], 7);
    ClearGrid(grid);
    for (const auto& column : grid)
        for (int v : column)
            EXPECT_EQ(v, 0);

    NotesGrid notes;
    for (auto& column : notes)
        column.fill("x");
    ClearNotes(notes);
    EXPECT_EQ(notes[1][1], "");
    EXPECT_EQ(notes[9][9], "");
    EXPECT_EQ(notes[0][5], "x");
    EXPECT_EQ(notes[10][3], "x");
}

TEST(IsOpenTest, NeitherTheBorderNorBeyondIsOpen)
{
    // Every cell of the grids looks open, the border included.
    Board board;
    for (int c = 0; c < GridSize; ++c)
        for (int r = 0; r < GridSize; ++r) {
            board.Solution[c][r] = 5;
            board.Notes[c][r] = "12";
        }
    EXPECT_TRUE(board.IsOpen(1, 1));
    EXPECT_TRUE(board.IsOpen(9, 9));
    // Indexes -1 and 11 lie outside the grids, so IsOpen has to check the range before it reads a
    // cell. Each bad index is tried as column and as row.
    for (const int off : {-1, 0, 10, 11})
        for (const int any : {-1, 0, 1, 5, 9, 10, 11}) {
            EXPECT_FALSE(board.IsOpen(off, any)) << off << "," << any;
            EXPECT_FALSE(board.IsOpen(any, off)) << any << "," << off;
        }
}

}  // namespace
}  // namespace trepix

namespace trepix {
namespace {

// Offers one open cell, one given and one black cell without clue. SetUp runs before each test, so
// commits don't carry over.
class CommitEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.Solution[2][3] = 6;
        board.Notes[2][3] = "123456789";
        board.Solution[5][5] = 4;  // a given
        board.Kind[5][5] = ckGiven;
        board.Notes[5][5] = "-";
        board.Notes[7][7] = "123456789";  // black without clue: Solution 0
    }
    Board board;
};

TEST_F(CommitEntryTest, StoresTheTextByTheValueRule)
{
    EXPECT_TRUE(board.CommitEntry(2, 3, "6"));
    EXPECT_EQ(board.Notes[2][3], "6");
    EXPECT_EQ(board.Entry[2][3], 6);
    // Thirteen characters are still accepted, cut to ten, and the earlier value 6 falls back to 0.
    EXPECT_TRUE(board.CommitEntry(2, 3, "1234567890123"));
    EXPECT_EQ(board.Notes[2][3], "1234567890");
    EXPECT_EQ(board.Entry[2][3], 0);
}

TEST_F(CommitEntryTest, EmptyTextAndTheFixedMarkChangeNothing)
{
    // A known value goes in first, so that a refused commit that cleared the cell would be
    // noticed.
    board.StoreNotes(2, 3, "5");
    for (const char* text : {"", "-"}) {
        EXPECT_FALSE(board.CommitEntry(2, 3, text)) << text;
        EXPECT_EQ(board.Notes[2][3], "5");
        EXPECT_EQ(board.Entry[2][3], 5);
    }
    EXPECT_TRUE(board.IsOpen(2, 3));
    EXPECT_TRUE(board.CommitEntry(2, 3, "-5"));  // only the bare mark is refused
}

TEST_F(CommitEntryTest, CellsThatAreNotOpenRefuseTheCommit)
{
    const std::pair<int, int> closed[] = {{5, 5}, {7, 7}, {0, 3}, {10, 3}, {2, 0}, {2, 10}};
    for (const auto& [c, r] : closed) {
        EXPECT_FALSE(board.IsOpen(c, r)) << c << "," << r;
        // Comparing whole grids also catches a stray write to some other cell.
        const Board before = board;
        EXPECT_FALSE(board.CommitEntry(c, r, "3")) << c << "," << r;
        EXPECT_EQ(board.Notes, before.Notes);
        EXPECT_EQ(board.Entry, before.Entry);
    }
}

}  // namespace
}  // namespace trepix
