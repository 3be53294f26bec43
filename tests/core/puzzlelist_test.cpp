/*
 * Pins how a puzzle list splits text into lines, answers an index outside the list with an empty
 * line, and finds the first line equal to a given text.
 */
#include "puzzlelist.h"

#include <gtest/gtest.h>

namespace trepix {
namespace {

TEST(PuzzleListTest, SplitsLinesAndDropsCarriageReturns)
{
    // The empty line between two breaks counts, but the final break adds none: four lines, not
    // five.
    const PuzzleList list = PuzzleList::FromText("3\r\n[1\n\nabc\n");
    ASSERT_EQ(list.LineCount(), 4);
    EXPECT_EQ(list.Line(0), "3");
    EXPECT_EQ(list.Line(1), "[1");
    EXPECT_EQ(list.Line(2), "");
    EXPECT_EQ(list.Line(3), "abc");
    EXPECT_EQ(PuzzleList::FromText("a\nb").LineCount(), 2);
    EXPECT_EQ(PuzzleList::FromText("").LineCount(), 0);
}

TEST(PuzzleListTest, LineOutsideTheListIsEmpty)
{
    const PuzzleList list({"2", "[1"});
    EXPECT_EQ(list.Line(-1), "");
    EXPECT_EQ(list.Line(2), "");
    EXPECT_EQ(list.Line(1000), "");
    EXPECT_EQ(PuzzleList().Line(0), "");
}

TEST(PuzzleListTest, IndexOfComparesWholeLines)
{
    // "[18" and "[10" come before "[1", so a search by prefix would answer 1 instead of 3.
    const PuzzleList list({"18", "[18", "[10", "[1", "[", "[1"});
    EXPECT_EQ(list.IndexOf("[1"), 3);  // the first of two equal lines
    EXPECT_EQ(list.IndexOf("[10"), 2);
    EXPECT_EQ(list.IndexOf("[18"), 1);
    EXPECT_EQ(list.IndexOf("[2"), -1);
    EXPECT_EQ(list.IndexOf("["), 4);
    EXPECT_EQ(list.IndexOf("1"), -1);
    EXPECT_EQ(list.IndexOf(""), -1);
}

TEST(PuzzleListTest, ClosingLineIsNeverAHeader)
{
    const PuzzleList list({"2", "[2", "[1", "["});
    for (int n = 1; n <= 2; ++n)
        EXPECT_NE(list.IndexOf("[" + std::to_string(n)), 3);
}

}  // namespace
}  // namespace trepix
