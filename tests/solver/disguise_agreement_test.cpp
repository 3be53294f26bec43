// The game disguises a new puzzle with its own four transforms; the checker
// compares puzzles under Disguise. "No two puzzles alike under any
// disguise" only holds for the game if both mean the same disguises.
#include "puzzle.h"

#include "builtin_puzzles.h"
#include "checker.h"
#include "game.h"
#include "gtest_random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trepix::solver {
namespace {

// The board in the form of BlockRows(): 9 solution rows, then 9 mask
// rows with 'w' for a given, 's' for a clue and '#' for every free cell.
std::vector<std::string> BoardRows(const Board& board)
{
    std::vector<std::string> rows(2 * Side);
    for (int r = 1; r <= Side; ++r)
        for (int c = 1; c <= Side; ++c) {
            rows[r - 1] += static_cast<char>('0' + board.Solution[c][r]);
            const int kind = board.Kind[c][r];
            rows[Side + r - 1] += kind == ckGiven ? 'w' : kind == ckBlackClue ? 's' : kind == ckFree ? '#' : '?';
        }
    return rows;
}

TEST(DisguiseAgreementTest, NewGameDisguisesEqualTheCheckersOnTheWholeCollection)
{
    const PuzzleList& list = BuiltinPuzzleList();
    const Collection collection = ReadCollection(list);
    ASSERT_TRUE(collection.faults.empty());
    ASSERT_GE(collection.count, 2);
    ASSERT_EQ(collection.puzzles.size(), static_cast<std::size_t>(collection.count));

    constexpr double Apply = 0.25;
    constexpr double Keep = 0.75;
    for (const CollectionPuzzle& entry : collection.puzzles)
        for (int variant = 0; variant < DisguiseCount; ++variant) {
            SCOPED_TRACE("puzzle " + std::to_string(entry.number) + ", variant " + std::to_string(variant));
            test::GTestRandom random;
            random.AddInts({entry.number - 1});
            // The game draws invert, transpose, flip, mirror: bits 0..3.
            for (int bit = 0; bit < 4; ++bit)
                random.AddReals({(variant >> bit & 1) != 0 ? Apply : Keep});
            Game game(list, random);
            ASSERT_TRUE(game.StartNewGame());
            ASSERT_EQ(game.LastPuzzle, entry.number);
            EXPECT_TRUE(random.Exhausted());
            EXPECT_EQ(BoardRows(game.board), BlockRows(Disguise(entry.puzzle, variant)));
        }
}

}  // namespace
}  // namespace trepix::solver
