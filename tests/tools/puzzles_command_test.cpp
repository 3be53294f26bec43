// The command trepix-puzzles as the build runs it: its exit status, what it
// writes to the error stream, and that a failed step leaves no output.
#include "collection_fixture.h"
#include "puzzlelist.h"
#include "schoolpositions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace trepix {
namespace {

using solver::test::Join;
using solver::test::ReadText;
using solver::test::Set;
using solver::test::SolutionRowLine;
using solver::test::SoundCollection;

// Runs the command with `arguments`; `errors` gets what it wrote to the
// error stream.
int RunTool(const std::string& arguments, std::string& errors)
{
    const auto errorFile = std::filesystem::temp_directory_path() / "trepix-puzzles-test-errors.txt";
    const std::string command =
        std::string("\"") + TREPIX_PUZZLES_TOOL + "\" " + arguments + " 2>\"" + errorFile.string() + "\"";
    const int status = std::system(command.c_str());
    errors = ReadText(errorFile);
    std::filesystem::remove(errorFile);
    return status;
}

TEST(CheckCommandTest, ExitsNonZeroAndNamesTheLine)
{
    const auto file = std::filesystem::temp_directory_path() / "trepix-puzzles-test-fixture.txt";
    auto lines = SoundCollection();
    {
        std::ofstream out(file, std::ios::binary);
        out << Join(lines);
    }
    std::string errors;
    EXPECT_EQ(RunTool("check \"" + file.string() + "\"", errors), 0);
    EXPECT_EQ(errors, "");

    Set(lines, SolutionRowLine(10, 9), "023007690");
    {
        std::ofstream out(file, std::ios::binary);
        out << Join(lines);
    }
    EXPECT_NE(RunTool("check \"" + file.string() + "\"", errors), 0);
    EXPECT_NE(errors.find(file.string() + ":" + std::to_string(SolutionRowLine(10, 9)) + ": puzzle 10: the run in row 9"),
              std::string::npos)
        << errors;
    std::filesystem::remove(file);

    EXPECT_NE(RunTool("check \"" + file.string() + "\"", errors), 0);
    EXPECT_NE(errors.find("cannot read"), std::string::npos) << errors;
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
}  // namespace trepix

namespace trepix {
namespace {

// "school" on the shipped collection, a few positions per lesson: every line
// it writes is a position or a whole puzzle, every position holds its claim
// in every disguise, and the report names each lesson with its count.
TEST(SchoolCommandTest, WritesPositionsThatHoldTheirClaim)
{
    const auto output = std::filesystem::temp_directory_path() / "trepix-puzzles-test-school.txt";
    std::string errors;
    ASSERT_EQ(RunTool(std::string("school \"") + TREPIX_PUZZLES_FILE + "\" \"" + output.string() + "\" --per-lesson 3",
                      errors),
              0)
        << errors;
    const std::string text = ReadText(output);
    std::filesystem::remove(output);
    const PuzzleList list = PuzzleList::FromText(text);
    std::vector<std::string_view> lines;
    for (int k = 0; k < list.LineCount(); ++k)
        lines.push_back(list.Line(k));
    const solver::SchoolBook book = solver::ReadSchoolBook(lines);
    EXPECT_TRUE(book.faults.empty()) << book.faults.front();
    for (const solver::SchoolLesson& lesson : book.lessons) {
        EXPECT_EQ(lesson.positions.size(), 3u) << solver::FormKey(lesson.form);
        EXPECT_NE(errors.find(std::string(solver::FormKey(lesson.form)) + ": 3 positions"), std::string::npos) << errors;
    }
    for (const std::string& fault : solver::SchoolBookFaults(book))
        ADD_FAILURE() << fault;

    EXPECT_NE(RunTool("school \"" + output.string() + ".missing\" \"" + output.string() + "\"", errors), 0);
    EXPECT_NE(errors.find("cannot read"), std::string::npos) << errors;
}

}  // namespace
}  // namespace trepix
