/*
 * Turns a list of solved games into three pages: totals for each group, times by week and a
 * calendar of the day's puzzles. The totals and weeks are computed once in the constructor and
 * copied into table cells as text. The calendar is computed again for each month shown, which is
 * why the dialog keeps records_ and the first day of the month in shownMonth_. Table and Put give
 * the tables their common look and spoken texts.
 */
#include "dialogs/statisticsdialog.h"

#include "dialogs/besttimesdialog.h"
#include "dialogs/timeschart.h"
#include "grades.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trepix {

namespace {

// The plural has the form that follows "an" in the streak line: 0 gives "0 Tagen", 1 gives "1
// Tag", 5 gives "5 Tagen".
QString Days(int n)
{
    return n == 1 ? QStringLiteral("1 Tag") : QStringLiteral("%1 Tagen").arg(n);
}

// A missing time becomes a dash. Put compares with the same character to give it a spoken word, so
// both places have to change together.
QString Time(const std::optional<qint64>& ms)
{
    return ms ? formatBestTime(*ms) : QStringLiteral("–");
}

// Makes an empty table for reading, with one column for each header; the caller sets the number of
// rows before filling it.
QTableWidget* Table(const QString& name, const QString& accessible, const QStringList& headers, QWidget* parent)
{
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(accessible);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control and does not walk through its cells; the arrow
    // keys do that.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setHighlightSections(false);
    return table;
}

void Put(QTableWidget* table, int row, int column, const QString& text, bool right = false)
{
    auto* item = new QTableWidgetItem(text);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A time not there yet is a dash to see and a word to hear.
    if (text == QStringLiteral("–"))
        item->setData(Qt::AccessibleTextRole, QStringLiteral("keine"));
    // The table takes ownership of the item and deletes one that was in the cell before.
    table->setItem(row, column, item);
}

// The German short names of the weekdays, Monday first.
const char* const WeekdayNames[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

}  // namespace

StatisticsDialog::StatisticsDialog(std::vector<SolvedGame> records, const QDate& today,
                                   std::function<void()> saveCsv, QWidget* parent)
    : QDialog(parent), records_(std::move(records))
{
    setObjectName(QStringLiteral("StatisticsDialog"));
    setWindowTitle(QStringLiteral("Statistik"));
    // Computed from the member, since the parameter has been moved from. The result lives as long
    // as the constructor; what the tables show is text made from it.
    const Statistics statistics = ComputeStatistics(records_);
    const Streaks streaks = DayStreaks(records_, today);

    auto* layout = new QVBoxLayout(this);
    auto* streak = new QLabel(QStringLiteral("Rätsel des Tages in Folge gelöst an %1, längste Serie an %2")
                                  .arg(Days(streaks.current), Days(streaks.longest)),
                              this);
    streak->setObjectName(QStringLiteral("StreakLabel"));
    layout->addWidget(streak);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("StatisticsTabs"));
    layout->addWidget(tabs, 1);

    // The groups, one row each.
    groups_ = Table(QStringLiteral("GroupTable"), QStringLiteral("Spiele je Stufe"),
                    {QStringLiteral("Stufe"), QStringLiteral("Begonnen"), QStringLiteral("Gelöst"),
                     QStringLiteral("Ohne Hilfen"), QStringLiteral("Lösung gezeigt"), QStringLiteral("Verlassen"),
                     QStringLiteral("Bestzeit"), QStringLiteral("Median"), QStringLiteral("Durchschnitt"),
                     QStringLiteral("Letzte zehn Zeiten")},
                    this);
    groups_->setRowCount(StatisticsGroups);
    // Row g holds group g, the same index that picks its name here and its column in the table of
    // weeks.
    for (int g = 0; g < StatisticsGroups; ++g) {
        const GroupStatistics& s = statistics.groups[std::size_t(g)];
        Put(groups_, g, 0, GroupName(g));
        Put(groups_, g, 1, QString::number(s.begun), true);
        Put(groups_, g, 2, QString::number(s.solved), true);
        Put(groups_, g, 3, QString::number(s.solvedWithoutAids), true);
        Put(groups_, g, 4, QString::number(s.solutionShown), true);
        Put(groups_, g, 5, QString::number(s.left), true);
        Put(groups_, g, 6, Time(s.best), true);
        Put(groups_, g, 7, Time(s.median), true);
        Put(groups_, g, 8, Time(s.mean), true);
        QStringList last;
        for (const qint64 t : s.lastTen)
            last << formatBestTime(t);
        Put(groups_, g, 9, last.join(QStringLiteral(", ")));
    }
    // Done after filling, because the widths are taken from the contents.
    groups_->resizeColumnsToContents();
    tabs->addTab(groups_, QStringLiteral("Übersicht"));

    // The chart, and its values as a table beneath it.
    auto* chartPage = new QWidget(this);
    auto* chartLayout = new QVBoxLayout(chartPage);
    chart_ = new TimesChart(chartPage);
    // The chart draws the last half year, readable at a glance; the table
    // beneath it holds every week.
    constexpr std::size_t ChartWeeks = 26;
    // With 30 weeks the chart starts at index 4 and takes the last 26; with 10 it starts at 0. The
    // comparison comes first because the sizes are unsigned and 10 - 26 would wrap to a huge
    // number.
    const std::size_t from = statistics.weeks.size() > ChartWeeks ? statistics.weeks.size() - ChartWeeks : 0;
    chart_->SetWeeks({statistics.weeks.begin() + std::ptrdiff_t(from), statistics.weeks.end()});
    chartLayout->addWidget(chart_, 3);
    QStringList weekHeaders = {QStringLiteral("Woche ab")};
    for (int g = 0; g < StatisticsGroups; ++g)
        weekHeaders << GroupName(g);
    weeks_ = Table(QStringLiteral("WeekTable"), QStringLiteral("Mittlere Lösungszeit je Woche"), weekHeaders,
                   chartPage);
    weeks_->setRowCount(int(statistics.weeks.size()));
    // The latest week first.
    for (std::size_t i = 0; i < statistics.weeks.size(); ++i) {
        // The weeks are stored oldest first, so the index runs backwards: of 30 weeks, row 0 shows
        // weeks[29] and row 29 shows weeks[0].
        const WeekTimes& week = statistics.weeks[statistics.weeks.size() - 1 - i];
        Put(weeks_, int(i), 0, week.monday.toString(QStringLiteral("dd.MM.yyyy")));
        // Column 0 holds the week's Monday, so group g stands in column g + 1, in line with the
        // headers above.
        for (int g = 0; g < StatisticsGroups; ++g)
            Put(weeks_, int(i), g + 1, Time(week.median[std::size_t(g)]), true);
    }
    weeks_->resizeColumnsToContents();
    chartLayout->addWidget(weeks_, 2);
    tabs->addTab(chartPage, QStringLiteral("Zeiten über die Wochen"));
    chart_->setToolTip(QStringLiteral("Mittlere Lösungszeit je Woche, das letzte halbe Jahr"));

    // The month of the day's puzzles.
    auto* monthPage = new QWidget(this);
    auto* monthLayout = new QVBoxLayout(monthPage);
    auto* monthBar = new QHBoxLayout;
    auto* previous = new QPushButton(QStringLiteral("◀ Voriger Monat"), monthPage);
    previous->setObjectName(QStringLiteral("PreviousMonthButton"));
    auto* next = new QPushButton(QStringLiteral("Nächster Monat ▶"), monthPage);
    next->setObjectName(QStringLiteral("NextMonthButton"));
    monthLabel_ = new QLabel(monthPage);
    monthLabel_->setObjectName(QStringLiteral("MonthLabel"));
    monthLabel_->setAlignment(Qt::AlignCenter);
    monthBar->addWidget(previous);
    monthBar->addWidget(monthLabel_, 1);
    monthBar->addWidget(next);
    monthLayout->addLayout(monthBar);
    QStringList dayHeaders;
    for (const char* name : WeekdayNames)
        dayHeaders << QString::fromLatin1(name);
    month_ = Table(QStringLiteral("MonthTable"), QStringLiteral("Rätsel des Tages im Monat"), dayHeaders, monthPage);
    // Here each cell is a day of its own, so single cells are selected and not whole weeks.
    month_->setSelectionBehavior(QAbstractItemView::SelectItems);
    month_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    month_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    monthLayout->addWidget(month_, 1);
    auto* key = new QLabel(QStringLiteral("An gelösten Tagen stehen die Stufen: L leicht, M mittel, S schwer, "
                                          "SS sehr schwer."),
                           monthPage);
    key->setWordWrap(true);
    monthLayout->addWidget(key);
    tabs->addTab(monthPage, QStringLiteral("Rätsel des Tages"));
    // shownMonth_ is the first of a month, a day every month has, so adding or taking a month does
    // not shorten the date. The year follows along: one month before January 2024 is December
    // 2023.
    connect(previous, &QPushButton::clicked, this, [this] {
        const QDate before = shownMonth_.addMonths(-1);
        ShowMonth(before.year(), before.month());
    });
    connect(next, &QPushButton::clicked, this, [this] {
        const QDate after = shownMonth_.addMonths(1);
        ShowMonth(after.year(), after.month());
    });
    // Needs monthLabel_ and month_, so it comes after both are made.
    ShowMonth(today.year(), today.month());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("StatisticsButtons"));
    auto* csv = buttons->addButton(QStringLiteral("Als CSV speichern…"), QDialogButtonBox::ActionRole);
    csv->setObjectName(QStringLiteral("CsvButton"));
    // The button works when there are records to write and the caller passed a function; an empty
    // std::function counts as false.
    csv->setEnabled(!records_.empty() && saveCsv);
    // The function is captured by value, because the parameter is gone once the constructor
    // returns.
    connect(csv, &QPushButton::clicked, this, [saveCsv] {
        if (saveCsv)
            saveCsv();
    });
    // The Close button has the reject role, so pressing it emits rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 520);
    // The first row is what a screen reader reads first: made current once
    // the table has the focus on screen, so that the change is told.
    groups_->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, groups_, [table = groups_] { table->setCurrentCell(0, 0); });
}

// Fills the calendar for one month, a row for each week from Monday to Sunday. Called once by the
// constructor and then by the two month buttons, each time replacing all that was shown.
void StatisticsDialog::ShowMonth(int year, int month)
{
    shownMonth_ = QDate(year, month, 1);
    // The German locale is named outright, so the month matches the German texts whatever the
    // system's language.
    monthLabel_->setText(QLocale(QLocale::German).toString(shownMonth_, QStringLiteral("MMMM yyyy")));
    const std::map<int, std::vector<int>> solved = MonthOfDayPuzzles(records_, year, month);
    // Indexed by grade: 1 gives "L", 4 gives "SS", and 0 an empty text. A grade has to lie between
    // 0 and 4.
    static const char* const Short[] = {"", "L", "M", "S", "SS"};
    // Old days go first: the cells before the 1st and after the last day are not written below and
    // would otherwise still show another month.
    month_->clearContents();
    // dayOfWeek() counts Monday as 1 and Sunday as 7, so offset is the number of empty cells
    // before the 1st, from 0 to 6.
    const int offset = shownMonth_.dayOfWeek() - 1;
    const int days = shownMonth_.daysInMonth();
    // Rounds up to whole weeks. A month of 31 days that starts on a Saturday has offset 5 and
    // needs (5 + 31 + 6) / 7 = 6 rows; 28 days from a Monday need 34 / 7 = 4.
    month_->setRowCount((offset + days + 6) / 7);
    for (int day = 1; day <= days; ++day) {
        QString text = QString::number(day);
        QString spoken = QStringLiteral("%1., nicht gelöst").arg(day);
        if (const auto found = solved.find(day); found != solved.end()) {
            QStringList grades, names;
            // A day can hold several grades, one for each entry found. Solved in L and S, the 5th
            // reads "5 ✔ L S", while the spoken text uses the full names.
            for (const int grade : found->second) {
                grades << QString::fromLatin1(Short[grade]);
                names << QString::fromUtf8(GradeName(grade));
            }
            text += QStringLiteral(" ✔ ") + grades.join(QLatin1Char(' '));
            spoken = QStringLiteral("%1., gelöst: %2").arg(day).arg(names.join(QStringLiteral(", ")));
        }
        auto* item = new QTableWidgetItem(text);
        item->setData(Qt::AccessibleTextRole, spoken);
        item->setTextAlignment(Qt::AlignCenter);
        if (solved.contains(day)) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        // Cells are counted from the first Monday shown. With offset 5, day 1 is cell 5, in row 0
        // under "Sa", and day 3 is cell 7, in row 1 under "Mo".
        month_->setItem((offset + day - 1) / 7, (offset + day - 1) % 7, item);
    }
}

}  // namespace trepix
