// The game clock and its time values: points in time and durations are
// fractions of a day held in a double (one minute is 1/1440).
#pragma once

#include <string>

namespace trepix {

// What the aids cost, in days.
inline constexpr double PenaltyFillOneCell = 1.0 / 144.0;   // 10 minutes
inline constexpr double PenaltyShowCorrect = 1.0 / 720.0;   // 2 minutes
inline constexpr double PenaltyEliminate = 1.0 / 1440.0;    // 1 minute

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

// The time a game has taken: from its start to now, plus every penalty.
// The clock keeps only the start time and whether it runs; whoever shows it
// reads Text() while it runs. Stopping does not freeze Elapsed(): it still
// reads now minus the start time.
class GameClock {
public:
    // time must outlive the clock.
    explicit GameClock(TimeSource& time) : time_(time) {}

    // Starts counting from zero, also when the clock is already running.
    void Start();
    void Stop() { running_ = false; }
    bool Running() const { return running_; }
    // Moves the start time back by days, running or not.
    void ApplyPenalty(double days) { startTime_ -= days; }

    double StartTime() const { return startTime_; }
    // Now minus the start time, in days.
    double Elapsed() const;
    // Elapsed() as "hh:mm:ss".
    std::string Text() const;

private:
    TimeSource& time_;
    double startTime_ = 0.0;
    bool running_ = false;
};

}  // namespace trepix
