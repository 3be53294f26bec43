// What the records of every game that ended tell the player: the day's
// puzzles' streaks, the statistics per grade, the times over the weeks,
// the month's calendar of the day's puzzles, and the records as CSV. The
// records are the store's (SolvedGame); today's date comes from outside.
#pragma once

#include "storeformat.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace trepix {

// Where a recorded game's puzzle came from.
enum class RecordSource { Collection, Made, Entered, Day };
RecordSource SourceOf(const SolvedGame& record);
// Its German name: "Sammlung", "erzeugt", "eingegeben", "Rätsel des Tages".
QString SourceName(RecordSource source);
// "gelöst", "Lösung gezeigt", "verlassen".
QString OutcomeText(GameOutcome outcome);

// The days in a row whose day's puzzle was solved (in any grade, whenever
// it was solved): the streak ending today or yesterday (or on a later day,
// when the clock or the time zone moved back since), and the longest ever.
struct Streaks {
    int current = 0;
    int longest = 0;
    friend bool operator==(const Streaks&, const Streaks&) = default;
};
Streaks DayStreaks(const std::vector<SolvedGame>& records, const QDate& today);

// The statistics of one group of games: a grade, or the entered puzzles.
struct GroupStatistics {
    int begun = 0;
    int solved = 0;
    int solvedWithoutAids = 0;
    int solutionShown = 0;
    int left = 0;
    std::optional<qint64> best, median, mean;  // of the solved games' times
    std::vector<qint64> lastTen;               // the latest solved times, the latest first
    friend bool operator==(const GroupStatistics&, const GroupStatistics&) = default;
};
// The groups the statistics show: the four grades, then the puzzles the
// player entered (whatever their grade).
inline constexpr int StatisticsGroups = 5;
inline constexpr int EnteredGroup = 4;
// The group of a record: grade 1..4 as 0..3, an entered puzzle EnteredGroup;
// nothing for a record of neither (no grade).
std::optional<int> GroupOf(const SolvedGame& record);
QString GroupName(int group);

// One week's solve times, per group: the median, in milliseconds.
struct WeekTimes {
    QDate monday;
    std::array<std::optional<qint64>, StatisticsGroups> median;
};

struct Statistics {
    std::array<GroupStatistics, StatisticsGroups> groups;
    // The weeks with a solved game, the earliest first.
    std::vector<WeekTimes> weeks;
};
// records in the order they ended within a day (solved and unsolved may be
// mixed); the order within a day decides "last ten" among equal dates.
Statistics ComputeStatistics(const std::vector<SolvedGame>& records);

// The day's puzzles solved in a month: per day of the month, the grades
// (1..4) solved, each once, ascending.
std::map<int, std::vector<int>> MonthOfDayPuzzles(const std::vector<SolvedGame>& records, int year, int month);

// Every record as one CSV row (UTF-8, a header row, RFC 4180 quoting):
// Datum, Herkunft, Code, Stufe, Ausgang, Zeit ("0:12:34.567"), Hilfen (the
// aids' captions, an aid this Trepix does not know by its name as kept, "; "
// between them), Tag des Rätsels (a day's puzzle's day, else empty).
QByteArray RecordsCsv(const std::vector<SolvedGame>& records);

}  // namespace trepix
