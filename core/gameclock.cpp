/*
 * Measures game time in days as the distance from a movable start, so a penalty or a game carried
 * on only has to shift that start. Pausing stores the elapsed time, and resuming places the start
 * that far before now.
 */
#include "gameclock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace trepix {

double SteadyTimeSource::Now()
{
    using Days = std::chrono::duration<double, std::ratio<86400>>;
    return std::chrono::duration_cast<Days>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t DaysToMilliseconds(double days)
{
    const double ms = days * double(MillisecondsPerDay);
    // Negated so that not a number lands here as well.
    if (!(ms > 0))
        return 0;
    if (ms >= double(MaxGameMilliseconds))
        return MaxGameMilliseconds;
    return std::llround(ms);
}

double MillisecondsToDays(std::int64_t milliseconds)
{
    return double(milliseconds) / double(MillisecondsPerDay);
}

std::string FormatElapsed(double days)
{
    if (!std::isfinite(days) || days < 0)
        days = 0;
    // Whole days drop out first, so the rounding below works on a small value.
    const double partOfDay = days - std::floor(days);
    // The remainder catches rounding up to a full day: 23:59:59.9996 becomes 86400000 ms and shows
    // as 00:00:00.
    const long long ms = std::llround(partOfDay * MillisecondsPerDay) % MillisecondsPerDay;
    const long long seconds = ms / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

void GameClock::Start()
{
    startTime_ = time_.Now();
    running_ = true;
    paused_ = false;
}

void GameClock::StartFrom(double elapsed)
{
    Start();
    startTime_ -= elapsed;
}

void GameClock::Pause()
{
    // Read before paused_ is set, since from then on Elapsed() returns held_ itself.
    held_ = Elapsed();
    running_ = false;
    paused_ = true;
}

void GameClock::Resume()
{
    startTime_ = time_.Now() - held_;
    running_ = true;
    paused_ = false;
}

double GameClock::Elapsed() const
{
    if (paused_)
        return held_;
    return time_.Now() - startTime_;
}

}  // namespace trepix
