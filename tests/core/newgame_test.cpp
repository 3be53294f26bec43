#include "board_fill.h"
#include "example_puzzle.h"
#include "game.h"
#include "gtest_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace trepix {
namespace {

using test::Block;
using test::ExampleMask;
using test::ExampleSolution;
using test::GTestRandom;

constexpr double Keep = 0.5;   // a variant draw that leaves the board as it is
constexpr double Apply = 0.25; // a variant draw that applies the variant

// The example as puzzle 1 of a two-puzzle collection; puzzle 2 holds the
// example's rows in reverse order so that the two differ.
std::string ExampleCollection()
{
    std::array<std::string_view, 9> reversedSolution, reversedMask;
    for (int k = 0; k < 9; ++k) {
        reversedSolution[k] = ExampleSolution[8 - k];
        reversedMask[k] = ExampleMask[8 - k];
    }
    return "2\n" + Block(2, reversedSolution, reversedMask) + Block(1, ExampleSolution, ExampleMask) +
           "[\n";
}

class NewGameTest : public ::testing::Test {
protected:
    explicit NewGameTest(std::string text = ExampleCollection())
        : list(PuzzleList::FromText(text)), game(list, random)
    {
    }

    // Starts puzzle number n (drawn as n - 1) with the given variant draws.
    bool Start(int n, double invert = Keep, double transpose = Keep, double flip = Keep,
               double mirror = Keep)
    {
        random.AddInts({n - 1});
        random.AddReals({invert, transpose, flip, mirror});
        return game.StartNewGame();
    }

    PuzzleList list;
    GTestRandom random;
    Game game;
};

// The board must equal the example exactly: solution, kinds and notes.
void ExpectExampleBoard(const Board& b)
{
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
            EXPECT_EQ(b.Solution[c][r], ExampleSolution[r - 1][c - 1] - '0');
            const char m = ExampleMask[r - 1][c - 1];
            EXPECT_EQ(b.Kind[c][r], m == '#' ? ckFree : m == 'w' ? ckGiven : ckBlackClue);
            EXPECT_EQ(b.Notes[c][r], m == '#' ? "123456789" : "-");
            EXPECT_EQ(b.Entry[c][r], 0);
        }
}

TEST_F(NewGameTest, WithoutVariantsTheBoardIsTheCollectionsRows)
{
    // Leftovers of an earlier game must not survive.
    game.board.Entry[3][3] = 4;
    game.board.Solution[0][0] = 8;
    game.board.Notes[5][5] = "x";
    ASSERT_TRUE(Start(1));
    ExpectExampleBoard(game.board);
    EXPECT_EQ(game.board.Solution[0][0], 0);
    EXPECT_EQ(game.LastPuzzle, 1);
    EXPECT_FALSE(game.Busy);
    EXPECT_EQ(random.intBounds, std::vector<int>{2});
    EXPECT_EQ(random.realDraws, 4);
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(NewGameTest, BlackCellsWithoutClueAreFreeWithAllCandidates)
{
    ASSERT_TRUE(Start(1));
    // Top row, column 1: "0" under "#".
    EXPECT_EQ(game.board.Solution[1][1], 0);
    EXPECT_EQ(game.board.Kind[1][1], ckFree);
    EXPECT_EQ(game.board.Notes[1][1], "123456789");
    EXPECT_FALSE(game.board.IsOpen(1, 1));
    EXPECT_TRUE(game.board.IsOpen(2, 1));
    EXPECT_FALSE(game.board.IsOpen(3, 1));  // the given 2
    EXPECT_FALSE(game.board.IsOpen(5, 1));  // the clue 4
}

TEST_F(NewGameTest, RedrawsWhileTheDrawRepeatsTheLastPuzzle)
{
    game.LastPuzzle = 2;
    random.AddInts({1, 1, 1, 0});  // puzzle 2 three times, then 1
    random.AddReals({Keep, Keep, Keep, Keep});
    ASSERT_TRUE(game.StartNewGame());
    EXPECT_EQ(game.LastPuzzle, 1);
    EXPECT_EQ(random.intBounds, (std::vector<int>{2, 2, 2, 2}));
    ExpectExampleBoard(game.board);
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(NewGameTest, DrawsTheVariantsAfterThePuzzleNumber)
{
    // Two puzzle draws then four variant draws; the first game may be puzzle 2.
    random.AddInts({1});
    random.AddReals({Keep, Keep, Keep, Keep});
    ASSERT_TRUE(game.StartNewGame());
    EXPECT_EQ(game.LastPuzzle, 2);
    EXPECT_EQ(game.board.Solution[1][1], ExampleSolution[8][0] - '0');
}

TEST_F(NewGameTest, InvertDigitsTurnsTheTopRow)
{
    ASSERT_TRUE(Start(1, Apply));
    const int expected[] = {0, 9, 8, 7, 6, 2, 1, 0, 0};
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(game.board.Solution[c][1], expected[c - 1]) << "column " << c;
    EXPECT_EQ(game.board.Kind[5][1], ckBlackClue);
    EXPECT_EQ(game.board.Kind[3][1], ckGiven);
    EXPECT_EQ(game.board.Notes[2][1], "123456789");
}

struct VariantCase {
    const char* name;
    double invert, transpose, flip, mirror;
    // Where the example's cell [c, r] ends up.
    int (*col)(int c, int r);
    int (*row)(int c, int r);
};

class VariantTest : public NewGameTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VariantTest, MovesEveryCellAndItsKindAndNotes)
{
    const VariantCase& v = GetParam();
    ASSERT_TRUE(Start(1, v.invert, v.transpose, v.flip, v.mirror));
    const Board& b = game.board;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            SCOPED_TRACE("example cell " + std::to_string(c) + "," + std::to_string(r));
            const int tc = v.col(c, r), tr = v.row(c, r);
            int digit = ExampleSolution[r - 1][c - 1] - '0';
            if (v.invert < 0.5 && digit != 0)
                digit = 10 - digit;
            const char m = ExampleMask[r - 1][c - 1];
            EXPECT_EQ(b.Solution[tc][tr], digit);
            EXPECT_EQ(b.Kind[tc][tr], m == '#' ? ckFree : m == 'w' ? ckGiven : ckBlackClue);
            EXPECT_EQ(b.Notes[tc][tr], m == '#' ? "123456789" : "-");
        }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, VariantTest,
    ::testing::Values(
        VariantCase{"Transpose", Keep, Apply, Keep, Keep, [](int, int r) { return r; },
                    [](int c, int) { return c; }},
        VariantCase{"FlipRows", Keep, Keep, Apply, Keep, [](int c, int) { return c; },
                    [](int, int r) { return 10 - r; }},
        VariantCase{"MirrorColumns", Keep, Keep, Keep, Apply, [](int c, int) { return 10 - c; },
                    [](int, int r) { return r; }},
        // Transpose first, then the flip acts on rows of the transposed board.
        VariantCase{"TransposeThenFlip", Keep, Apply, Apply, Keep, [](int, int r) { return r; },
                    [](int c, int) { return 10 - c; }},
        VariantCase{"All", Apply, Apply, Apply, Apply, [](int, int r) { return 10 - r; },
                    [](int c, int) { return 10 - c; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the four variant draws applies its variant exactly when it is
// below one half.
class VariantThresholdTest : public NewGameTest, public ::testing::WithParamInterface<int> {
protected:
    // The board of puzzle 1 with every variant draw at Keep but the one
    // under test at draw.
    Board BoardWith(double draw)
    {
        std::array<double, 4> draws = {Keep, Keep, Keep, Keep};
        draws[static_cast<std::size_t>(GetParam())] = draw;
        game.LastPuzzle = -1;
        EXPECT_TRUE(Start(1, draws[0], draws[1], draws[2], draws[3]));
        return game.board;
    }
};

TEST_P(VariantThresholdTest, JustBelowOneHalfAppliesAndOneHalfKeeps)
{
    const Board applied = BoardWith(Apply);
    const Board justBelow = BoardWith(std::nextafter(0.5, 0.0));
    const Board kept = BoardWith(0.5);
    ExpectExampleBoard(kept);
    EXPECT_NE(applied.Solution, kept.Solution);  // the variant shows on this puzzle
    EXPECT_EQ(justBelow.Solution, applied.Solution);
    EXPECT_EQ(justBelow.Kind, applied.Kind);
    EXPECT_EQ(justBelow.Notes, applied.Notes);
    EXPECT_TRUE(random.Exhausted());
}

std::string VariantName(const ::testing::TestParamInfo<int>& info)
{
    const char* const names[] = {"InvertDigits", "Transpose", "FlipRows", "MirrorColumns"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Draws, VariantThresholdTest, ::testing::Range(0, 4), VariantName);

TEST_F(NewGameTest, EachTransformAppliedTwiceRestoresTheBoard)
{
    ASSERT_TRUE(Start(1));
    // Some play, so Entry and Notes carry more than the set-up.
    game.board.StoreNotes(2, 1, "1");
    game.board.StoreNotes(4, 1, "37");
    game.board.Entry[0][4] = 5;  // the border comes along unchanged
    const Board original = game.board;
    const std::pair<const char*, void (Game::*)()> transforms[] = {
        {"InvertDigits", &Game::InvertDigits},
        {"Transpose", &Game::Transpose},
        {"FlipRows", &Game::FlipRows},
        {"MirrorColumns", &Game::MirrorColumns},
    };
    for (const auto& [name, transform] : transforms) {
        SCOPED_TRACE(name);
        (game.*transform)();
        EXPECT_NE(game.board.Solution, original.Solution);
        (game.*transform)();
        EXPECT_EQ(game.board.Solution, original.Solution);
        EXPECT_EQ(game.board.Kind, original.Kind);
        EXPECT_EQ(game.board.Entry, original.Entry);
        EXPECT_EQ(game.board.Notes, original.Notes);
    }
}

// A game can be set up again from its puzzle number and disguises alone
// (as a kept game is resumed): for every combination, the same board as
// the draw that chose them, and StartNewGame tells which it applied.
TEST_F(NewGameTest, SetUpPuzzleRebuildsTheDrawnGameForEveryDisguise)
{
    for (int variants = 0; variants <= Game::AllVariants; ++variants) {
        SCOPED_TRACE("variants " + std::to_string(variants));
        const auto draw = [variants](int bit) { return variants & bit ? Apply : Keep; };
        game.LastPuzzle = -1;
        ASSERT_TRUE(Start(2, draw(Game::VariantInvert), draw(Game::VariantTranspose),
                          draw(Game::VariantFlip), draw(Game::VariantMirror)));
        EXPECT_EQ(game.LastVariants, variants);

        GTestRandom none;  // set-up draws nothing
        Game again(list, none);
        again.board.Notes[5][5] = "left over";
        ASSERT_TRUE(again.SetUpPuzzle(2, variants));
        EXPECT_TRUE(again.board == game.board);
        EXPECT_EQ(again.LastPuzzle, 2);
        EXPECT_EQ(again.LastVariants, variants);
        EXPECT_EQ(none.intDraws + none.realDraws, 0);
    }
}

TEST_F(NewGameTest, SetUpPuzzleRefusesWhatTheCollectionHasNot)
{
    ASSERT_TRUE(Start(1));
    const Board before = game.board;
    for (const auto& [number, variants] : {std::pair{3, 0}, std::pair{0, 0}, std::pair{-1, 0},
                                           std::pair{1, 16}, std::pair{1, -1}}) {
        SCOPED_TRACE(std::to_string(number) + ", " + std::to_string(variants));
        EXPECT_FALSE(game.SetUpPuzzle(number, variants));
        EXPECT_TRUE(game.board == before);
        EXPECT_EQ(game.LastPuzzle, 1);
        EXPECT_FALSE(game.Busy);
    }
}

TEST_F(NewGameTest, BusyOrEmptyListSetsUpNothing)
{
    game.Busy = true;
    EXPECT_FALSE(game.StartNewGame());
    EXPECT_TRUE(game.Busy);
    EXPECT_EQ(random.intBounds.size(), 0u);

    PuzzleList empty;
    Game other(empty, random);
    EXPECT_FALSE(other.StartNewGame());
    EXPECT_FALSE(other.Busy);
    EXPECT_EQ(other.LastPuzzle, -1);
    EXPECT_EQ(random.intBounds.size(), 0u);
}

// Collections that break the format in one way each.
class MalformedTest : public ::testing::Test {
protected:
    std::string Collection(std::array<std::string_view, 9> solution, std::array<std::string_view, 9> mask)
    {
        return "2\n" + Block(1, solution, mask) + Block(2, ExampleSolution, ExampleMask);
    }
    // Reads the collection text and sets up the puzzle drawn as draw + 1,
    // without variants.
    bool StartFrom(const std::string& text, int draw = 0)
    {
        list = PuzzleList::FromText(text);
        game.emplace(list, random);
        return StartNext(draw);
    }
    // The next game on the same board.
    bool StartNext(int draw)
    {
        random.AddInts({draw});
        random.AddReals({Keep, Keep, Keep, Keep});
        return game->StartNewGame();
    }
    Board& board() { return game->board; }

    GTestRandom random;
    PuzzleList list;
    std::optional<Game> game;
};

TEST_F(MalformedTest, ShortRowsLeaveTheirCellsBlackAndEmpty)
{
    auto solution = ExampleSolution;
    auto mask = ExampleMask;
    solution[1] = "4512";  // row 2
    mask[2] = "###";       // row 3
    ASSERT_TRUE(StartFrom(Collection(solution, mask)));
    EXPECT_EQ(board().Solution[4][2], 2);
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(board().Solution[c][2], 0);
    EXPECT_EQ(board().Notes[3][3], "123456789");
    for (int c = 4; c <= 9; ++c) {
        EXPECT_EQ(board().Kind[c][3], ckFree);
        EXPECT_EQ(board().Notes[c][3], "");
    }
}

TEST_F(MalformedTest, UnknownMaskCharactersLeaveAFreeCellWithEmptyNotes)
{
    auto mask = ExampleMask;
    mask[0] = "#xw?s####";
    ASSERT_TRUE(StartFrom(Collection(ExampleSolution, mask)));
    EXPECT_EQ(board().Kind[2][1], ckFree);
    EXPECT_EQ(board().Notes[2][1], "");
    EXPECT_EQ(board().Kind[3][1], ckGiven);
    EXPECT_EQ(board().Notes[4][1], "");
    EXPECT_EQ(board().Kind[5][1], ckBlackClue);
}

TEST_F(MalformedTest, CellsTheNextMaskLeavesOutKeepNothingOfTheGameBefore)
{
    auto mask = ExampleMask;
    mask[0] = "#?w#s####";  // row 1, column 2: no mask character of the game
    mask[2] = "###";        // row 3 ends after column 3
    ASSERT_TRUE(StartFrom(Collection(ExampleSolution, mask), 1));  // the example as written
    test::FillSolutionExcept(board(), {});
    ASSERT_EQ(board().Entry[2][1], 1);
    ASSERT_EQ(board().Notes[5][3], "2");
    ASSERT_EQ(board().Kind[7][3], ckBlackClue);

    ASSERT_TRUE(StartNext(0));
    const std::pair<int, int> uncovered[] = {{2, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}};
    for (const auto& [c, r] : uncovered) {
        SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
        EXPECT_EQ(board().Notes[c][r], "");
        EXPECT_EQ(board().Entry[c][r], 0);
        EXPECT_EQ(board().Kind[c][r], ckFree);
    }
}

TEST_F(MalformedTest, LongRowsAndNonDigitsStayInsideTheBoard)
{
    auto solution = ExampleSolution;
    auto mask = ExampleMask;
    solution[0] = "01234890077777";
    solution[1] = "4x12a9867";
    mask[0] = "##w#s####wwwww";
    ASSERT_TRUE(StartFrom(Collection(solution, mask)));
    EXPECT_EQ(board().Solution[9][1], 0);
    EXPECT_EQ(board().Solution[10][1], 0);  // the border stays clear
    EXPECT_EQ(board().Kind[10][1], 0);
    EXPECT_EQ(board().Solution[2][2], 0);   // "x"
    EXPECT_EQ(board().Solution[5][2], 0);   // "a"
    EXPECT_EQ(board().Solution[4][2], 2);
}

TEST_F(MalformedTest, MissingHeaderLeavesBoardAndLastPuzzleUntouched)
{
    // Puzzle 2 is announced but has no block; "[20" must not stand in for it.
    const std::string text = "2\n" + Block(1, ExampleSolution, ExampleMask) + Block(20, ExampleSolution, ExampleMask);
    ASSERT_TRUE(StartFrom(text));
    board().StoreNotes(2, 1, "1");
    const Board before = board();

    random.AddInts({1});
    EXPECT_FALSE(game->StartNewGame());
    EXPECT_FALSE(game->Busy);
    EXPECT_EQ(game->LastPuzzle, 1);
    EXPECT_EQ(board().Solution, before.Solution);
    EXPECT_EQ(board().Kind, before.Kind);
    EXPECT_EQ(board().Entry, before.Entry);
    EXPECT_EQ(board().Notes, before.Notes);
}

TEST_F(MalformedTest, BadCountLineSetsUpNothing)
{
    for (const char* count : {"", "abc", "0", "-3", "2x", "2 ", " 2", "+2"}) {
        SCOPED_TRACE(count);
        const PuzzleList list = PuzzleList::FromText(std::string(count) + "\n" +
                                                     Block(1, ExampleSolution, ExampleMask));
        Game game(list, random);
        EXPECT_FALSE(game.StartNewGame());
        EXPECT_FALSE(game.Busy);
        EXPECT_EQ(game.LastPuzzle, -1);
    }
    EXPECT_TRUE(random.intBounds.empty());
}

TEST_F(MalformedTest, CountLineWithALeadingZeroReadsAsItsNumber)
{
    ASSERT_TRUE(StartFrom("02\n" + Block(1, ExampleSolution, ExampleMask) + Block(2, ExampleSolution, ExampleMask), 1));
    EXPECT_EQ(random.intBounds, std::vector<int>{2});
    EXPECT_EQ(game->LastPuzzle, 2);
}

TEST_F(MalformedTest, RowsPastTheEndOfTheListAreEmpty)
{
    ASSERT_TRUE(StartFrom("2\n[2\n[1\n", 1));
    // Line 2 ("[1") serves as the first solution row of puzzle 2; every
    // other row lies past the end of the list.
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            EXPECT_EQ(board().Solution[c][r], c == 2 && r == 1 ? 1 : 0);
            EXPECT_EQ(board().Kind[c][r], ckFree);
            EXPECT_EQ(board().Notes[c][r], "");
        }
}

TEST_F(MalformedTest, SinglePuzzleCollectionPlaysItAgainInsteadOfHanging)
{
    const PuzzleList list = PuzzleList::FromText("1\n" + Block(1, ExampleSolution, ExampleMask));
    Game game(list, random);
    random.AddInts({0, 0});
    random.AddReals({Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep});
    ASSERT_TRUE(game.StartNewGame());
    ASSERT_TRUE(game.StartNewGame());
    EXPECT_EQ(game.LastPuzzle, 1);
    EXPECT_TRUE(random.Exhausted());
}

}  // namespace
}  // namespace trepix
