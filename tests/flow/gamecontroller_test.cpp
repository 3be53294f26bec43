// The game's flow without a window: new games, a kept game resumed, a solve
// recorded once, saving turned on and off, the saved data read ahead in
// every order against the commands that need it, and an entered puzzle kept
// and resumed.
#include "builtin_school.h"
#include "school.h"
#include "schoolfile.h"
#include "board_fill.h"
#include "enteredpuzzle.h"
#include "example_puzzle.h"
#include "fake_time.h"
#include "gamecontroller.h"
#include "grades.h"
#include "gtest_random.h"
#include "madepuzzle.h"
#include "savekeeper.h"
#include "verdict.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace trepix {
namespace {

using test::FakeTime;
using test::FillSolutionExcept;
using test::GTestRandom;

constexpr double Minute = 1.0 / 1440.0;
const QDateTime SolveDay(QDate(2026, 5, 4), QTime(20, 15));
// Long enough for a made puzzle on a loaded machine; a wait ends as soon as
// what it waits for arrives.
constexpr int Patience = 60'000;

// Runs the jobs it is handed only when the test says so.
struct HeldJobs {
    std::vector<std::function<void()>> jobs;
    ReadRunner Runner()
    {
        return [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    void RunAll()
    {
        for (auto& job : std::exchange(jobs, {}))
            job();
    }
};

// Two copies of the example puzzle (1 "mittel", 2 "schwer") and a store
// file in a fresh folder.
class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest()
        : list(PuzzleList::FromText("2\n" + test::Block(1, test::ExampleSolution, test::ExampleMask) +
                                    test::Block(2, test::ExampleSolution, test::ExampleMask) + "[\n"))
    {
        random.generateInts(3).unscriptedReal(0.99);
        time.now = 0.25;
    }

    std::unique_ptr<GameController> Make(ReadRunner runner = {})
    {
        auto made = std::make_unique<GameController>(list, random, time);
        made->SetPuzzleGrades({0, GradeModerate, GradeTough});
        made->SetStoreFile(Path(), [] { return SolveDay; }, std::move(runner));
        return made;
    }
    QString Path() const { return dir.path() + QStringLiteral("/Trepix/trepix.json"); }
    static GameController::OffChoice Never()
    {
        ADD_FAILURE() << "asked how to turn saving off";
        return GameController::OffChoice::Cancel;
    }
    // Saving turned on in a controller of its own, with a game of puzzle 2
    // kept, one cell written, and a game solved before.
    void KeepAGame(int difficulty = GradeTough)
    {
        auto first = Make();
        first->SetSaving(true, Never);
        ASSERT_TRUE(first->Saving());
        Solve(*first);
        random.ints = {1};
        ASSERT_NE(first->NewGame(), NoChange);
        const auto [col, row] = test::OpenCell(first->session().board());
        ASSERT_NE(first->CommitEntry(col, row, QStringLiteral("7")), NoChange);
        keptCell = {col, row};
        // From the next game on.
        first->SetDifficulty(difficulty);
        time.Advance(3 * Minute);
        first->KeepWithTime();
    }
    // Plays a new game to its end; the solve, once.
    std::optional<SolveRecord> Solve(GameController& controller)
    {
        random.ints = {0};
        EXPECT_NE(controller.NewGame(), NoChange);
        const auto last = test::OpenCell(controller.session().board());
        FillSolutionExcept(controller.game().board, {last});
        time.Advance(2 * Minute);
        controller.CommitEntry(last.first, last.second,
                               QString::number(controller.session().board().Solution[last.first][last.second]));
        return controller.CompletionTest();
    }

    QTemporaryDir dir;
    PuzzleList list;
    GTestRandom random;
    FakeTime time;
    std::pair<int, int> keptCell;
};

TEST_F(GameControllerTest, WithoutSavingANewGameIsDrawnAndNothingIsWritten)
{
    auto controller = Make();
    random.ints = {1};
    const FirstGame first = controller->StartFirstGame();
    EXPECT_FALSE(first.resumed);
    EXPECT_TRUE(first.changes & PuzzleChanged);
    EXPECT_EQ(controller->game().LastPuzzle, 2);
    EXPECT_TRUE(controller->session().ClockRunning());
    controller->Keep();
    controller->KeepWithTime();
    EXPECT_FALSE(controller->Saving());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(Path()).absolutePath()));
}

TEST_F(GameControllerTest, TheKeptGameIsResumedWithItsEntriesClockAndChoices)
{
    KeepAGame();
    auto controller = Make();
    const FirstGame first = controller->StartFirstGame();
    ASSERT_TRUE(first.resumed);
    EXPECT_EQ(first.changes, NoChange);
    EXPECT_EQ(controller->game().LastPuzzle, 2);
    EXPECT_EQ(controller->session().board().Notes[keptCell.first][keptCell.second], "7");
    EXPECT_EQ(controller->session().ClockText(), "00:03:00");
    EXPECT_EQ(controller->session().Difficulty(), GradeTough);
}

TEST_F(GameControllerTest, ASolveIsRecordedOnceAndTheGameIsNotKept)
{
    auto controller = Make();
    controller->SetSaving(true, Never);
    const auto solved = Solve(*controller);
    ASSERT_TRUE(solved);
    EXPECT_EQ(solved->puzzle, 1);
    EXPECT_FALSE(controller->CompletionTest());
    controller->Keep();
    ASSERT_EQ(controller->SolvedGames().size(), 1u);
    EXPECT_EQ(controller->SolvedGames()[0].milliseconds, 2 * 60'000);
    EXPECT_FALSE(controller->SavedData().game);

    auto again = Make();
    EXPECT_EQ(again->SolvedGames().size(), 1u);
    EXPECT_FALSE(again->StartFirstGame().resumed);
}

TEST_F(GameControllerTest, SavingTurnedOnAndOff)
{
    struct Case {
        GameController::OffChoice choice;
        bool savingAfter;
        bool fileAfter;
    };
    const Case cases[] = {
        {GameController::OffChoice::Cancel, true, true},
        {GameController::OffChoice::Delete, false, false},
        {GameController::OffChoice::PutAside, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        auto controller = Make();
        QSignalSpy changed(controller.get(), &GameController::savingChanged);
        controller->StartFirstGame();
        controller->SetSaving(true, Never);
        EXPECT_TRUE(controller->Saving());
        EXPECT_TRUE(QFileInfo::exists(Path()));
        int asked = 0;
        controller->SetSaving(false, [&] {
            ++asked;
            return c.choice;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(controller->Saving(), c.savingAfter);
        EXPECT_EQ(QFileInfo::exists(Path()), c.fileAfter);
        EXPECT_EQ(changed.count(), c.savingAfter ? 1 : 2);
        // Off already: nothing is asked.
        if (!c.savingAfter)
            controller->SetSaving(false, Never);
    }
}

// The read ahead of the solved games against the first game and the
// commands that need them: however the two meet, the kept game comes first,
// the saved choices and the solved games are there once taken over, and
// the job read once.
TEST_F(GameControllerTest, TheReadAheadMeetsTheCommandsInEveryOrder)
{
    enum class Order {
        JobAfterFirstGame,  // the job done once the board shows, and told
        CommandBeforeJob,   // a command needs the data before the job ran
        JobNeverRun,        // the job held back to the end
    };
    for (const Order order : {Order::JobAfterFirstGame, Order::CommandBeforeJob, Order::JobNeverRun}) {
        SCOPED_TRACE(static_cast<int>(order));
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        KeepAGame(GradeModerate);
        HeldJobs held;
        auto controller = Make(held.Runner());
        QSignalSpy choices(controller.get(), &GameController::choicesRead);
        // The kept game's own file is read at once, the job waits for the
        // board.
        EXPECT_TRUE(held.jobs.empty());
        const FirstGame first = controller->StartFirstGame();
        ASSERT_TRUE(first.resumed);
        EXPECT_EQ(controller->session().Difficulty(), AllGrades) << "choices applied before being read";
        QCoreApplication::processEvents();
        ASSERT_EQ(held.jobs.size(), 1u);
        switch (order) {
        case Order::JobAfterFirstGame:
            held.RunAll();
            QCoreApplication::processEvents();
            break;
        case Order::CommandBeforeJob:
            EXPECT_EQ(controller->SolvedGames().size(), 1u);
            held.RunAll();  // finds the reading done and does nothing
            QCoreApplication::processEvents();
            break;
        case Order::JobNeverRun:
            break;
        }
        EXPECT_EQ(controller->SolvedGames().size(), 1u);
        EXPECT_EQ(controller->session().Difficulty(), GradeModerate);
        EXPECT_EQ(choices.count(), 1);
        // The kept game stays on the board: the choices count from the next.
        EXPECT_EQ(controller->game().LastPuzzle, 2);
        held.RunAll();
    }
}

// Without a kept game the job is handed over at once, and the first game is
// drawn by the saved choices: read by the job, or by the first game itself
// when the job has not run.
TEST_F(GameControllerTest, WithoutAKeptGameTheFirstGameWaitsForTheChoices)
{
    {
        auto first = Make();
        random.ints = {0};
        first->StartFirstGame();
        first->SetSaving(true, Never);
        first->SetDifficulty(GradeTough);
        // Ended: nothing to resume.
        first->RevealSolution();
        first->Keep();
        QCoreApplication::processEvents();
    }
    for (const bool jobFirst : {true, false}) {
        SCOPED_TRACE(jobFirst);
        HeldJobs held;
        auto controller = Make(held.Runner());
        ASSERT_EQ(held.jobs.size(), 1u);
        if (jobFirst)
            held.RunAll();
        random.ints = {0};
        const FirstGame first = controller->StartFirstGame();
        EXPECT_FALSE(first.resumed);
        EXPECT_EQ(controller->session().Difficulty(), GradeTough);
        // The only "schwer" puzzle, whatever the draw.
        EXPECT_EQ(controller->game().LastPuzzle, 2);
        held.RunAll();
        QCoreApplication::processEvents();
        random.ints.clear();
    }
}

TEST_F(GameControllerTest, LinesWaitForTheFirstGame)
{
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    QFile damaged(Path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ not json");
    damaged.close();
    auto controller = Make();
    QSignalSpy told(controller.get(), &GameController::told);
    QCoreApplication::processEvents();
    EXPECT_EQ(told.count(), 0);
    controller->StartFirstGame();
    EXPECT_EQ(told.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(told.count(), 1);
    EXPECT_TRUE(told.at(0).at(0).toString().contains(QStringLiteral("beschädigt")))
        << told.at(0).at(0).toString().toStdString();
}

TEST_F(GameControllerTest, AnEnteredPuzzleIsKeptAndResumedByItsCode)
{
    // The example as from paper: its layout, clues and givens, no solution.
    Puzzle entered = test::ExamplePuzzle();
    entered.solution = {};
    const solver::Verdict verdict = solver::Judge(entered);
    ASSERT_TRUE(verdict.Playable()) << verdict.line;
    {
        auto first = Make();
        first->SetSaving(true, Never);
        ASSERT_NE(first->Play(PuzzleRef::Entered(entered, verdict.grade), verdict.puzzle),
                  NoChange);
        const auto [col, row] = test::OpenCell(first->session().board());
        first->CommitEntry(col, row, QStringLiteral("5"));
        keptCell = {col, row};
        first->KeepWithTime();
        EXPECT_EQ(first->CurrentPuzzleText().toStdString(), EnteredPuzzleText(entered));
    }
    auto controller = Make();
    ASSERT_TRUE(controller->StartFirstGame().resumed);
    ASSERT_TRUE(controller->session().Current());
    EXPECT_TRUE(controller->session().Current()->IsEntered());
    EXPECT_EQ(controller->session().Current()->entered, entered);
    EXPECT_EQ(controller->session().CurrentGrade(), verdict.grade);
    EXPECT_EQ(controller->session().board().Notes[keptCell.first][keptCell.second], "5");
    EXPECT_EQ(controller->CurrentPuzzleText().toStdString(), EnteredPuzzleText(entered));
}

TEST_F(GameControllerTest, AMadePuzzleArrivesLaterAndStarts)
{
    auto controller = Make();
    controller->SetSource(PuzzleSource::Made);
    QSignalSpy started(controller.get(), &GameController::started);
    const FirstGame first = controller->StartFirstGame();
    EXPECT_FALSE(first.resumed);
    EXPECT_EQ(first.changes, NoChange);
    ASSERT_TRUE(started.count() > 0 || started.wait(Patience));
    EXPECT_TRUE(started.at(0).at(0).value<SessionChanges>() & PuzzleChanged);
    ASSERT_TRUE(controller->session().Current());
    EXPECT_TRUE(controller->session().Current()->IsMade());
    EXPECT_FALSE(controller->CurrentCode().isEmpty());
}

TEST_F(GameControllerTest, ACodeThatMakesNoPuzzleIsToldAndTheGameStays)
{
    auto controller = Make();
    random.ints = {0};
    controller->StartFirstGame();
    QCoreApplication::processEvents();
    QSignalSpy told(controller.get(), &GameController::told);
    // A version no Trepix ever had makes nothing.
    EXPECT_EQ(controller->Play(PuzzleRef::Made(NewestMadeVersion + 1, GradeGentle, 7)), NoChange);
    ASSERT_TRUE(told.wait(Patience));
    EXPECT_EQ(told.at(0).at(0).toString(), QStringLiteral("Aus diesem Code lässt sich kein Rätsel machen."));
    EXPECT_EQ(controller->game().LastPuzzle, 1);
}

}  // namespace
}  // namespace trepix

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace trepix {
namespace {

// The school's progress follows saving: in memory while it is off, nothing
// written; in the school's file once it is on, what was done before with
// it; deleted with the saved data, or put aside and brought back with it.
TEST_F(GameControllerTest, TheSchoolsProgressFollowsSaving)
{
    const auto answerRight = [](School& school) {
        school.Open(0);
        Board made = school.PracticeStart();
        ApplyTipStep(made, school.PracticeTip().levels.back());
        for (const auto [col, row] : AllCells)
            if (made.Notes[col][row] != school.Practice().Notes[col][row])
                school.CommitEntry(col, row, made.Notes[col][row]);
        ASSERT_TRUE(school.Check().counted);
    };
    const QString schoolFile = Path() + QStringLiteral(".school");
    for (const auto choice : {GameController::OffChoice::Delete, GameController::OffChoice::PutAside}) {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        auto controller = Make();
        controller->SetSchoolLines({BuiltinSchoolLines, static_cast<std::size_t>(BuiltinSchoolLineCount)});
        controller->StartFirstGame();
        answerRight(controller->school());
        EXPECT_FALSE(QFileInfo::exists(schoolFile));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(Path()).path()));

        controller->SetSaving(true, Never);
        ASSERT_TRUE(QFileInfo::exists(schoolFile));
        EXPECT_EQ(ParseSchoolFile([&] {
                      QFile file(schoolFile);
                      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                  }())->at("last-digit").right.size(),
                  1u);

        controller->SetSaving(false, [choice] { return choice; });
        EXPECT_FALSE(QFileInfo::exists(schoolFile));
        EXPECT_EQ(QFileInfo::exists(schoolFile + QStringLiteral(".off")), choice == GameController::OffChoice::PutAside);
        // Off: still in memory, and nothing written.
        answerRight(controller->school());
        EXPECT_FALSE(QFileInfo::exists(schoolFile));

        // Another program later: with the progress put aside it comes back.
        controller.reset();
        auto later = Make();
        later->SetSchoolLines({BuiltinSchoolLines, static_cast<std::size_t>(BuiltinSchoolLineCount)});
        later->StartFirstGame();
        later->SetSaving(true, Never);
        EXPECT_EQ(later->school().State(0),
                  choice == GameController::OffChoice::PutAside ? LessonState::Begun : LessonState::NotBegun);
    }
}

}  // namespace
}  // namespace trepix
