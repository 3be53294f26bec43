// The grades compiled into the game against grading the collection file
// now; tests/tools holds the tests of the build step that writes them.
#include "builtin_puzzles.h"
#include "checker.h"
#include "collection_fixture.h"
#include "logical_solver.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace trepix::solver {
namespace {

using test::ReadText;

TEST(BuiltinGradesTest, CompiledGradesEqualGradingTheCollectionFile)
{
    const std::string text = ReadText(TREPIX_PUZZLES_FILE);
    ASSERT_FALSE(text.empty()) << TREPIX_PUZZLES_FILE;
    const Collection collection = ReadCollection(PuzzleList::FromText(text));
    // A fault or a puzzle missing from the list would make the comparison below incomplete, so the
    // test stops here instead of grading what is left.
    ASSERT_TRUE(collection.faults.empty());
    ASSERT_GE(collection.count, 2);
    ASSERT_EQ(static_cast<int>(collection.puzzles.size()), collection.count);

    const std::vector<int>& grades = BuiltinPuzzleGrades();
    // Grades are indexed by puzzle number, which starts at 1, so ten puzzles need eleven entries.
    // Entry 0 belongs to no puzzle and holds 0, which is no grade.
    ASSERT_EQ(static_cast<int>(grades.size()), collection.count + 1);
    EXPECT_EQ(grades[0], 0);
    for (const auto& entry : collection.puzzles) {
        SCOPED_TRACE("puzzle " + std::to_string(entry.number));
        const LogicalResult result = SolveLogically(entry.puzzle);
        // The hardest step of an unfinished solution would grade only part of the puzzle.
        ASSERT_TRUE(result.solved);
        EXPECT_EQ(grades[entry.number], static_cast<int>(GradeOf(result.hardest)));
    }
    // Compares addresses, not contents: a second call must return the same vector.
    EXPECT_EQ(&grades, &BuiltinPuzzleGrades());  // built once
    // The game's names of the grades are the solver's.
    EXPECT_EQ(GradeGentle, static_cast<int>(Grade::Gentle));
    EXPECT_EQ(GradeModerate, static_cast<int>(Grade::Moderate));
    EXPECT_EQ(GradeTough, static_cast<int>(Grade::Tough));
    EXPECT_EQ(GradeHard, static_cast<int>(Grade::Hard));
    EXPECT_EQ(BuiltinGradeCount, GradeCount);
}

TEST(BuiltinGradesTest, EveryGradeOffersAChoiceAndEveryPuzzleHasOneGrade)
{
    const std::vector<int>& grades = BuiltinPuzzleGrades();
    // Counts per puzzle number how many grades list it; slot 0 stays unused.
    std::vector<int> seen(grades.size(), 0);
    std::string counts;
    for (int grade = 1; grade <= BuiltinGradeCount; ++grade) {
        const std::vector<int> numbers = BuiltinPuzzlesOfGrade(grade);
        counts += " " + std::string(GradeName(static_cast<Grade>(grade))) + " " + std::to_string(numbers.size());
        // At least two, so that a game limited to one grade never repeats
        // the puzzle just played.
        EXPECT_GE(numbers.size(), 2u) << GradeName(static_cast<Grade>(grade));
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            // Asserted, not expected, because the number indexes both grades and seen below.
            ASSERT_GE(numbers[k], 1);
            ASSERT_LT(numbers[k], static_cast<int>(grades.size()));
            EXPECT_EQ(grades[numbers[k]], grade) << "puzzle " << numbers[k];
            if (k > 0) {
                // Strictly ascending, which also rules out a number listed twice within one grade.
                EXPECT_LT(numbers[k - 1], numbers[k]);
            }
            ++seen[numbers[k]];
        }
    }
    // 0 means that no grade lists the puzzle, 2 or more that several do.
    for (int number = 1; number < static_cast<int>(seen.size()); ++number)
        EXPECT_EQ(seen[number], 1) << "puzzle " << number;
    // Grades just outside 1..BuiltinGradeCount give an empty list.
    for (const int outside : {0, -1, BuiltinGradeCount + 1})
        EXPECT_TRUE(BuiltinPuzzlesOfGrade(outside).empty()) << outside;
    RecordProperty("grades", counts);
    std::cout << "grades of the shipped collection:" << counts << "\n";
}

}  // namespace
}  // namespace trepix::solver
