// The school's shipped positions: each one's claim checked again (its form
// is the step finder's first, no easier form finds anything, the step agrees
// with the solution), in every disguise, and the check shown to catch a
// position planted with an easier first step.
#include "builtin_puzzles.h"
#include "builtin_school.h"
#include "madepuzzle.h"
#include "puzzlecode.h"
#include "schoolpositions.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace trepix::solver {
namespace {

const SchoolBook& ShippedBook()
{
    static const SchoolBook book = ReadSchoolBook({BuiltinSchoolLines, static_cast<std::size_t>(BuiltinSchoolLineCount)});
    return book;
}

const SchoolLesson& LessonOf(StepForm form)
{
    for (const SchoolLesson& lesson : ShippedBook().lessons)
        if (lesson.form == form)
            return lesson;
    throw std::logic_error("no lesson");
}

TEST(SchoolPositionsTest, EveryShippedLineIsReadAndEveryLessonHasTenPositions)
{
    const SchoolBook& book = ShippedBook();
    EXPECT_TRUE(book.faults.empty()) << book.faults.front();
    ASSERT_EQ(book.lessons.size(), LessonForms.size());
    for (const SchoolLesson& lesson : book.lessons)
        EXPECT_GE(lesson.positions.size(), 10u) << FormKey(lesson.form);
}

TEST(SchoolPositionsTest, EveryShippedPositionHoldsItsClaimInEveryDisguise)
{
    const std::vector<std::string> faults = SchoolBookFaults(ShippedBook());
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// A careful player's pencil marks: no digit the cell's row or column holds,
// unless they leave the cell one digit (then it keeps all nine).
TEST(SchoolPositionsTest, ShippedPencilMarksHaveEveryPlainEliminationDone)
{
    for (const SchoolLesson& lesson : ShippedBook().lessons)
        for (const SchoolPosition& position : lesson.positions) {
            const Board& board = position.board;
            for (const auto [col, row] : AllCells) {
                const std::string& notes = board.Notes[col][row];
                if (!board.IsOpen(col, row) || board.Entry[col][row] != 0)
                    continue;
                std::set<char> held;
                for (int k = 1; k <= BoardSide; ++k)
                    for (const auto [c, r] : {Cell{k, row}, Cell{col, k}}) {
                        const bool shows = board.Kind[c][r] != ckFree || board.Entry[c][r] != 0;
                        if (shows && board.Solution[c][r] != 0)
                            held.insert(static_cast<char>('0' + board.Solution[c][r]));
                    }
                if (held.size() == 8 && notes == AllCandidates)
                    continue;
                for (const char digit : notes)
                    EXPECT_EQ(held.count(digit), 0u)
                        << FormKey(lesson.form) << " " << PositionLine(position) << " cell " << col << "," << row;
            }
        }
}

TEST(SchoolPositionsTest, ShippedPositionsDifferUnderEveryDisguise)
{
    std::set<std::string> keys;
    for (const SchoolLesson& lesson : ShippedBook().lessons)
        for (const SchoolPosition& position : lesson.positions)
            EXPECT_TRUE(keys.insert(CanonicalPositionKey(position)).second) << PositionLine(position);
}

// Every whole puzzle is a code the game reads, of the collection or made.
TEST(SchoolPositionsTest, WholePuzzlesAreCodesTheGameReads)
{
    const int count = BuiltinPuzzleList().LineCount() > 0 ? std::stoi(std::string(BuiltinPuzzleList().Line(0))) : 0;
    for (const SchoolLesson& lesson : ShippedBook().lessons)
        for (const std::string& code : lesson.wholes) {
            const CodeReading reading = ReadPuzzleCode(code, count);
            ASSERT_TRUE(reading.ref.has_value()) << code;
            EXPECT_FALSE(reading.ref->IsEntered()) << code;
        }
}

// A shipped position altered as a wrong position would be: the check says
// what is wrong with it.
struct Planted {
    const char* name;
    StepForm from;                          // the lesson whose first position is altered
    void (*alter)(SchoolPosition& position);
    const char* fault;                      // what the check says, in part
};

void AllCandidatesBack(SchoolPosition& position)
{
    for (const auto [col, row] : AllCells)
        if (position.board.IsOpen(col, row) && position.board.Entry[col][row] == 0)
            position.board.Notes[col][row] = AllCandidates;
}

void CalledHarder(SchoolPosition& position) { position.form = StepForm::HiddenSet; }

void CalledEasier(SchoolPosition& position) { position.form = StepForm::OnlyPlace; }

void SolutionStruck(SchoolPosition& position)
{
    for (const auto [col, row] : AllCells)
        if (position.board.IsOpen(col, row) && position.board.Notes[col][row].size() >= 3) {
            std::string& notes = position.board.Notes[col][row];
            std::erase(notes, static_cast<char>('0' + position.board.Solution[col][row]));
            return;
        }
}

class PlantedPositionTest : public testing::TestWithParam<Planted> {};

TEST_P(PlantedPositionTest, TheCheckFindsIt)
{
    const Planted& planted = GetParam();
    SchoolPosition position = LessonOf(planted.from).positions.front();
    ASSERT_EQ(PositionFault(position), "");
    planted.alter(position);
    EXPECT_NE(PositionFault(position).find(planted.fault), std::string::npos) << PositionFault(position);

    // Among the shipped lines the planted one is the one fault.
    std::vector<std::string> lines;
    for (int k = 0; k < BuiltinSchoolLineCount; ++k)
        lines.emplace_back(BuiltinSchoolLines[k]);
    lines.push_back(PositionLine(position));
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    SchoolBook book = ReadSchoolBook(views);
    // Only the lesson the planted line went to, to keep the test short.
    std::erase_if(book.lessons, [&](const SchoolLesson& lesson) { return lesson.form != position.form; });
    const std::vector<std::string> faults = SchoolBookFaults(book);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find(std::to_string(book.lessons.front().positions.size())), std::string::npos)
        << faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Planted, PlantedPositionTest,
    testing::Values(
        // The marks of a fresh board: the range of a run is the first step.
        Planted{"AllCandidatesBack", StepForm::Required, AllCandidatesBack, "an easier form finds something"},
        // A position of an easy form shipped as a harder lesson's.
        Planted{"CalledHarder", StepForm::RunRanges, CalledHarder, "an easier form finds something"},
        // A position of a hard form shipped as an easier lesson's.
        Planted{"CalledEasier", StepForm::LineFilling, CalledEasier, "the first step is line-filling"},
        // Pencil marks that lack a cell's digit.
        Planted{"SolutionStruck", StepForm::NakedSet, SolutionStruck, "mistake"}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trepix::solver
