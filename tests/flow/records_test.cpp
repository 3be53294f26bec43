// The records of every game that ended, the day's puzzle and what the
// records tell, without a window: each way a game ends gives one record,
// once, saved or for this run only; today's puzzle follows the local date
// and no time zone beyond it; the streaks, the statistics and the CSV.
#include "board_fill.h"
#include "daypuzzle.h"
#include "example_puzzle.h"
#include "fake_time.h"
#include "gamecontroller.h"
#include "grades.h"
#include "gtest_random.h"
#include "verdict.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace trepix {
namespace {

using test::FakeTime;
using test::FillSolutionExcept;
using test::GTestRandom;

// Playing time is counted in days, so a minute is 1/1440. Advancing the fake time by 12 * Minute
// shows up in a record as 12 * 60'000 milliseconds.
constexpr double Minute = 1.0 / 1440.0;
// A Thursday, late enough that four more hours cross midnight: 20:15 becomes 00:15 on 18 December.
const QDateTime Evening(QDate(2026, 12, 17), QTime(20, 15));
// Milliseconds to wait at most for a signal or for the Python process.
constexpr int Patience = 60'000;

// Controllers made in one test share the puzzle list, the random source, both clocks and the path
// of the store file. A second Make() therefore stands for the next run of the program, which reads
// what the first one wrote. They use the fixture's members, so they must not outlive it.
class RecordsTest : public ::testing::Test {
protected:
    // Both puzzles have the same solution and mask and differ only by number, so the helpers that
    // fill cells work the same whichever is drawn.
    RecordsTest()
        : list(PuzzleList::FromText("2\n" + test::Block(1, test::ExampleSolution, test::ExampleMask) +
                                    test::Block(2, test::ExampleSolution, test::ExampleMask) + "[\n"))
    {
        random.generateInts(3).unscriptedReal(0.99);
        time.now = 0.25;
    }

    std::unique_ptr<GameController> Make()
    {
        auto made = std::make_unique<GameController>(list, random, time);
        // The grades are indexed by puzzle number. Index 0 is a filler, so puzzle 1 is moderate
        // and puzzle 2 is tough; the expected grades below rest on this.
        made->SetPuzzleGrades({0, GradeModerate, GradeTough});
        // The lambda reads `now` each time it is asked, so a test can move the date after the
        // controller was made.
        made->SetStoreFile(Path(), [this] { return now; });
        return made;
    }
    QString Path() const { return dir.path() + QStringLiteral("/trepix.json"); }
    // SetSaving wants a callback that answers with a choice. The tests only ever turn saving on,
    // so a fixed Cancel will do.
    static GameController::OffChoice Never() { return GameController::OffChoice::Cancel; }

    // Gives the game the change without which its end leaves no record. The 7 need not be the
    // right digit. A failed ASSERT here leaves only this helper, not the test that called it.
    static void Change(GameController& controller)
    {
        const auto [col, row] = test::OpenCell(controller.session().board());
        ASSERT_NE(controller.CommitEntry(col, row, QStringLiteral("7")), NoChange);
    }
    // Writes the solution straight to the board except for one cell, then enters that cell through
    // CommitEntry, so that the controller itself sees the game completed. The two minutes must
    // pass before that last entry to count as playing time; tests that check the time add them to
    // their own.
    void Solve(GameController& controller)
    {
        const auto last = test::OpenCell(controller.session().board());
        FillSolutionExcept(controller.game().board, {last});
        time.Advance(2 * Minute);
        controller.CommitEntry(last.first, last.second,
                               QString::number(controller.session().board().Solution[last.first][last.second]));
        ASSERT_TRUE(controller.CompletionTest());
    }

    // A new directory for each test, removed with the fixture, so no test finds the store file of
    // another.
    QTemporaryDir dir;
    PuzzleList list;
    GTestRandom random;
    FakeTime time;
    // The calendar clock, which dates records and picks the day's puzzle. It is independent of
    // `time`, which measures how long a game is played: advancing one does not move the other.
    QDateTime now = Evening;
};

// The order solved, shown, left is that of the braces in the case table, so {0, 1, 0} is one
// solution shown. PrintTo lets a failed comparison name the numbers.
struct Counts {
    int solved = 0, shown = 0, left = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
    friend void PrintTo(const Counts& c, std::ostream* os)
    {
        *os << "solved " << c.solved << ", shown " << c.shown << ", left " << c.left;
    }
};

Counts CountsOf(const std::vector<SolvedGame>& records)
{
    Counts counts;
    // The conditional picks the counter itself, and the increment after the bracket applies to it.
    // An outcome that is neither Solved nor SolutionShown counts as left.
    for (const SolvedGame& record : records)
        (record.outcome == GameOutcome::Solved          ? counts.solved
         : record.outcome == GameOutcome::SolutionShown ? counts.shown
                                                        : counts.left)++;
    return counts;
}

// Every way a game ends, alone and after another end: one record each,
// never a second one for the same game, none for a game without a change.
TEST_F(RecordsTest, EachWayAGameEndsGivesOneRecordOnce)
{
    enum Step { Changed, Solved, Shown, NewGame, Code, Editor, Close };
    // The two expectations differ only where the last game is closed unfinished. With saving off
    // it cannot be resumed and counts as left; with saving on it is kept in the file and has not
    // ended, so it gives no record.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Counts run;    // with saving off, for this run
        Counts saved;  // with saving on, in the file
    };
    // The last case traced: the first game is left (left 1), the second shown (shown 1), and going
    // on to the code adds nothing. That game is solved (solved 1), and the editor's puzzle again
    // adds nothing. Closing that one after a change makes left 2 with saving off, but leaves it at
    // 1 with saving on.
    const Case cases[] = {
        {"solved", {Changed, Solved}, {1, 0, 0}, {1, 0, 0}},
        {"solved, then a new game", {Changed, Solved, NewGame}, {1, 0, 0}, {1, 0, 0}},
        {"solution shown", {Changed, Shown}, {0, 1, 0}, {0, 1, 0}},
        {"solution shown twice, then a new game", {Changed, Shown, Shown, NewGame}, {0, 1, 0}, {0, 1, 0}},
        {"solution shown without a change", {Shown, NewGame}, {}, {}},
        {"left for a new game", {Changed, NewGame}, {0, 0, 1}, {0, 0, 1}},
        {"left for a code", {Changed, Code}, {0, 0, 1}, {0, 0, 1}},
        {"left for the editor's puzzle", {Changed, Editor}, {0, 0, 1}, {0, 0, 1}},
        {"a new game without a change", {NewGame, Code, Editor}, {}, {}},
        {"closed while not kept", {Changed, Close}, {0, 0, 1}, {}},
        {"closed twice", {Changed, Close, Close}, {0, 0, 1}, {}},
        {"solved, then closed", {Changed, Solved, Close}, {1, 0, 0}, {1, 0, 0}},
        {"one of each", {Changed, NewGame, Changed, Shown, Code, Changed, Solved, Editor, Changed, Close},
         {1, 1, 2}, {1, 1, 1}},
    };
    // The solution is cleared so that the verdict has to be reached from the rest of the puzzle.
    // The grade and the puzzle in the verdict are what the Editor step plays.
    Puzzle entered = test::ExamplePuzzle();
    entered.solution = {};
    const solver::Verdict verdict = solver::Judge(entered);
    ASSERT_TRUE(verdict.Playable());
    for (const bool saving : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (saving ? ", saving on" : ", saving off"));
            // The cases share one path. Removing the file before the controller is made keeps the
            // records of the previous case out of this one's counts.
            QFile::remove(Path());
            auto controller = Make();
            if (saving)
                controller->SetSaving(true, Never);
            ASSERT_EQ(controller->Saving(), saving);
            // Set just before the call that draws, so the draw does not depend on what earlier
            // cases used up.
            random.ints = {0};
            controller->StartFirstGame();
            for (const Step step : c.steps) {
                switch (step) {
                case Changed: Change(*controller); break;
                case Solved: Solve(*controller); break;
                case Shown: controller->RevealSolution(); break;
                case NewGame: random.ints = {1}; ASSERT_NE(controller->NewGame(), NoChange); break;
                case Code: ASSERT_NE(controller->Play(PuzzleRef::Collection(2, 1)), NoChange); break;
                case Editor:
                    ASSERT_NE(controller->Play(PuzzleRef::Entered(entered, verdict.grade), verdict.puzzle), NoChange);
                    break;
                case Close: controller->Closing(); break;
                }
            }
            EXPECT_EQ(CountsOf(controller->Records()), saving ? c.saved : c.run);
            // With saving off the records live in the controller alone, and no step may have
            // created the file.
            if (!saving) {
                EXPECT_FALSE(QFileInfo::exists(Path()));
                continue;
            }
            // Writes the running game with its time, as at the end of a run. The controller is
            // then destroyed before the next one opens the same file.
            controller->KeepWithTime();
            controller.reset();
            // What the file holds, read by the next run.
            EXPECT_EQ(CountsOf(Make()->Records()), c.saved);
        }
    }
}

TEST_F(RecordsTest, ARecordHoldsTheGameAsItEnded)
{
    auto controller = Make();
    controller->SetSaving(true, Never);
    random.ints = {0};
    controller->StartFirstGame();
    // The code and, further down, the elapsed time are read before NewGame, because afterwards the
    // session belongs to the next game.
    const QString code = controller->CurrentCode();
    Change(*controller);
    ASSERT_NE(controller->EliminateCandidates().changes, NoChange);
    time.Advance(3 * Minute);
    const qint64 shown = DaysToMilliseconds(controller->session().clock().Elapsed());
    random.ints = {1};
    controller->NewGame();
    // Read while the first controller still exists and without KeepWithTime: the record has to be
    // in the file as soon as the game is left.
    const std::vector<SolvedGame> records = Make()->Records();
    ASSERT_EQ(records.size(), 1u);
    // The whole record is compared: the eliminate step appears as an aid, the date comes from the
    // calendar clock, and the invalid last date says that this was no day's puzzle.
    EXPECT_EQ(records[0], (SolvedGame{code, GradeModerate, shown, {QStringLiteral("eliminate")}, Evening.date(),
                                      GameOutcome::Left, QDate()}));
}

// The day's puzzle follows the local date as the clock given says it, in
// the clock's own zone, whatever zone the machine is in.
TEST_F(RecordsTest, TodaysPuzzleFollowsTheLocalDateOnly)
{
    struct Case {
        const char* name;
        QDateTime now;
        int difficulty;
        CalendarDay day;
        int grade;
    };
    // Builds a time with a fixed offset from UTC, given in hours and turned into the seconds
    // QTimeZone takes, so the machine's zone has no part in it.
    const auto at = [](int y, int m, int d, int h, int offsetHours) {
        return QDateTime(QDate(y, m, d), QTime(h, 0), QTimeZone(offsetHours * 3600));
    };
    // With AllGrades the weekday decides the grade: Tuesday gentle, Thursday moderate, Friday
    // tough. A chosen difficulty overrides it. For the converted instants, 10:00 at +1 is 09:00
    // UTC and 23:00 at +14, still the 17th; 12:00 at +1 is 01:00 at +14, already the 18th.
    const Case cases[] = {
        {"Thursday, Alle", at(2026, 12, 17, 10, 1), AllGrades, {2026, 12, 17}, GradeModerate},
        {"the same day far east", at(2026, 12, 17, 10, 14), AllGrades, {2026, 12, 17}, GradeModerate},
        {"the same day far west", at(2026, 12, 17, 10, -11), AllGrades, {2026, 12, 17}, GradeModerate},
        {"just before midnight", at(2026, 12, 17, 23, 1).addSecs(3599), AllGrades, {2026, 12, 17}, GradeModerate},
        {"just after midnight: Friday", at(2026, 12, 18, 0, 1), AllGrades, {2026, 12, 18}, GradeTough},
        // The instant of the first case, where it is Friday already.
        {"that instant, 14 hours ahead", at(2026, 12, 17, 10, 1).toOffsetFromUtc(14 * 3600), AllGrades,
         {2026, 12, 17}, GradeModerate},
        {"an instant where it is Friday", at(2026, 12, 17, 12, 1).toOffsetFromUtc(14 * 3600), AllGrades,
         {2026, 12, 18}, GradeTough},
        {"schwer chosen", at(2026, 12, 17, 10, 1), GradeTough, {2026, 12, 17}, GradeTough},
        {"a leap day, a Tuesday", at(2028, 2, 29, 8, 0), AllGrades, {2028, 2, 29}, GradeGentle},
        {"a leap day, schwer chosen", at(2028, 2, 29, 8, 0), GradeTough, {2028, 2, 29}, GradeTough},
    };
    const char* const zones[] = {"UTC", "Pacific/Kiritimati", "America/Adak", "Europe/Berlin"};
    // A null array means the variable was not set, which is different from set but empty; the
    // restoring below relies on that.
    const QByteArray before = qgetenv("TZ");
    for (const char* zone : zones) {
        qputenv("TZ", zone);
        // Makes the C library take up the changed TZ. The process shares this setting, so the loop
        // uses only EXPECT checks: an ASSERT would return early and leave later tests in the wrong
        // zone.
        tzset();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + zone);
            auto controller = Make();
            controller->SetDifficulty(c.difficulty);
            // Set after the controller was made, to show that the date is asked for at the call
            // and not remembered.
            now = c.now;
            EXPECT_EQ(controller->TodaysPuzzle(), DayPuzzle(c.day, c.grade));
        }
    }
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
}

TEST_F(RecordsTest, TheDaysPuzzleIsMadeAndItsSolveCarriesTheDay)
{
    auto controller = Make();
    controller->SetSaving(true, Never);
    random.ints = {0};
    controller->StartFirstGame();
    Change(*controller);
    // The spy must exist before PlayDayPuzzle, or a start signalled during that call would be
    // missed.
    QSignalSpy started(controller.get(), &GameController::started);
    // NoChange, because the board is not replaced by this call's result; the started signal tells
    // when the day's game is there.
    EXPECT_EQ(controller->PlayDayPuzzle(), NoChange);
    // The count is checked first because wait() only notices a signal that comes after it is
    // called.
    ASSERT_TRUE(started.count() > 0 || started.wait(Patience));
    const PuzzleRef today = DayPuzzle({2026, 12, 17}, GradeModerate);
    ASSERT_EQ(controller->session().Current(), today);
    EXPECT_EQ(controller->CurrentDay(), QDate(2026, 12, 17));
    time.Advance(10 * Minute);
    // Solved after midnight: still the puzzle of its day.
    now = Evening.addSecs(4 * 3600);
    Solve(*controller);
    // Twelve minutes: the ten advanced above and the two that Solve adds. The empty list of aids
    // gives "ohne Hilfen" in the line.
    const SolveRecord solve{today, 0, GradeModerate, 12 * 60'000, {}};
    EXPECT_EQ(controller->DayResultLine(solve),
              QString::fromStdString("Trepix · Rätsel des Tages 17.12.2026 · mittel · 0:12:00 · ohne Hilfen · Code " +
                                     PuzzleCode(today)));
    // The solve is dated the 18th but belongs to the 17th, which is yesterday by then, so the
    // streak still stands at 1.
    EXPECT_EQ(controller->DayStreaks(), (Streaks{1, 1}));

    // The game left for it is recorded too.
    const std::vector<SolvedGame> records = Make()->Records();
    // The newest record comes first: the solve at index 0, the game left before it at index 1. The
    // date is when the game ended, the day is whose puzzle it was, and here they differ by one.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].outcome, GameOutcome::Solved);
    EXPECT_EQ(records[0].date, QDate(2026, 12, 18));
    EXPECT_EQ(records[0].day, QDate(2026, 12, 17));
    EXPECT_EQ(records[1].outcome, GameOutcome::Left);
    EXPECT_FALSE(records[1].day.isValid());

    // Another puzzle is no day's.
    controller->Play(PuzzleRef::Collection(1, 0));
    EXPECT_FALSE(controller->CurrentDay().isValid());
}

// A record of a day's puzzle solved: of day (from today), dated solvedOn.
SolvedGame DaySolve(const QDate& day, int grade = GradeGentle, const QDate& solvedOn = {})
{
    // Without a valid solvedOn the puzzle counts as solved on its own day. Code and time are
    // arbitrary, as the streaks and the month do not look at them.
    return SolvedGame{QStringLiteral("ABC"), grade, 1000, {}, solvedOn.isValid() ? solvedOn : day,
                      GameOutcome::Solved, day};
}

// The first number is the current streak, the second the longest. The current one may end
// yesterday, since today's puzzle can still be solved; a last solve two days ago breaks it.
TEST(Streaks, CountTheDaysInARowWhosePuzzleWasSolved)
{
    const QDate today(2026, 12, 17);
    const auto ago = [&today](int days) { return today.addDays(-days); };
    struct Case {
        const char* name;
        QDate today;
        std::vector<SolvedGame> records;
        Streaks streaks;
    };
    // These two stand for today and yesterday. If either counted, the case that uses them would no
    // longer give a current streak of 0.
    SolvedGame left = DaySolve(today);
    left.outcome = GameOutcome::Left;
    SolvedGame shown = DaySolve(ago(1));
    shown.outcome = GameOutcome::SolutionShown;
    // Dated today and solved, but without a day, so the date alone must not start a streak.
    const SolvedGame notADay{QStringLiteral("ABC"), GradeGentle, 1000, {}, today};
    // In "gaps" the days solved are 9, then 6 to 4, then 1 and 0 days ago: the current run has 2
    // days, the longest 3. A late solve counts for the puzzle's day, so one from 30 days ago
    // solved today gives {0, 1}. Tomorrow's day, possible after a change of time zone, extends the
    // streak instead of breaking it.
    const Case cases[] = {
        {"nothing", today, {}, {0, 0}},
        {"today", today, {DaySolve(today)}, {1, 1}},
        {"yesterday, today not yet", today, {DaySolve(ago(1))}, {1, 1}},
        {"the day before yesterday: broken", today, {DaySolve(ago(2))}, {0, 1}},
        {"gaps", today,
         {DaySolve(ago(9)), DaySolve(ago(6)), DaySolve(ago(5)), DaySolve(ago(4)), DaySolve(ago(1)), DaySolve(today)},
         {2, 3}},
        {"listed out of order", today, {DaySolve(today), DaySolve(ago(2)), DaySolve(ago(1))}, {3, 3}},
        {"solved late: yesterday's puzzle solved today", today,
         {DaySolve(ago(2)), DaySolve(ago(1), GradeGentle, today)}, {2, 2}},
        {"solved late, weeks after", today, {DaySolve(ago(30), GradeGentle, today)}, {0, 1}},
        {"solved twice, in two grades", today, {DaySolve(today, GradeGentle), DaySolve(today, GradeHard),
         DaySolve(today, GradeHard)}, {1, 1}},
        {"left and shown count for nothing", today, {left, shown, DaySolve(ago(2))}, {0, 1}},
        {"a puzzle of no day counts for nothing", today, {notADay}, {0, 0}},
        {"time zone moved east: a day ahead of this clock", today,
         {DaySolve(ago(1)), DaySolve(today), DaySolve(today.addDays(1))}, {3, 3}},
        {"time zone moved west: only tomorrow's solved", today, {DaySolve(today.addDays(1))}, {1, 1}},
        {"the year's turn", QDate(2027, 1, 1),
         {DaySolve(QDate(2026, 12, 30)), DaySolve(QDate(2026, 12, 31)), DaySolve(QDate(2027, 1, 1))}, {3, 3}},
        {"a leap day", QDate(2028, 3, 2),
         {DaySolve(QDate(2028, 2, 28)), DaySolve(QDate(2028, 2, 29)), DaySolve(QDate(2028, 3, 1))}, {3, 3}},
        {"no leap day", QDate(2027, 3, 1), {DaySolve(QDate(2027, 2, 28)), DaySolve(QDate(2027, 3, 1))}, {2, 2}},
        {"the longest long ago", today,
         {DaySolve(ago(100)), DaySolve(ago(99)), DaySolve(ago(98)), DaySolve(ago(97)), DaySolve(today)}, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayStreaks(c.records, c.today), c.streaks);
    }
}

TEST(Statistics, CountAndTimeEachGradeAndTheEnteredPuzzles)
{
    const QDate monday(2026, 12, 14);
    const QString entered(40, QLatin1Char('A'));  // as long as an entered puzzle's code
    // The shown and left games have shorter times than any gentle solve, so they would spoil best,
    // median and mean if they were counted. The entered code decides the group even where the
    // record has a grade, as with the GradeHard one.
    std::vector<SolvedGame> records = {
        {QStringLiteral("AB2"), GradeGentle, 300, {}, monday},
        {QStringLiteral("AB3"), GradeGentle, 100, {QStringLiteral("tip")}, monday.addDays(1)},
        {QStringLiteral("AB4"), GradeGentle, 50, {}, monday.addDays(9), GameOutcome::SolutionShown},
        {QStringLiteral("AB5"), GradeGentle, 200, {}, monday.addDays(8)},
        {QStringLiteral("AB6"), GradeGentle, 20, {}, monday.addDays(8), GameOutcome::Left},
        {entered, NoGrade, 70, {}, monday},
        {entered, GradeHard, 90, {}, monday.addDays(2), GameOutcome::Left},
        {QStringLiteral("AB7"), NoGrade, 10, {}, monday},  // neither a grade nor entered
    };
    // Times from 1000 to 1011, four on each of three days from the Monday two weeks later, so the
    // order within a day matters too.
    for (int i = 0; i < 12; ++i)
        records.push_back({QStringLiteral("AB8"), GradeTough, 1000 + i, {}, monday.addDays(14 + i / 4)});
    const Statistics statistics = ComputeStatistics(records);

    GroupStatistics gentle;
    // Begun is the sum of the outcomes: 3 solved, 1 shown, 1 left. The solve with a tip is the one
    // missing from solvedWithoutAids.
    gentle.begun = 5;
    gentle.solved = 3;
    gentle.solvedWithoutAids = 2;
    gentle.solutionShown = 1;
    gentle.left = 1;
    gentle.best = 100;
    gentle.median = 200;
    gentle.mean = 200;
    // Newest first by date, not in the order of the list: days 8, 1 and 0 after the Monday.
    gentle.lastTen = {200, 100, 300};
    EXPECT_EQ(statistics.groups[0], gentle);
    EXPECT_EQ(statistics.groups[1], GroupStatistics{});

    const GroupStatistics& tough = statistics.groups[2];
    EXPECT_EQ(tough.solved, 12);
    EXPECT_EQ(tough.best, 1000);
    EXPECT_EQ(tough.median, 1006);  // 1005.5, halves up
    EXPECT_EQ(tough.mean, 1006);
    // Among solves of the same date the one later in the list counts as newer. The two oldest,
    // 1000 and 1001, drop out.
    EXPECT_EQ(tough.lastTen, (std::vector<qint64>{1011, 1010, 1009, 1008, 1007, 1006, 1005, 1004, 1003, 1002}));

    GroupStatistics mine;
    mine.begun = 2;
    mine.solved = 1;
    mine.solvedWithoutAids = 1;
    mine.left = 1;
    mine.best = mine.median = mine.mean = 70;
    mine.lastTen = {70};
    EXPECT_EQ(statistics.groups[EnteredGroup], mine);

    // Weeks with a solve, from Monday: two of leicht and the entered
    // puzzle, one of schwer.
    ASSERT_EQ(statistics.weeks.size(), 3u);
    EXPECT_EQ(statistics.weeks[0].monday, monday);
    // The median of 300 and 100 is their mean, 200.
    EXPECT_EQ(statistics.weeks[0].median[0], 200);
    EXPECT_EQ(statistics.weeks[0].median[EnteredGroup], 70);
    EXPECT_EQ(statistics.weeks[1].monday, monday.addDays(7));
    EXPECT_EQ(statistics.weeks[1].median[0], 200);
    // A group without a solve in the week has no median at all, rather than a zero.
    EXPECT_FALSE(statistics.weeks[1].median[2]);
    EXPECT_EQ(statistics.weeks[2].monday, monday.addDays(14));
    EXPECT_EQ(statistics.weeks[2].median[2], 1006);
    EXPECT_FALSE(statistics.weeks[2].median[0]);
}

TEST(Statistics, TheMonthShowsTheDaysPuzzlesSolvedByGrade)
{
    // The puzzle's day selects the month, not the date of the solve, and the year must match too.
    // Day 1 was solved twice as hard and once as gentle, which gives each grade once, in ascending
    // order.
    std::vector<SolvedGame> records = {
        DaySolve(QDate(2026, 12, 1), GradeHard), DaySolve(QDate(2026, 12, 1), GradeGentle),
        DaySolve(QDate(2026, 12, 1), GradeHard), DaySolve(QDate(2026, 12, 31), GradeTough),
        DaySolve(QDate(2026, 11, 30), GradeTough), DaySolve(QDate(2027, 12, 5), GradeTough),
        // Solved in January, the puzzle of December.
        DaySolve(QDate(2026, 12, 31), GradeModerate, QDate(2027, 1, 1)),
    };
    SolvedGame left = DaySolve(QDate(2026, 12, 2));
    left.outcome = GameOutcome::Left;
    records.push_back(left);
    const std::map<int, std::vector<int>> month = MonthOfDayPuzzles(records, 2026, 12);
    EXPECT_EQ(month, (std::map<int, std::vector<int>>{{1, {GradeGentle, GradeHard}},
                                                      {31, {GradeModerate, GradeTough}}}));
}

// The CSV as a spreadsheet reads it: Python's csv module gives back every
// record, quotes, commas, line breaks and umlauts included.
TEST(Statistics, TheCsvReadsBackAsTheRecords)
{
    // One record for each origin. The last has a code of its own and a day, and the day decides
    // that it is listed as "Rätsel des Tages". The third lasts 25 hours and a millisecond, so
    // hours must not wrap at 24, and its aid is a text without a translation, which has to come
    // through unchanged.
    const std::vector<SolvedGame> records = {
        {QStringLiteral("448"), GradeGentle, 754'321, {}, QDate(2026, 12, 1)},
        {QStringLiteral("UNV4B8HQ9"), GradeHard, 5, {QStringLiteral("tip"), QStringLiteral("fillOneCell")},
         QDate(2026, 12, 2), GameOutcome::SolutionShown},
        {QString(40, QLatin1Char('A')), NoGrade, 3'600'000 * 25 + 1, {QStringLiteral("\"neu\", mit Komma\nund Zeile")},
         QDate(2026, 12, 3), GameOutcome::Left},
        {QStringLiteral("3X25663GJ6"), GradeGentle, 60'000, {QStringLiteral("Feld ausfüllen")}, QDate(2026, 12, 18),
         GameOutcome::Solved, QDate(2026, 12, 17)},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spiele.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RecordsCsv(records));
    // Closing flushes the data, so that the other process reads the complete file.
    file.close();

    QProcess python;
    // newline='' leaves line breaks inside quoted fields to the csv module. json.dumps escapes
    // everything beyond ASCII, so the umlauts survive whatever encoding the output has.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8', newline='') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                 path});
    ASSERT_TRUE(python.waitForFinished(Patience));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), qsizetype(records.size()) + 1);
    EXPECT_EQ(rows[0].toArray().toVariantList(),
              (QVariantList{QStringLiteral("Datum"), QStringLiteral("Herkunft"), QStringLiteral("Code"),
                            QStringLiteral("Stufe"), QStringLiteral("Ausgang"), QStringLiteral("Zeit"),
                            QStringLiteral("Hilfen"), QStringLiteral("Tag des Rätsels")}));
    // These lists run parallel to the records: entry i is the expected wording for record i.
    const QStringList sources = {QStringLiteral("Sammlung"), QStringLiteral("erzeugt"), QStringLiteral("eingegeben"),
                                 QStringLiteral("Rätsel des Tages")};
    const QStringList grades = {QStringLiteral("leicht"), QStringLiteral("sehr schwer"), QStringLiteral("ohne Stufe"),
                                QStringLiteral("leicht")};
    const QStringList outcomes = {QStringLiteral("gelöst"), QStringLiteral("Lösung gezeigt"),
                                  QStringLiteral("verlassen"), QStringLiteral("gelöst")};
    const QStringList aids = {QString(), QStringLiteral("Tipp; Feld ausfüllen"),
                              QStringLiteral("\"neu\", mit Komma\nund Zeile"), QStringLiteral("Feld ausfüllen")};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        // Row 0 is the header, so record i is in row i + 1.
        const QJsonArray row = rows[qsizetype(i) + 1].toArray();
        ASSERT_EQ(row.size(), 8);
        const SolvedGame& record = records[i];
        EXPECT_EQ(QDate::fromString(row[0].toString(), Qt::ISODate), record.date);
        EXPECT_EQ(row[1].toString(), sources[qsizetype(i)]);
        EXPECT_EQ(row[2].toString(), record.code);
        EXPECT_EQ(row[3].toString(), grades[qsizetype(i)]);
        EXPECT_EQ(row[4].toString(), outcomes[qsizetype(i)]);
        // "h:mm:ss.zzz" back to milliseconds.
        const QStringList hms = row[5].toString().split(QLatin1Char(':'));
        ASSERT_EQ(hms.size(), 3);
        // For the first record "0:12:34.321" gives 0 + 720'000 + 34'321 = 754'321. Rounding is
        // needed because a decimal fraction times 1000 may land just below the whole number, which
        // a plain conversion would cut off.
        const qint64 ms = hms[0].toLongLong() * 3'600'000 + hms[1].toLongLong() * 60'000 +
                          qRound64(hms[2].toDouble() * 1000);
        EXPECT_EQ(ms, record.milliseconds);
        EXPECT_EQ(row[6].toString(), aids[qsizetype(i)]);
        // An empty cell parses to an invalid date, which equals the unset day of a record that is
        // no day's puzzle.
        EXPECT_EQ(QDate::fromString(row[7].toString(), Qt::ISODate), record.day);
    }
}

}  // namespace
}  // namespace trepix
