// A new game limited to a set of puzzle numbers, as a choice of difficulty
// uses it.
#include "example_puzzle.h"
#include "game.h"
#include "gtest_random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace trepix {
namespace {

using test::Block;
using test::ExampleMask;
using test::ExampleSolution;
using test::GTestRandom;

constexpr double Keep = 0.5;
constexpr double Apply = 0.25;
constexpr int Count = 5;

// Puzzle n holds the example's rows turned round by n - 1, so that its top
// solution row is the example's row n.
std::string FivePuzzles()
{
    std::string text = std::to_string(Count) + "\n";
    for (int n = 1; n <= Count; ++n) {
        std::array<std::string_view, 9> solution, mask;
        for (int k = 0; k < 9; ++k) {
            solution[k] = ExampleSolution[(k + n - 1) % 9];
            mask[k] = ExampleMask[(k + n - 1) % 9];
        }
        text += Block(n, solution, mask);
    }
    return text + "[\n";
}

struct LimitCase {
    const char* name;
    std::vector<int> allowed;
    int draw;      // the scripted puzzle draw
    int bound;     // the n it must be drawn with
    int expected;  // the puzzle that must be set up
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class AllowedPuzzlesTest : public ::testing::TestWithParam<LimitCase> {
protected:
    PuzzleList list = PuzzleList::FromText(FivePuzzles());
};

TEST_P(AllowedPuzzlesTest, OneDrawAmongTheAllowedPicksThatNumberAndSetsItUpAsToday)
{
    const LimitCase& c = GetParam();
    GTestRandom random;
    Game game(list, random);
    game.SetAllowedPuzzles(c.allowed);
    random.AddInts({c.draw});
    random.AddReals({Apply, Keep, Apply, Keep});
    ASSERT_TRUE(game.StartNewGame());
    EXPECT_EQ(game.LastPuzzle, c.expected);
    EXPECT_EQ(random.intBounds, std::vector<int>{c.bound});
    EXPECT_EQ(random.realDraws, 4);
    EXPECT_TRUE(random.Exhausted());

    // The same puzzle drawn without a limit, with the same variants, gives
    // the same board.
    GTestRandom plainRandom;
    Game plain(list, plainRandom);
    plainRandom.AddInts({c.expected - 1});
    plainRandom.AddReals({Apply, Keep, Apply, Keep});
    ASSERT_TRUE(plain.StartNewGame());
    EXPECT_TRUE(game.board == plain.board);
    // Inverted and flipped: the bottom row is the puzzle's top row, 10 - v.
    for (int col = 1; col <= 9; ++col) {
        const int v = ExampleSolution[c.expected - 1][col - 1] - '0';
        EXPECT_EQ(game.board.Solution[col][9], v == 0 ? 0 : 10 - v) << "column " << col;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, AllowedPuzzlesTest,
    ::testing::Values(LimitCase{"FirstOfTwo", {4, 2}, 0, 2, 2},
                      LimitCase{"SecondOfTwo", {4, 2}, 1, 2, 4},
                      LimitCase{"RepeatsCountOnce", {5, 1, 3, 3, 1}, 2, 3, 5},
                      LimitCase{"NumbersOutsideTheCollectionAreIgnored", {0, 3, 6, -1, 99}, 0, 1, 3},
                      LimitCase{"NothingLeftMeansEveryPuzzle", {0, 6, 7}, 3, Count, 4},
                      LimitCase{"EverythingAllowed", {5, 4, 3, 2, 1}, 1, Count, 2},
                      LimitCase{"Empty", {}, 4, Count, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AllowedPuzzlesDrawTest, RedrawsWhileTheDrawRepeatsTheLastPuzzle)
{
    const PuzzleList list = PuzzleList::FromText(FivePuzzles());
    GTestRandom random;
    Game game(list, random);
    game.SetAllowedPuzzles({2, 4, 5});
    game.LastPuzzle = 4;
    random.AddInts({1, 1, 1, 2});  // puzzle 4 three times, then 5
    random.AddReals({Keep, Keep, Keep, Keep});
    ASSERT_TRUE(game.StartNewGame());
    EXPECT_EQ(game.LastPuzzle, 5);
    EXPECT_EQ(random.intBounds, (std::vector<int>{3, 3, 3, 3}));
    EXPECT_TRUE(random.Exhausted());
}

TEST(AllowedPuzzlesDrawTest, ALimitOfOnePuzzlePlaysItAgainInsteadOfHanging)
{
    const PuzzleList list = PuzzleList::FromText(FivePuzzles());
    GTestRandom random;
    Game game(list, random);
    game.SetAllowedPuzzles({3, 8});  // 8 is no puzzle of this collection
    random.AddInts({0, 0});
    random.AddReals({Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep});
    ASSERT_TRUE(game.StartNewGame());
    ASSERT_TRUE(game.StartNewGame());
    EXPECT_EQ(game.LastPuzzle, 3);
    EXPECT_EQ(random.intBounds, (std::vector<int>{1, 1}));
    EXPECT_TRUE(random.Exhausted());
}

TEST(AllowedPuzzlesDrawTest, ManyLimitedGamesDrawOnlyAllowedNumbersAndNeverTheLastOne)
{
    const PuzzleList list = PuzzleList::FromText(FivePuzzles());
    GTestRandom random;
    random.generateInts(11).generateReals(12);
    Game game(list, random);
    game.SetAllowedPuzzles({1, 3, 5});
    std::set<int> seen;
    for (int k = 0; k < 300; ++k) {
        const int before = game.LastPuzzle;
        ASSERT_TRUE(game.StartNewGame());
        ASSERT_TRUE(game.LastPuzzle == 1 || game.LastPuzzle == 3 || game.LastPuzzle == 5) << game.LastPuzzle;
        ASSERT_NE(game.LastPuzzle, before);
        seen.insert(game.LastPuzzle);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3, 5}));
    for (const int bound : random.intBounds)
        ASSERT_EQ(bound, 3);
}

// Clearing the limit brings back exactly the draws of a game that never had
// one: the same bounds, numbers and boards from the same source.
TEST(AllowedPuzzlesDrawTest, TheEmptySetKeepsTodaysDraws)
{
    const PuzzleList list = PuzzleList::FromText(FivePuzzles());
    GTestRandom randomA, randomB;
    randomA.generateInts(5).generateReals(6);
    randomB.generateInts(5).generateReals(6);
    Game plain(list, randomA);
    Game cleared(list, randomB);
    cleared.SetAllowedPuzzles({2, 3});
    cleared.SetAllowedPuzzles({});
    EXPECT_TRUE(cleared.AllowedPuzzles().empty());
    for (int k = 0; k < 50; ++k) {
        ASSERT_TRUE(plain.StartNewGame());
        ASSERT_TRUE(cleared.StartNewGame());
        ASSERT_EQ(cleared.LastPuzzle, plain.LastPuzzle);
        ASSERT_TRUE(cleared.board == plain.board);
    }
    EXPECT_EQ(randomB.intBounds, randomA.intBounds);
    EXPECT_EQ(randomB.realDraws, randomA.realDraws);
    for (const int bound : randomA.intBounds)
        ASSERT_EQ(bound, Count);
}

}  // namespace
}  // namespace trepix
