#include "exact_solver.h"
#include "game.h"
#include "logical_solver.h"
#include "madepuzzle.h"
#include "puzzlecode.h"
#include "rng.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

namespace trepix::solver {
namespace {

// The first version of the generator, frozen: each code with the exact
// puzzle it gives (9 solution rows, 9 mask rows). A code passed on must
// give this board in every later Trepix; a new generator is a new version.
TEST(MadePuzzle, FrozenCodesGiveTheirPuzzles)
{
    std::ifstream table(TREPIX_MADE_PUZZLES_V1);
    ASSERT_TRUE(table) << TREPIX_MADE_PUZZLES_V1;
    int checked = 0;
    for (std::string code; std::getline(table, code);) {
        std::vector<std::string> rows(2 * Side);
        for (std::string& row : rows)
            ASSERT_TRUE(std::getline(table, row)) << code;
        const CodeReading reading = ReadPuzzleCode(code, 88);
        ASSERT_TRUE(reading.ref) << code;
        const auto made = MakePuzzle(*reading.ref);
        ASSERT_TRUE(made) << code;
        EXPECT_EQ(BlockRows(*made), rows) << code;
        ++checked;
    }
    EXPECT_EQ(checked, GradeCount);  // one code of every grade
}

// Puzzles made as the game makes them, from seeds drawn one after the
// other: each has exactly one solution, is solved by reasoning alone, needs
// exactly the grade asked for, and differs from the one before.
TEST(MadePuzzle, MadePuzzlesAreUniqueLogicalAndOfTheirGrade)
{
    constexpr int PerGrade = 200;
    Rng seeds(20261215);
    for (int grade = 1; grade <= GradeCount; ++grade) {
        std::string previous;
        for (int i = 0; i < PerGrade; ++i) {
            const PuzzleRef ref = PuzzleRef::Made(NewestMadeVersion, grade, static_cast<std::uint32_t>(seeds.Next()));
            const auto made = MakePuzzle(ref);
            ASSERT_TRUE(made) << PuzzleCode(ref);
            const Puzzle problem = *made;
            EXPECT_EQ(CountSolutions(problem, 2), 1) << PuzzleCode(ref);
            const LogicalResult solved = SolveLogically(problem);
            EXPECT_TRUE(solved.solved) << PuzzleCode(ref);
            EXPECT_EQ(static_cast<int>(GradeOf(solved.hardest)), grade) << PuzzleCode(ref);
            const std::string key = CanonicalKey(*made);
            EXPECT_NE(key, previous) << PuzzleCode(ref);
            previous = key;
        }
    }
}

TEST(MadePuzzle, WhatNamesNoMadePuzzleGivesNone)
{
    std::atomic<bool> cancelled{true};
    EXPECT_FALSE(MakePuzzle(PuzzleRef::Made(1, GradeGentle, 5), &cancelled));
    EXPECT_FALSE(MakePuzzle(PuzzleRef::Made(NewestMadeVersion + 1, GradeGentle, 5)));
    EXPECT_FALSE(MakePuzzle(PuzzleRef::Made(1, 0, 5)));
    EXPECT_FALSE(MakePuzzle(PuzzleRef::Collection(1, 0)));
}

// A made puzzle as the game lays it out: the same board the collection's
// format gives, solution and mask alike.
TEST(MadePuzzle, TheGameLaysOutAMadePuzzleAsMade)
{
    const auto made = MakePuzzle(PuzzleRef::Made(1, GradeModerate, 77));
    ASSERT_TRUE(made);
    const PuzzleList empty;
    struct NoRandom final : RandomSource {
        int UniformInt(int) override { return 0; }
        double UniformReal() override { return 0.0; }
    } random;
    Game game(empty, random);
    ASSERT_TRUE(game.SetUpPuzzle(*made));
    EXPECT_EQ(game.LastPuzzle, 0);
    for (int cell = 0; cell < CellCount; ++cell) {
        const auto [col, row] = Cell::OfIndex(cell);
        EXPECT_EQ(game.board.Solution[col][row], made->solution[cell]);
        const CellKind kind = made->shown[cell] == 0 ? ckFree : made->IsBlack(cell) ? ckBlackClue : ckGiven;
        EXPECT_EQ(game.board.Kind[col][row], kind) << cell;
        EXPECT_EQ(game.board.IsOpen(col, row), kind == ckFree && made->solution[cell] != 0) << cell;
    }
}

}  // namespace
}  // namespace trepix::solver
