// New games on the shipped collection limited to the puzzles of one grade.
#include "builtin_puzzles.h"
#include "game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace trepix {
namespace {

// The parameter is the grade, so each grade runs as a test of its own.
class GradeLimitedGameTest : public ::testing::TestWithParam<int> {};

TEST_P(GradeLimitedGameTest, TwoHundredGamesPlayOnlyThatGradeAndNeverTheSamePuzzleTwiceInARow)
{
    const int grade = GetParam();
    const std::vector<int> numbers = BuiltinPuzzlesOfGrade(grade);
    // With a single puzzle, two games in a row could not differ.
    ASSERT_GE(numbers.size(), 2u);
    // The fixed seed makes the 200 draws repeatable, which the last check relies on, and adding
    // the grade gives each run its own sequence.
    StdRandomSource random(0x7e9a + static_cast<std::uint64_t>(grade));
    Game game(BuiltinPuzzleList(), random);
    game.SetAllowedPuzzles(numbers);
    const std::vector<int>& grades = BuiltinPuzzleGrades();
    std::set<int> played;
    for (int k = 0; k < 200; ++k) {
        // Read before StartNewGame, which replaces it with the new number.
        const int before = game.LastPuzzle;
        ASSERT_TRUE(game.StartNewGame()) << "game " << k;
        const int number = game.LastPuzzle;
        ASSERT_GE(number, 1);
        // The grades are indexed by puzzle number from 1, so the range is checked before the
        // lookup.
        ASSERT_LT(number, static_cast<int>(grades.size()));
        ASSERT_EQ(grades[number], grade) << "puzzle " << number << ", game " << k;
        ASSERT_NE(number, before) << "game " << k;
        played.insert(number);
    }
    // With this seed every puzzle of the grade comes up.
    EXPECT_EQ(played, std::set<int>(numbers.begin(), numbers.end()));
}

INSTANTIATE_TEST_SUITE_P(Grades, GradeLimitedGameTest,
                         ::testing::Values(GradeGentle, GradeModerate, GradeTough, GradeHard),
                         [](const auto& info) { return "Grade" + std::to_string(info.param); });

}  // namespace
}  // namespace trepix
