/*
 * Turns a list of ended games into the streaks, statistics, month calendar and CSV rows shown to
 * the player. Each public function works only on its arguments and returns a fresh value, so calls
 * may come in any order. What a record counts as rests on its day, its code's length and its
 * grade. The statistics first sort the records by date, then collect solve times per group and
 * week, and last reduce those lists to medians, means and the latest ten.
 */
#include "gamerecords.h"

#include "aids.h"
#include "grades.h"
#include "puzzlecode.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <set>

namespace trepix {

namespace {

// Whether a short code names a made puzzle; each code read once.
bool IsMadeCode(const QString& code, QHash<QString, bool>& known)
{
    if (const auto found = known.constFind(code); found != known.cend())
        return *found;
    // A code that cannot be read gives no ref and is remembered as not made, so SourceOf files it
    // under Collection.
    const CodeReading reading = ReadPuzzleCode(code.toStdString(), INT_MAX);
    const bool made = reading.ref && reading.ref->IsMade();
    known.insert(code, made);
    return made;
}

RecordSource SourceOf(const SolvedGame& record, QHash<QString, bool>& known)
{
    // The day is asked first: a day's puzzle counts as Day even if its code alone would make it
    // Made, Collection or Entered.
    if (record.day.isValid())
        return RecordSource::Day;
    // An entered puzzle's code writes out its layout: never a short one.
    if (record.code.size() > MaxShortCodeLength)
        return RecordSource::Entered;
    return IsMadeCode(record.code, known) ? RecordSource::Made : RecordSource::Collection;
}

// Needs at least one time; the callers skip empty lists. The list is taken by value, so sorting it
// here leaves the caller's date order alone, which lastTen depends on. For 1000, 2000, 4001 and
// 9000 the result is (2000 + 4001 + 1) / 2 = 3001.
qint64 Median(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    // Of an even count the mean of the middle two, halves up.
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2] + 1) / 2;
}

QString CsvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CsvTime(qint64 ms)
{
    // Hours are neither padded nor wrapped at a day, the other parts have fixed widths: 754567 ms
    // gives 0 hours, 12 minutes, 34 seconds and 567 ms, so 0:12:34.567.
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3'600'000)
        .arg(ms / 60'000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

}  // namespace

RecordSource SourceOf(const SolvedGame& record)
{
    QHash<QString, bool> known;
    return SourceOf(record, known);
}

QString SourceName(RecordSource source)
{
    switch (source) {
    case RecordSource::Collection: return QStringLiteral("Sammlung");
    case RecordSource::Made: return QStringLiteral("erzeugt");
    case RecordSource::Entered: return QStringLiteral("eingegeben");
    case RecordSource::Day: return QStringLiteral("Rätsel des Tages");
    }
    return {};
}

QString OutcomeText(GameOutcome outcome)
{
    switch (outcome) {
    case GameOutcome::Solved: return QStringLiteral("gelöst");
    case GameOutcome::SolutionShown: return QStringLiteral("Lösung gezeigt");
    case GameOutcome::Left: return QStringLiteral("verlassen");
    }
    return {};
}

Streaks DayStreaks(const std::vector<SolvedGame>& records, const QDate& today)
{
    // A set, so that a day solved in several grades counts once and the loop below meets the days
    // in ascending order.
    std::set<qint64> days;
    for (const SolvedGame& record : records)
        if (record.outcome == GameOutcome::Solved && record.day.isValid())
            days.insert(record.day.toJulianDay());
    Streaks streaks;
    int run = 0;
    qint64 previous = 0;
    for (const qint64 day : days) {
        // The test run > 0 keeps the first day from being compared with the initial previous. Days
        // 10, 11, 13, 14, 15 give runs 1, 2, 1, 2, 3: longest is 3, and run ends as the length of
        // the last streak.
        run = run > 0 && day == previous + 1 ? run + 1 : 1;
        previous = day;
        streaks.longest = std::max(streaks.longest, run);
    }
    // The last run goes on while its last day is yesterday or later: a day
    // past today is one earned where the date was ahead of this clock.
    if (!days.empty() && today.isValid() && previous >= today.toJulianDay() - 1)
        streaks.current = run;
    return streaks;
}

std::optional<int> GroupOf(const SolvedGame& record)
{
    // Comes before the grade, so an entered puzzle of grade 3 lands in EnteredGroup and not in
    // group 2.
    if (record.code.size() > MaxShortCodeLength)
        return EnteredGroup;
    if (IsGrade(record.grade))
        return record.grade - 1;
    return std::nullopt;
}

QString GroupName(int group)
{
    return group == EnteredGroup ? QStringLiteral("Eigene Rätsel") : QString::fromUtf8(GradeName(group + 1));
}

Statistics ComputeStatistics(const std::vector<SolvedGame>& records)
{
    // The latest last, whatever list each came from.
    std::vector<const SolvedGame*> order;
    order.reserve(records.size());
    for (const SolvedGame& record : records)
        order.push_back(&record);
    // Stable, because records of the same date must keep the order they came in; lastTen relies on
    // it.
    std::stable_sort(order.begin(), order.end(),
                     [](const SolvedGame* a, const SolvedGame* b) { return a->date < b->date; });

    Statistics statistics;
    std::array<std::vector<qint64>, StatisticsGroups> times;
    std::map<qint64, std::array<std::vector<qint64>, StatisticsGroups>> weeks;
    for (const SolvedGame* record : order) {
        // A record without a group is left out altogether, even from begun.
        const std::optional<int> group = GroupOf(*record);
        if (!group)
            continue;
        GroupStatistics& stats = statistics.groups[std::size_t(*group)];
        ++stats.begun;
        switch (record->outcome) {
        case GameOutcome::Solved:
            ++stats.solved;
            stats.solvedWithoutAids += record->aids.isEmpty() ? 1 : 0;
            times[std::size_t(*group)].push_back(record->milliseconds);
            // Each solve is filed under its week's Monday: Thursday 17.12.2026 has dayOfWeek 4, so
            // 1 - 4 = -3 days leads to 14.12.2026. A solve without a valid date still counts in
            // the totals above but belongs to no week.
            if (record->date.isValid())
                weeks[record->date.addDays(1 - record->date.dayOfWeek()).toJulianDay()][std::size_t(*group)]
                    .push_back(record->milliseconds);
            break;
        case GameOutcome::SolutionShown: ++stats.solutionShown; break;
        case GameOutcome::Left: ++stats.left; break;
        }
    }
    for (std::size_t g = 0; g < times.size(); ++g) {
        const std::vector<qint64>& list = times[g];
        // Without a solved game best, median and mean stay unset, and the division by the list's
        // size below is never reached with zero.
        if (list.empty())
            continue;
        GroupStatistics& stats = statistics.groups[g];
        stats.best = *std::min_element(list.begin(), list.end());
        stats.median = Median(list);
        qint64 sum = 0;
        for (const qint64 t : list)
            sum += t;
        // Adding half the count rounds to the nearest millisecond, halves up: 1000 and 1001 give
        // (2001 + 1) / 2 = 1001.
        stats.mean = (sum + qint64(list.size()) / 2) / qint64(list.size());
        // The list is in date order, so reading it from the back puts the latest first; the
        // minimum keeps the range inside a list shorter than ten.
        stats.lastTen.assign(list.rbegin(), list.rbegin() + std::min<std::ptrdiff_t>(10, std::ptrdiff_t(list.size())));
    }
    // The map is keyed by Julian day, which yields the weeks earliest first. Weeks without a solve
    // have no entry, and a group without one in a listed week keeps an unset median.
    for (const auto& [monday, groups] : weeks) {
        WeekTimes week;
        week.monday = QDate::fromJulianDay(monday);
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (!groups[g].empty())
                week.median[g] = Median(groups[g]);
        statistics.weeks.push_back(week);
    }
    return statistics;
}

std::map<int, std::vector<int>> MonthOfDayPuzzles(const std::vector<SolvedGame>& records, int year, int month)
{
    std::map<int, std::vector<int>> days;
    for (const SolvedGame& record : records) {
        if (record.outcome != GameOutcome::Solved || !record.day.isValid() || record.day.year() != year ||
            record.day.month() != month)
            continue;
        // The entry is created only after the filter above, so a day without a solved puzzle has
        // no key. Solving grades 3, 1 and 3 again on one day leaves 1, 3.
        std::vector<int>& grades = days[record.day.day()];
        if (std::find(grades.begin(), grades.end(), record.grade) == grades.end()) {
            grades.push_back(record.grade);
            std::sort(grades.begin(), grades.end());
        }
    }
    return days;
}

QByteArray RecordsCsv(const std::vector<SolvedGame>& records)
{
    // Shared by all rows, so a code that occurs in many records is read only once per export.
    QHash<QString, bool> known;
    QString text = QStringLiteral("Datum,Herkunft,Code,Stufe,Ausgang,Zeit,Hilfen,Tag des Rätsels\r\n");
    for (const SolvedGame& record : records) {
        // Known aids by their captions, any other by its name as kept.
        QStringList aids;
        for (const QString& name : record.aids) {
            const std::optional<Aid> aid = AidFromName(name.toStdString());
            aids << (aid ? QString::fromUtf8(AidCaption(*aid)) : name);
        }
        // The order must match the header row above, column for column.
        const QStringList fields = {
            record.date.toString(Qt::ISODate),
            SourceName(SourceOf(record, known)),
            record.code,
            IsGrade(record.grade) ? QString::fromUtf8(GradeName(record.grade)) : QStringLiteral("ohne Stufe"),
            OutcomeText(record.outcome),
            CsvTime(record.milliseconds),
            aids.join(QStringLiteral("; ")),
            record.day.isValid() ? record.day.toString(Qt::ISODate) : QString(),
        };
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += u',';
            text += CsvField(fields[i]);
        }
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

}  // namespace trepix
