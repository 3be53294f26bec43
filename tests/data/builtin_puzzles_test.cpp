/*
 * Compares the puzzle list built into the program with the collection file line by line, so that a
 * change to only one of them is noticed.
 */
#include "builtin_puzzles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace trepix {
namespace {

TEST(BuiltinPuzzlesTest, CompiledTableEqualsTheCollectionFile)
{
    std::ifstream in(TREPIX_PUZZLES_FILE, std::ios::binary);
    ASSERT_TRUE(in) << TREPIX_PUZZLES_FILE;
    std::ostringstream text;
    text << in.rdbuf();
    const PuzzleList file = PuzzleList::FromText(text.str());

    const PuzzleList& builtin = BuiltinPuzzleList();
    // Stops on differing counts, as comparing further lines would tell little.
    ASSERT_EQ(builtin.LineCount(), file.LineCount());
    for (int i = 0; i < file.LineCount(); ++i)
        EXPECT_EQ(builtin.Line(i), file.Line(i)) << "line " << i;
    EXPECT_EQ(&builtin, &BuiltinPuzzleList());  // built once
}

}  // namespace
}  // namespace trepix
