/*
 * Turns a date and a grade into a fixed seed and so into a puzzle reference, and finds the date
 * again from such a reference. Dates become day numbers, which give the weekday and, mixed with
 * the grade, the seed. The mixing is not undone: DayOfDayPuzzle walks back through the days and
 * makes each reference anew until one matches.
 */
#include "daypuzzle.h"

#include "grades.h"

namespace trepix {

namespace {

// Howard Hinnant's days_from_civil: exact for every Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so the leap day falls at the end and January and February
    // belong to the year before. 1 January 1970 becomes year 1969, era 4, yoe 369, doy 306, doe
    // 135080, and the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CalendarDay CivilFromDays(std::int64_t z)
{
    z += 719468;
    // Rounds down for negative z as well, so that doe stays within 0..146096 and fits the unsigned
    // arithmetic below.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// SplitMix64's finaliser: every bit of the input reaches every bit of the
// output, so that neighbouring days get unrelated seeds.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Sets the day's seeds apart from any other use of the same mixing.
constexpr std::uint64_t DaySalt = 0x5472657069780044ull;  // "Trepix", 'D'

}  // namespace

std::int64_t DayNumber(const CalendarDay& day)
{
    return DaysFromCivil(day.year, static_cast<unsigned>(day.month), static_cast<unsigned>(day.day));
}

int Weekday(const CalendarDay& day)
{
    // 1 January 1970 was a Thursday.
    const std::int64_t n = DayNumber(day);
    // The remainder of a negative number is negative in C++, hence the second step: n = -4 gives
    // -1, then 6, a Sunday.
    const std::int64_t fromMonday = ((n + 3) % 7 + 7) % 7;
    return static_cast<int>(fromMonday) + 1;
}

int WeekdayGrade(const CalendarDay& day)
{
    static constexpr int Grades[7] = {GradeGentle, GradeGentle, GradeModerate, GradeModerate,
                                      GradeTough,  GradeTough,  GradeHard};
    return Grades[Weekday(day) - 1];
}

int DayPuzzleGrade(const CalendarDay& day, int difficulty)
{
    return IsGrade(difficulty) ? difficulty : WeekdayGrade(day);
}

PuzzleRef DayPuzzle(const CalendarDay& day, int grade, int version)
{
    // Times 8 leaves room for grades 0..7 without running into the next day's keys; days before
    // 1970 wrap around, which is well defined for unsigned numbers.
    const std::uint64_t key = static_cast<std::uint64_t>(DayNumber(day)) * 8 + static_cast<std::uint64_t>(grade);
    const auto seed = static_cast<std::uint32_t>(Mix(key ^ DaySalt) >> 32);
    return PuzzleRef::Made(version, grade, seed);
}

std::optional<CalendarDay> DayOfDayPuzzle(const PuzzleRef& ref, const CalendarDay& latest, int days)
{
    if (!ref.IsMade() || !IsGrade(ref.grade))
        return std::nullopt;
    const std::int64_t last = DayNumber(latest);
    // The latest matching day wins, and days of 0 or less finds nothing.
    for (std::int64_t n = last; n > last - days; --n) {
        const CalendarDay day = CivilFromDays(n);
        if (DayPuzzle(day, ref.grade, ref.version) == ref)
            return day;
    }
    return std::nullopt;
}

}  // namespace trepix
