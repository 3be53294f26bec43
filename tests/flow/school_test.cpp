// The puzzle school without a window: its lessons and their states, the
// verdicts of "Prüfen", "Zeigen", which answers count and passing, the
// order of the positions, the whole puzzles and the progress kept.
#include "builtin_puzzles.h"
#include "builtin_school.h"
#include "fake_time.h"
#include "gamecontroller.h"
#include "school.h"
#include "schoolfile.h"
#include "schoolpositions.h"
#include "scripted_random.h"
#include "stepsentence.h"
#include "wording.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace trepix {
namespace {

std::span<const std::string_view> ShippedLines()
{
    return {BuiltinSchoolLines, static_cast<std::size_t>(BuiltinSchoolLineCount)};
}

int LessonOf(const School& school, std::string_view key)
{
    for (int lesson = 0; lesson < school.LessonCount(); ++lesson)
        if (school.Key(lesson) == key)
            return lesson;
    return -1;
}

// Enters on the practice board, cell by cell, what the board `to` shows.
void EnterAll(School& school, const Board& to)
{
    for (const auto [col, row] : AllCells)
        if (school.Practice().Notes[col][row] != to.Notes[col][row])
            school.CommitEntry(col, row, to.Notes[col][row]);
}

// The practice board with the step made, as the tip's last level makes it.
Board StepMade(const School& school)
{
    Board made = school.PracticeStart();
    ApplyTipStep(made, school.PracticeTip().levels.back());
    return made;
}

// The first concluded cell of the step, and a digit of its solution.
TipCell FirstConcluded(const School& school) { return school.PracticeTip().levels.back().concluded.front(); }

class SchoolTest : public testing::Test {
protected:
    test::ScriptedRandom random;
    School school{ShippedLines(), random.generateInts(7)};
};

TEST_F(SchoolTest, LessonsGoFromTheEasiestFormToTheHardestAndStartNotBegun)
{
    const std::vector<std::string_view> keys = {"last-digit", "only-place", "run-ranges", "required",
                                                "naked-set",  "hidden-set", "run-filling", "line-filling"};
    ASSERT_EQ(school.LessonCount(), static_cast<int>(keys.size()));
    std::set<QString> titles;
    for (int lesson = 0; lesson < school.LessonCount(); ++lesson) {
        EXPECT_EQ(school.Key(lesson), keys[lesson]);
        EXPECT_EQ(school.State(lesson), LessonState::NotBegun);
        EXPECT_EQ(school.StateText(lesson), "nicht begonnen");
        EXPECT_GE(school.PositionCount(lesson), 10);
        EXPECT_TRUE(titles.insert(school.Title(lesson)).second);
        // Two or three sentences.
        const auto sentences = school.Idea(lesson).count(QLatin1Char('.'));
        EXPECT_TRUE(sentences == 2 || sentences == 3) << school.Idea(lesson).toStdString();
    }
}

// The worked example has the tip's three levels, and the step made changes
// the board as the last level says.
TEST_F(SchoolTest, TheExampleWalksThreeLevelsAndTheStepMade)
{
    for (int lesson = 0; lesson < school.LessonCount(); ++lesson) {
        const BoardTip& tip = school.ExampleTip(lesson);
        ASSERT_EQ(tip.kind, TipKind::Step);
        ASSERT_EQ(tip.LevelCount(), 3);
        EXPECT_TRUE(tip.levels[1].concluded.empty());
        EXPECT_FALSE(tip.levels[2].concluded.empty());
        const Board made = school.ExampleMade(lesson);
        EXPECT_NE(made, school.ExampleBoard(lesson));
        for (const TipCell& cell : tip.levels[2].concluded)
            if (cell.value != 0) {
                EXPECT_EQ(made.Entry[cell.col][cell.row], cell.value);
            }
    }
}

// Right, partly right and wrong, on a position of every lesson, with the
// words the player reads.
TEST_F(SchoolTest, CheckSaysRightPartlyRightOrWrongWithItsReason)
{
    for (int lesson = 0; lesson < school.LessonCount(); ++lesson) {
        SCOPED_TRACE(std::string(school.Key(lesson)));
        school.Open(lesson);
        const std::string sentence = solver::StepSentence(solver::FindStep(school.PracticeStart()));

        // Nothing done: what is missing, as the tip's level 2 says it.
        SchoolVerdict verdict = school.Check();
        EXPECT_EQ(verdict.kind, SchoolVerdict::PartlyRight);
        EXPECT_EQ(verdict.text.toStdString(),
                  "Teilweise richtig. Es fehlt noch etwas. " + school.PracticeTip().levels[1].sentence);
        EXPECT_FALSE(verdict.counted);

        // A wrong digit in a concluded cell: wrong, with the place and the step's sentence.
        const TipCell cell = FirstConcluded(school);
        const int wrongDigit = school.PracticeStart().Solution[cell.col][cell.row] % 9 + 1;
        school.CommitEntry(cell.col, cell.row, std::to_string(wrongDigit));
        verdict = school.Check();
        EXPECT_EQ(verdict.kind, SchoolVerdict::Wrong);
        EXPECT_TRUE(verdict.text.startsWith(QStringLiteral("Falsch. Die %1 in ").arg(wrongDigit)))
            << verdict.text.toStdString();
        EXPECT_TRUE(verdict.text.contains(QString::fromStdString(wording::CellPlace(Cell{cell.col, cell.row}))));
        EXPECT_TRUE(verdict.text.endsWith(QString::fromStdString(sentence))) << verdict.text.toStdString();
        ASSERT_EQ(verdict.wrong.size(), 1u);
        EXPECT_EQ(verdict.wrong.front(), (Cell{cell.col, cell.row}));

        // The step made: right.
        school.Restart();
        EnterAll(school, StepMade(school));
        verdict = school.Check();
        EXPECT_EQ(verdict.kind, SchoolVerdict::Right);
        EXPECT_EQ(verdict.text.toStdString(), "Richtig! " + sentence);
        EXPECT_FALSE(verdict.counted);  // not at the first check
    }
}

// A step that strikes from several cells is partly right with only some.
TEST_F(SchoolTest, HalfAStepIsPartlyRight)
{
    const int lesson = LessonOf(school, "run-ranges");
    school.Open(lesson);
    for (int tries = 0; school.PracticeTip().levels.back().concluded.size() < 2 && tries < 100; ++tries)
        school.Next();
    const auto concluded = school.PracticeTip().levels.back().concluded;
    ASSERT_GE(concluded.size(), 2u);
    TipLevel half = school.PracticeTip().levels.back();
    half.concluded.resize(1);
    Board made = school.PracticeStart();
    ApplyTipStep(made, half);
    EnterAll(school, made);
    EXPECT_EQ(school.Check().kind, SchoolVerdict::PartlyRight);
    EnterAll(school, StepMade(school));
    EXPECT_EQ(school.Check().kind, SchoolVerdict::Right);
}

// A position counts when it is right at the first check without "Zeigen";
// five that count one after another pass the lesson.
TEST_F(SchoolTest, FiveRightInARowPassAndOnlyFirstChecksWithoutShowingCount)
{
    const int lesson = LessonOf(school, "naked-set");
    school.Open(lesson);
    const auto answerRight = [&] {
        EnterAll(school, StepMade(school));
        const SchoolVerdict verdict = school.Check();
        school.Next();
        return verdict;
    };
    EXPECT_TRUE(answerRight().counted);
    EXPECT_TRUE(answerRight().counted);
    EXPECT_EQ(school.State(lesson), LessonState::Begun);
    EXPECT_EQ(school.StateText(lesson),
              QStringLiteral("begonnen, 2 von %1 richtig").arg(school.PositionCount(lesson)));

    // Shown first: right afterwards, but it does not count and the row starts again.
    school.Show();
    EXPECT_FALSE(answerRight().counted);
    // Partly right at the first check: the right one after it does not count.
    EXPECT_EQ(school.Check().kind, SchoolVerdict::PartlyRight);
    EXPECT_FALSE(answerRight().counted);
    EXPECT_EQ(school.RightCount(lesson), 2);

    for (int k = 0; k < 4; ++k) {
        const SchoolVerdict verdict = answerRight();
        EXPECT_TRUE(verdict.counted);
        EXPECT_FALSE(verdict.passedNow);
    }
    EXPECT_EQ(school.State(lesson), LessonState::Begun);
    const SchoolVerdict fifth = answerRight();
    EXPECT_TRUE(fifth.passedNow);
    EXPECT_TRUE(fifth.text.endsWith(QStringLiteral("die Lektion ist bestanden!")));
    EXPECT_EQ(school.State(lesson), LessonState::Passed);
    EXPECT_EQ(school.StateText(lesson), "bestanden");
    // Other lessons are untouched and open to start anywhere.
    EXPECT_EQ(school.State(LessonOf(school, "last-digit")), LessonState::NotBegun);
}

TEST_F(SchoolTest, ShowWalksTheTipsLevelsAndStaysAtTheLast)
{
    school.Open(LessonOf(school, "hidden-set"));
    const BoardTip tip = school.PracticeTip();
    ASSERT_EQ(tip.LevelCount(), 3);
    for (const int level : {1, 2, 3, 3}) {
        EXPECT_EQ(school.Show(), tip.levels[level - 1]);
        EXPECT_EQ(school.ShownLevel(), level);
    }
}

// The order is drawn anew at every opening, each position once before any
// comes again, each in a disguise drawn.
TEST(SchoolOrderTest, PositionsComeInADrawnOrderEachOnceBeforeAnyAgain)
{
    test::ScriptedRandom random;
    random.generateInts(11);
    School school(ShippedLines(), random);
    const int lesson = 2;
    const int count = school.PositionCount(lesson);
    const auto round = [&] {
        school.Open(lesson);
        std::vector<int> numbers;
        for (int k = 0; k < count; ++k) {
            numbers.push_back(school.PositionNumber());
            school.Next();
        }
        return numbers;
    };
    const std::vector<int> first = round();
    const std::vector<int> second = round();
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), static_cast<std::size_t>(count));
    EXPECT_NE(first, second);

    // Scripted: the shuffle draws first (count - 1 swaps), then one disguise per position.
    test::ScriptedRandom scripted;
    School fixed(ShippedLines(), scripted);
    for (int k = count - 1; k > 0; --k)
        scripted.ints.push_back(k);  // every position stays where it is
    for (int k = 0; k < count; ++k)
        scripted.ints.push_back(k == 0 ? 0 : DisguiseCount - 1);
    fixed.Open(lesson);
    EXPECT_EQ(fixed.PositionNumber(), 1);
    EXPECT_EQ(fixed.PracticeStart(), fixed.ExampleBoard(lesson));
    fixed.Next();
    EXPECT_EQ(fixed.PositionNumber(), 2);
    EXPECT_TRUE(scripted.faults.empty());
}

TEST(SchoolWholePuzzleTest, AWholePuzzleOfTheLessonOrTheNextThatHasOne)
{
    test::ScriptedRandom random;
    random.generateInts(3);
    School school(ShippedLines(), random);
    const int puzzles = std::stoi(std::string(BuiltinPuzzleList().Line(0)));
    for (int lesson = 0; lesson < school.LessonCount(); ++lesson) {
        const std::optional<PuzzleRef> ref = school.WholePuzzle(lesson, puzzles);
        ASSERT_TRUE(ref.has_value()) << lesson;
        EXPECT_FALSE(ref->IsEntered());
    }
}

// Progress: kept in memory without a file; with one, written at every change
// and read by the next school, merged with what was done before.
TEST(SchoolProgressTest, KeptInMemoryWithoutAFileAndWrittenAndReadWithOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString store = dir.filePath(QStringLiteral("trepix.json"));
    test::ScriptedRandom random;
    random.generateInts(5);
    {
        School school(ShippedLines(), random);
        school.Open(0);
        EnterAll(school, StepMade(school));
        ASSERT_TRUE(school.Check().counted);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);  // nothing written

        // Saving turned on: what was done goes into the file.
        EXPECT_EQ(school.UseFile(std::make_unique<SchoolFile>(store)), QString());
        ASSERT_TRUE(QFile::exists(store + QStringLiteral(".school")));
        school.Next();
        school.Show();
        school.Check();
    }
    School again(ShippedLines(), random);
    EXPECT_EQ(again.UseFile(std::make_unique<SchoolFile>(store)), QString());
    EXPECT_EQ(again.State(0), LessonState::Begun);
    EXPECT_EQ(again.RightCount(0), 1);
    EXPECT_EQ(again.Streak(0), 0);
    EXPECT_FALSE(QFile::exists(store));  // the main file is not the school's business
}

}  // namespace
}  // namespace trepix

namespace trepix {
namespace {

// "Ganzes Rätsel": a whole puzzle of the lesson's, in a disguise drawn,
// becomes the game on the board through the controller.
TEST(SchoolWholePuzzleTest, AWholePuzzleOfTheCollectionIsPlayedInADisguiseDrawn)
{
    // A lesson whose whole puzzles include one of the collection, and where.
    const solver::SchoolBook book = solver::ReadSchoolBook(ShippedLines());
    const int count = std::stoi(std::string(BuiltinPuzzleList().Line(0)));
    int lesson = -1;
    int index = -1;
    std::optional<PuzzleRef> wanted;
    for (int k = 0; k < static_cast<int>(book.lessons.size()) && !wanted; ++k)
        for (int w = 0; w < static_cast<int>(book.lessons[k].wholes.size()) && !wanted; ++w)
            if (const auto ref = ReadPuzzleCode(book.lessons[k].wholes[w], count).ref;
                ref && ref->kind == PuzzleRef::Kind::Collection) {
                lesson = k;
                index = w;
                wanted = ref;
            }
    ASSERT_TRUE(wanted.has_value());
    wanted->variants = 5;

    test::ScriptedRandom random;
    random.generateInts(9).unscriptedReal(0.5);
    test::FakeTime time;
    GameController controller(BuiltinPuzzleList(), random, time);
    controller.SetSchoolLines(ShippedLines());
    controller.StartFirstGame();
    random.ints = {index, 5};  // which whole puzzle, its disguise
    EXPECT_NE(controller.PlayWholePuzzle(lesson), NoChange);
    EXPECT_EQ(controller.CurrentCode().toStdString(), PuzzleCode(*wanted));
}

}  // namespace
}  // namespace trepix
