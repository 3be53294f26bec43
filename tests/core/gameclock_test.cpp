/*
 * Drives a GameClock from a time source that moves just when a test moves it, so every reading is
 * known beforehand. Times are fractions of a day throughout. A running clock is described by its
 * start time: elapsed time is the distance from there to now, and a penalty moves the start back.
 * The parameterised table at the end checks how such a duration is turned into text.
 */
#include "gameclock.h"

#include "fake_time.h"

#include <gtest/gtest.h>

#include <string>

namespace trepix {
namespace {

// A day has 1440 minutes and 86400 seconds.
constexpr double Minute = 1.0 / 1440.0;
constexpr double Second = 1.0 / 86400.0;
constexpr double Millisecond = Second / 1000.0;

class GameClockTest : public ::testing::Test {
protected:
    // Must stay above clock: members are initialised in the order of their declaration, and clock
    // is built from time.
    test::FakeTime time;
    GameClock clock{time};
};

TEST_F(GameClockTest, StartStopAndRunning)
{
    time.now = 0.3;
    EXPECT_FALSE(clock.Running());
    clock.Start();
    EXPECT_TRUE(clock.Running());
    EXPECT_EQ(clock.StartTime(), 0.3);
    EXPECT_EQ(clock.Text(), "00:00:00");

    // The 0.4 of a second is cut off in the text, not rounded.
    time.Advance(3 * Minute + 20.4 * Second);
    EXPECT_EQ(clock.Text(), "00:03:20");
    clock.Stop();
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.StartTime(), 0.3);  // stopping keeps the start
}

TEST_F(GameClockTest, PenaltiesAddUpWhetherRunningOrNot)
{
    time.now = 0.3;
    clock.Start();
    time.Advance(20 * Second);
    clock.ApplyPenalty(PenaltyFillOneCell);
    EXPECT_EQ(clock.Text(), "00:10:20");
    clock.Stop();
    clock.ApplyPenalty(PenaltyShowCorrect);
    clock.ApplyPenalty(PenaltyEliminate);
    EXPECT_FALSE(clock.Running());
    // The three penalties are 10, 2 and 1 minutes. They shift the start by 13 minutes, and the 20
    // seconds played come on top. Repeated subtraction of fractions is not exact, hence the
    // tolerance of a millisecond.
    EXPECT_NEAR(clock.StartTime(), 0.3 - 13 * Minute, Millisecond);
    EXPECT_NEAR(clock.Elapsed(), 13 * Minute + 20 * Second, Millisecond);
    EXPECT_EQ(clock.Text(), "00:13:20");
}

TEST_F(GameClockTest, StartOnARunningClockCountsFromZeroAgain)
{
    clock.Start();
    time.Advance(5 * Minute);
    clock.ApplyPenalty(PenaltyFillOneCell);
    EXPECT_EQ(clock.Text(), "00:15:00");
    clock.Start();
    EXPECT_TRUE(clock.Running());
    // The second Start takes the present reading as its start, which drops both the five minutes
    // played and the ten minutes of penalty.
    EXPECT_EQ(clock.StartTime(), 5 * Minute);
    EXPECT_EQ(clock.Elapsed(), 0.0);
    time.Advance(Second);
    EXPECT_EQ(clock.Text(), "00:00:01");
}

TEST_F(GameClockTest, StartFromGoesOnWithAKeptTime)
{
    time.now = 0.5;
    clock.Pause();  // a paused clock is running again afterwards
    // Takes the time already played, not a start time, so a kept game can go on under another
    // reading of the time source.
    clock.StartFrom(1 * 60 * Minute + 2 * Second);
    EXPECT_TRUE(clock.Running());
    EXPECT_EQ(clock.Text(), "01:00:02");
    time.Advance(3 * Second);
    EXPECT_EQ(clock.Text(), "01:00:05");
    clock.ApplyPenalty(PenaltyEliminate);
    EXPECT_EQ(clock.Text(), "01:01:05");
}

TEST_F(GameClockTest, PauseHoldsTheTimeAndResumeGoesOnFromIt)
{
    time.now = 2.0;
    clock.Start();
    time.Advance(4 * Minute);
    clock.Pause();
    EXPECT_FALSE(clock.Running());
    // Called away for an hour: none of it counts, and the clock shows so.
    time.Advance(60 * Minute);
    // The reading is frozen at the moment of the pause, although the time source has moved on.
    EXPECT_EQ(clock.Text(), "00:04:00");
    clock.Resume();
    EXPECT_TRUE(clock.Running());
    EXPECT_EQ(clock.Text(), "00:04:00");
    time.Advance(30 * Second);
    EXPECT_EQ(clock.Text(), "00:04:30");
    // A penalty after the pause still counts in full.
    clock.ApplyPenalty(PenaltyFillOneCell);
    EXPECT_EQ(clock.Text(), "00:14:30");
    // Twice paused, twice resumed: the pauses never count.
    clock.Pause();
    time.Advance(5 * Minute);
    clock.Resume();
    EXPECT_EQ(clock.Text(), "00:14:30");
    // A new game after a pause counts from zero.
    clock.Pause();
    // Start has to clear the pause as well; otherwise the clock would stay frozen or carry over
    // the 14:30.
    clock.Start();
    time.Advance(Minute);
    EXPECT_EQ(clock.Text(), "00:01:00");
}

TEST_F(GameClockTest, CountsAcrossMidnightOfTheTimeSource)
{
    // Readings run on past a whole day; only their difference counts.
    time.now = 41.0 + 23 * 60 * Minute + 59 * Minute;
    clock.Start();
    // From 23:59 on one day to 00:01 on the next.
    time.Advance(2 * Minute);
    EXPECT_EQ(clock.Text(), "00:02:00");
}

// One row of the table: the name becomes part of the test's name, so it has to be unique and free
// of spaces.
struct ElapsedCase {
    const char* name;
    double days;
    const char* shown;
};

class FormatElapsedTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(FormatElapsedTest, ShowsHoursMinutesSeconds)
{
    EXPECT_EQ(FormatElapsed(GetParam().days), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, FormatElapsedTest,
    ::testing::Values(ElapsedCase{"Zero", 0.0, "00:00:00"},
                      ElapsedCase{"OneSecond", Second, "00:00:01"},
                      ElapsedCase{"CutNotRounded", 59.999 * Second, "00:00:59"},
                      ElapsedCase{"RoundedToMillisecondsFirst", 59.9996 * Second, "00:01:00"},
                      ElapsedCase{"JustUnderAMillisecond", 59.9994 * Second, "00:00:59"},
                      ElapsedCase{"TenMinutes", 1.0 / 144, "00:10:00"},
                      ElapsedCase{"TwoMinutes", 1.0 / 720, "00:02:00"},
                      ElapsedCase{"Hours", (13 * 60 + 7) * Minute + 5 * Second, "13:07:05"},
                      ElapsedCase{"LastSecondOfADay", 1.0 - 0.5 * Second, "23:59:59"},
                      ElapsedCase{"AWholeDayWraps", 1.0, "00:00:00"},
                      ElapsedCase{"LongerThanADay", 1.0 + 61 * Minute + Second, "01:01:01"},
                      ElapsedCase{"Negative", -Minute, "00:00:00"}),
    [](const ::testing::TestParamInfo<ElapsedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trepix
