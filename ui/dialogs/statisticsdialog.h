// "Statistik": what the records of every game that ended tell, as the flow
// computes it (gamerecords.h): per grade and for the entered puzzles the
// games begun, solved, solved without aids, given up and left, the best,
// median and mean time and the last ten times; the times over the weeks as
// a chart with a table a screen reader reads; the day's puzzles of a month;
// and the records as CSV.
//
// Object names: "StreakLabel", "StatisticsTabs", "GroupTable" (one row per
// group), "TimesChart", "WeekTable", "MonthLabel", "MonthTable" (Mo..So),
// "PreviousMonthButton", "NextMonthButton", "CsvButton" ("Als CSV
// speichern…") and "StatisticsButtons" with "Schließen".
#pragma once

#include "gamerecords.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace trepix {

class TimesChart;

class StatisticsDialog final : public QDialog {
    Q_OBJECT

public:
    // records: every game that ended; today: the local date; saveCsv is
    // called by "Als CSV speichern…".
    StatisticsDialog(std::vector<SolvedGame> records, const QDate& today, std::function<void()> saveCsv,
                     QWidget* parent = nullptr);

    QTableWidget* GroupTable() const { return groups_; }
    QTableWidget* WeekTable() const { return weeks_; }
    QTableWidget* MonthTable() const { return month_; }
    TimesChart* Chart() const { return chart_; }
    // Shows the day's puzzles of another month.
    void ShowMonth(int year, int month);

private:
    std::vector<SolvedGame> records_;
    QDate shownMonth_;
    QTableWidget* groups_ = nullptr;
    QTableWidget* weeks_ = nullptr;
    QTableWidget* month_ = nullptr;
    QLabel* monthLabel_ = nullptr;
    TimesChart* chart_ = nullptr;
};

}  // namespace trepix
