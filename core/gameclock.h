// The game clock's time values: points in time and durations are fractions
// of a day held in a double (one minute is 1/1440).
#pragma once

#include <cstdint>
#include <string>

namespace trepix {

// What the aids cost, in days.
inline constexpr double PenaltyFillOneCell = 1.0 / 144.0;   // 10 minutes
inline constexpr double PenaltyTip = 1.0 / 1440.0;          // 1 minute for each level of a tip
inline constexpr double PenaltyShowCorrect = 1.0 / 720.0;   // 2 minutes
inline constexpr double PenaltyEliminate = 1.0 / 1440.0;    // 1 minute
inline constexpr double PenaltyBackToErrorFree = 1.0 / 720.0;  // 2 minutes

// Durations as whole milliseconds, as best times and a kept game hold them:
// rounded to the nearest millisecond and held within 0..MaxGameMilliseconds
// (ten years; not a number counts as 0).
inline constexpr std::int64_t MillisecondsPerDay = 86'400'000;
inline constexpr std::int64_t MaxGameMilliseconds = 315'360'000'000;
std::int64_t DaysToMilliseconds(double days);
double MillisecondsToDays(std::int64_t milliseconds);

// Where the clock reads the time. Readings lie on a monotonic scale in days:
// only the difference of two readings means anything, and it is the real
// time that passed between them, across midnight or a change of the system
// clock alike.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual double Now() = 0;
};

// The system's steady clock.
class SteadyTimeSource final : public TimeSource {
public:
    double Now() override;
};

// A duration in days as "hh:mm:ss": rounded to whole milliseconds, then the
// part of a second cut off. The hours run 00..23, so a game longer than a day
// shows the remainder; a negative duration shows as "00:00:00".
std::string FormatElapsed(double days);

// The clock of one game: it counts from its start, which each penalty moves
// back, and says whether it runs. It reads the time only when asked.
class GameClock {
public:
    explicit GameClock(TimeSource& time) : time_(time) {}

    // Counts from now; a running clock starts again from zero.
    void Start();
    // Counts on from elapsed days, as if started that long ago: a game kept
    // from an earlier run goes on with its time.
    void StartFrom(double elapsed);
    void Stop() { running_ = false; }
    // Stops the clock holding the time it shows (Elapsed() stays there);
    // Resume() goes on counting from there, as if no time had passed in
    // between.
    void Pause();
    void Resume();
    bool Running() const { return running_; }
    // Moves the start back by days, running or not.
    void ApplyPenalty(double days) { startTime_ -= days; }
    double StartTime() const { return startTime_; }
    // The time since the start, in days.
    double Elapsed() const;
    // The elapsed time as "hh:mm:ss".
    std::string Text() const { return FormatElapsed(Elapsed()); }

private:
    TimeSource& time_;
    double startTime_ = 0.0;
    double held_ = 0.0;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace trepix
