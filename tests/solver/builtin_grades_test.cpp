// The grades compiled into the game against grading the collection file now,
// and the build step that writes them.
#include "builtin_puzzles.h"
#include "checker.h"
#include "logical_solver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace trepix::tools {
namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BuiltinGradesTest, CompiledGradesEqualGradingTheCollectionFile)
{
    const std::string text = ReadText(TREPIX_PUZZLES_FILE);
    ASSERT_FALSE(text.empty()) << TREPIX_PUZZLES_FILE;
    const Collection collection = ReadCollection(PuzzleList::FromText(text));
    ASSERT_TRUE(collection.faults.empty());
    ASSERT_GE(collection.count, 2);
    ASSERT_EQ(static_cast<int>(collection.puzzles.size()), collection.count);

    const std::vector<int>& grades = BuiltinPuzzleGrades();
    ASSERT_EQ(static_cast<int>(grades.size()), collection.count + 1);
    EXPECT_EQ(grades[0], 0);
    for (const auto& entry : collection.puzzles) {
        SCOPED_TRACE("puzzle " + std::to_string(entry.number));
        const LogicalResult result = SolveLogically(Problem::FromPuzzle(entry.puzzle));
        ASSERT_TRUE(result.solved);
        EXPECT_EQ(grades[entry.number], static_cast<int>(GradeOf(result.hardest)));
    }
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
    std::vector<int> seen(grades.size(), 0);
    std::string counts;
    for (int grade = 1; grade <= BuiltinGradeCount; ++grade) {
        const std::vector<int> numbers = BuiltinPuzzlesOfGrade(grade);
        counts += " " + std::string(GradeName(static_cast<Grade>(grade))) + " " + std::to_string(numbers.size());
        // At least two, so that a game limited to one grade never repeats
        // the puzzle just played.
        EXPECT_GE(numbers.size(), 2u) << GradeName(static_cast<Grade>(grade));
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            ASSERT_GE(numbers[k], 1);
            ASSERT_LT(numbers[k], static_cast<int>(grades.size()));
            EXPECT_EQ(grades[numbers[k]], grade) << "puzzle " << numbers[k];
            if (k > 0) {
                EXPECT_LT(numbers[k - 1], numbers[k]);
            }
            ++seen[numbers[k]];
        }
    }
    for (int number = 1; number < static_cast<int>(seen.size()); ++number)
        EXPECT_EQ(seen[number], 1) << "puzzle " << number;
    for (const int outside : {0, -1, BuiltinGradeCount + 1})
        EXPECT_TRUE(BuiltinPuzzlesOfGrade(outside).empty()) << outside;
    RecordProperty("grades", counts);
    std::cout << "grades of the shipped collection:" << counts << "\n";
}

// The build step refuses a collection it cannot grade completely and then
// writes nothing, so the build stops instead of compiling a wrong table.
struct BrokenCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> breakIt;  // on the collection's lines
    const char* message;                                    // part of what the command says
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> CollectionLines()
{
    const PuzzleList list = PuzzleList::FromText(ReadText(TREPIX_PUZZLES_FILE));
    std::vector<std::string> lines;
    for (int i = 0; i < list.LineCount(); ++i)
        lines.push_back(list.Line(i));
    return lines;
}

int Index(const std::vector<std::string>& lines, const std::string& line)
{
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == line)
            return i;
    return -1;
}

class GradesCommandTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(GradesCommandTest, WritesNothingForACollectionItCannotGrade)
{
    const auto dir = std::filesystem::temp_directory_path();
    const std::string stem = std::string("trepix-grades-test-") + GetParam().name;
    const auto input = dir / (stem + ".txt");
    const auto output = dir / (stem + ".cpp");
    const auto errors = dir / (stem + "-errors.txt");
    std::filesystem::remove(output);
    std::vector<std::string> lines = CollectionLines();
    ASSERT_GT(lines.size(), 40u);
    GetParam().breakIt(lines);
    {
        std::ofstream out(input, std::ios::binary);
        for (const auto& line : lines)
            out << line << "\n";
    }
    const std::string command = std::string("\"") + TREPIX_PUZZLES_TOOL + "\" grades \"" + input.string() +
                                "\" \"" + output.string() + "\" 2>\"" + errors.string() + "\"";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(output));
    const std::string said = ReadText(errors);
    EXPECT_NE(said.find(GetParam().message), std::string::npos) << said;
    std::filesystem::remove(input);
    std::filesystem::remove(errors);
    std::filesystem::remove(output);
}

INSTANTIATE_TEST_SUITE_P(
    Broken, GradesCommandTest,
    ::testing::Values(
        BrokenCase{"MissingHeader",
                   [](std::vector<std::string>& lines) { lines[Index(lines, "[2")] = "[x"; }, "[2"},
        BrokenCase{"NeedsGuessing",
                   [](std::vector<std::string>& lines) {
                       // Puzzle 3 without any given digit: far from one solution.
                       const int header = Index(lines, "[3");
                       for (int r = 10; r <= 18; ++r)
                           for (char& ch : lines[header + r])
                               if (ch == 'w')
                                   ch = '#';
                   },
                   "puzzle 3: cannot be solved without guessing"},
        BrokenCase{"NoCount", [](std::vector<std::string>& lines) { lines[0] = "many"; }, "count"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trepix::tools
