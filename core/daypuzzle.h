// The day's puzzle: one made puzzle per local date and grade, the same on
// every machine and in every later Trepix. Its seed follows from the date
// and the grade alone, so its code (and with it the puzzle) does too.
#pragma once

#include "puzzlecode.h"

#include <cstdint>
#include <optional>

namespace trepix {

// A day of the calendar, as the player's clock shows it where he is.
struct CalendarDay {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31

    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// Days since 1 January 1970 (negative before it), for any proleptic
// Gregorian date.
std::int64_t DayNumber(const CalendarDay& day);
// The weekday, 1 Monday .. 7 Sunday.
int Weekday(const CalendarDay& day);

// The grade the day's puzzle takes with "Alle": Monday and Tuesday leicht,
// Wednesday and Thursday mittel, Friday and Saturday schwer, Sunday sehr
// schwer.
int WeekdayGrade(const CalendarDay& day);
// The grade of the day's puzzle for a difficulty: the difficulty's own
// grade, or with AllGrades the weekday's.
int DayPuzzleGrade(const CalendarDay& day, int difficulty);

// The day's puzzle of a date in a grade (1..GradeCount), made by the
// generator of the version given. Never change what it gives for a
// version: players compare their times on it.
PuzzleRef DayPuzzle(const CalendarDay& day, int grade, int version = NewestMadeVersion);

// Which day's puzzle a made puzzle is, looking back from latest over days
// days (latest included); nothing when it is none of them.
std::optional<CalendarDay> DayOfDayPuzzle(const PuzzleRef& ref, const CalendarDay& latest, int days);

}  // namespace trepix
