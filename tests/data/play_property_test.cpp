// Random play on every puzzle of the shipped collection: whatever the player
// clicks, commits or asks of the aids, the game stays solvable by typing the
// right digits, and revealing the solution always solves it.
#include "builtin_puzzles.h"
#include "game.h"
#include "gtest_random.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace trepix {
namespace {

// Whether typing each open cell's solution digit into the entry box solves
// the board; says which cell stands in the way when not.
::testing::AssertionResult SolvableByTyping(Board board)
{
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            if (board.Kind[c][r] != ckFree || board.Entry[c][r] == board.Solution[c][r])
                continue;
            const std::string cell = std::to_string(c) + "," + std::to_string(r);
            if (board.Solution[c][r] == 0)
                return ::testing::AssertionFailure() << "black cell " << cell << " holds a value";
            if (!board.CommitEntry(c, r, std::to_string(board.Solution[c][r])))
                return ::testing::AssertionFailure() << "cell " << cell << " no longer takes an entry";
        }
    if (!board.IsSolved())
        return ::testing::AssertionFailure() << "typing every digit did not solve the board";
    return ::testing::AssertionSuccess();
}

TEST(PlayPropertyTest, EveryPuzzleStaysSolvableWhateverThePlayerDoes)
{
    const PuzzleList& list = BuiltinPuzzleList();
    const int count = std::stoi(list.Line(0));
    ASSERT_GE(count, 2);
    const char* const texts[] = {"", "-", "0", "x", "12", "357", "123456789", "12345678901234", "- "};

    for (int puzzle = 1; puzzle <= count; ++puzzle)
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("puzzle " + std::to_string(puzzle) + ", seed " + std::to_string(seed));
            // The first draw chooses the puzzle; seeded generators make the rest.
            test::GTestRandom random;
            random.AddInts({puzzle - 1});
            random.generateInts(seed).generateReals(seed);
            Game game(list, random);
            ASSERT_TRUE(game.StartNewGame());
            ASSERT_EQ(game.LastPuzzle, puzzle);

            std::mt19937 moves(static_cast<std::mt19937::result_type>(seed * 1000 + puzzle));
            const auto pick = [&moves](int n) { return static_cast<int>(moves() % n); };
            int selCol = 0, selRow = 0;
            for (int step = 0; step < 150; ++step) {
                const int move = pick(20);
                if (move < 8) {  // click a cell; the box opens only on an open one
                    const int c = pick(11), r = pick(11);
                    if (game.board.IsOpen(c, r)) {
                        selCol = c;
                        selRow = r;
                    }
                } else if (move < 15) {  // commit a digit, right or wrong, or other text
                    const std::string text = pick(2) ? std::to_string(pick(10)) : texts[pick(9)];
                    game.board.CommitEntry(selCol, selRow, text);
                } else if (move < 17) {
                    game.FillOneCell();
                } else if (move < 19) {
                    game.EliminateCandidates();
                } else {
                    // A new game keeps the selection: a late commit must not harm it.
                    ASSERT_TRUE(game.StartNewGame());
                }
                ASSERT_TRUE(SolvableByTyping(game.board)) << "after step " << step;
                Game revealed = game;
                revealed.RevealSolution();
                ASSERT_TRUE(revealed.board.IsSolved()) << "after step " << step;
            }
        }
}

}  // namespace
}  // namespace trepix
