// "Rätsel des Tages" and "Statistik…" in the window: the day's puzzle's
// title, the statistics dialog's tables (what a screen reader reads) and
// its chart, drawn at two sizes in a light and a dark scheme.
#include "palette_support.h"
#include "window_support.h"

#include "daypuzzle.h"
#include "dialogs/congratulation.h"
#include "dialogs/statisticsdialog.h"
#include "dialogs/timeschart.h"
#include "grades.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace trepix;
using namespace trepix::test;

namespace {

// Only the title and dialog tests use this date. It is a Thursday and falls in the last of the
// eight weeks that Records() fills. The dialog checks further down name exact cells for it, so
// moving it means working those out again.
const QDate Today(2026, 12, 17);

// Two months of games: leicht solved, one left; schwer solved each week;
// day's puzzles solved on three days of December.
std::vector<SolvedGame> Records()
{
    std::vector<SolvedGame> records;
    // The first Monday is 26 October 2026 and the eighth, seven weeks on, is 14 December. No week
    // is left out, which gives the week table its eight rows.
    for (int week = 0; week < 8; ++week) {
        const QDate monday = QDate(2026, 10, 26).addDays(7 * week);
        // Times rise from 4:00 to 6:20, so the best time expected later is the first week's
        // 240'000 ms, shown as 00:04:00.
        records.emplace_back(QStringLiteral("448"), GradeGentle, 240'000 + 20'000 * week, QStringList(), monday);
        // Times fall by a minute a week, from 25:00 to 18:00. The first one is the 00:25:00
        // expected in the oldest row of the week table.
        records.emplace_back(QStringLiteral("449"), GradeTough, 1'500'000 - 60'000 * week, QStringList(),
                             monday.addDays(2));
        records.emplace_back(QStringLiteral("44A"), GradeModerate, 600'000 + 30'000 * (week % 3), QStringList(),
                             monday.addDays(3));
        // Games with NoGrade are counted in the row "Eigene Rätsel". The last of them is dated 18
        // December, the day after Today, and is still among the eight expected there.
        records.emplace_back(QString(40, QLatin1Char('A')), NoGrade, 900'000, QStringList(), monday.addDays(4));
    }
    // The date after the outcome marks the game as that day's puzzle, and the month table goes by
    // it. The 13th is a Sunday in the week of 7 December, so no new week row comes from it.
    records.emplace_back(QStringLiteral("44B"), GradeHard, 2'400'000, QStringList(), QDate(2026, 12, 13),
                         GameOutcome::Solved, QDate(2026, 12, 13));
    records.emplace_back(QStringLiteral("44C"), GradeModerate, 700'000, QStringList(), QDate(2026, 12, 16),
                         GameOutcome::Solved, QDate(2026, 12, 16));
    // Solved with a tip, this game still counts as solved: it is one of the ten in the second row
    // and gives the 17th its mark.
    records.emplace_back(QStringLiteral("44D"), GradeModerate, 650'000, QStringList(QStringLiteral("tip")),
                         QDate(2026, 12, 17), GameOutcome::Solved, QDate(2026, 12, 17));
    // At 50 seconds this is shorter than every solved game of its grade, so the best time would
    // come out wrong if games left unfinished were counted.
    records.emplace_back(QStringLiteral("44E"), GradeGentle, 50'000, QStringList(), QDate(2026, 12, 17),
                         GameOutcome::Left);
    return records;
}

// How many pixels of image lie close to color.
int PixelsNear(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The differences of the three channels are summed: 7 off in each gives 21 and counts,
            // 8 off in each gives 24 and does not.
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) +
                    std::abs(p.blue() - color.blue()) < 24)
                ++count;
        }
    return count;
}

}  // namespace

// Only the title test starts the example game and its window; the others build their box, dialog
// or chart directly from fixed data.
class StatisticsTest : public QObject, private ExampleGame {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test and every data row, also when a check has failed and
    // left the test early. The palette belongs to the whole application, so a dark row would
    // otherwise colour the next one.
    void cleanup()
    {
        rig.reset();
        QApplication::setPalette(QPalette());
    }
    void theDaysPuzzleNamesItsDayAndGradeInTheTitle();
    void theDaysCongratulationAddsTheStreakAndCopiesTheResult();
    void theDialogShowsEveryGroupTheWeeksAndTheMonth();
    void theChartTellsTheSeriesApartInEitherScheme_data();
    void theChartTellsTheSeriesApartInEitherScheme();
};

void StatisticsTest::theDaysPuzzleNamesItsDayAndGradeInTheTitle()
{
    StartExample();
    // The new directory is deleted when the test returns, which is before cleanup() takes the
    // window down.
    QTemporaryDir dir;
    // No file: saving stays off; the clock says Thursday evening.
    W().SetStoreFile(dir.filePath(QStringLiteral("trepix.json")),
                     [] { return QDateTime(Today, QTime(21, 30)); });
    QAction* day = rig->Child<QAction>("DayPuzzleAction");
    QVERIFY(day);
    QCOMPARE(day->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    day->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(W().windowTitle(), QString("Rätsel des Tages, 17.12.2026 – mittel – Trepix"), 60'000);
    QCOMPARE(W().session().Current(), DayPuzzle({2026, 12, 17}, GradeModerate));
    // Another puzzle takes the title back.
    rig->random.ints = {0};
    rig->Child<QPushButton>("D2")->click();
    QCOMPARE(W().windowTitle(), QString("Trepix"));
}

void StatisticsTest::theDaysCongratulationAddsTheStreakAndCopiesTheResult()
{
    const QString result("Trepix · Rätsel des Tages 17.12.2026 · schwer · 0:12:34 · ohne Hilfen · Code 3GKM");
    // Emptied first, so that the comparison at the end cannot pass on text left from before.
    QGuiApplication::clipboard()->clear();
    const auto box = MakeDayCongratulationBox(nullptr, 1, 12, result);
    // The two numbers cover both word forms: 1 gives "1 Tag", 12 gives "12 Tagen".
    QCOMPARE(box->text(), QString("Gratulation! Aufgabe wurde erfolgreich gelöst!\n\n"
                                  "Rätsel des Tages: an 1 Tag in Folge gelöst (längste Serie: an 12 Tagen)."));
    QCOMPARE(box->informativeText(), result);
    auto* copy = box->findChild<QPushButton*>("CopyResultButton");
    QVERIFY(copy);
    QCOMPARE(copy->text(), QString("Ergebnis kopieren"));
    // Queued before exec(), which blocks in its own event loop; the click runs inside that loop
    // and has to end it for the test to go on.
    QTimer::singleShot(0, copy, &QPushButton::click);
    box->exec();
    QCOMPARE(QGuiApplication::clipboard()->text(), result);
}

void StatisticsTest::theDialogShowsEveryGroupTheWeeksAndTheMonth()
{
    int saved = 0;
    StatisticsDialog dialog(Records(), Today, [&saved] { ++saved; });
    dialog.show();
    // The check that the header is visible needs a dialog that is really on show.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTableWidget* groups = dialog.GroupTable();
    QCOMPARE(groups->rowCount(), StatisticsGroups);
    QCOMPARE(groups->horizontalHeaderItem(0)->text(), QString("Stufe"));
    QCOMPARE(groups->horizontalHeaderItem(2)->text(), QString("Gelöst"));
    QVERIFY(groups->horizontalHeader()->isVisible());
    // leicht: eight solved and one left; the best time first of the times.
    QCOMPARE(groups->item(0, 0)->text(), QString("leicht"));
    QCOMPARE(groups->item(0, 1)->text(), QString("9"));
    QCOMPARE(groups->item(0, 2)->text(), QString("8"));
    QCOMPARE(groups->item(0, 5)->text(), QString("1"));
    QCOMPARE(groups->item(0, 6)->text(), QString("00:04:00"));
    QCOMPARE(groups->item(4, 0)->text(), QString("Eigene Rätsel"));
    QCOMPARE(groups->item(4, 2)->text(), QString("8"));
    QCOMPARE(groups->item(1, 2)->text(), QString("10"));

    // One row per week, the latest first.
    QTableWidget* weeks = dialog.WeekTable();
    QCOMPARE(weeks->rowCount(), 8);
    QCOMPARE(weeks->item(0, 0)->text(), QString("14.12.2026"));
    QCOMPARE(weeks->item(7, 0)->text(), QString("26.10.2026"));
    QCOMPARE(weeks->item(7, 3)->text(), QString("00:25:00"));

    // December 2026 begins on a Tuesday; three day's puzzles solved.
    QTableWidget* month = dialog.MonthTable();
    QCOMPARE(month->item(0, 1)->text(), QString("1"));
    QVERIFY(!month->item(0, 0));
    QCOMPARE(month->item(1, 6)->text(), QString("13 ✔ SS"));
    QCOMPARE(month->item(2, 3)->text(), QString("17 ✔ M"));
    QCOMPARE(month->item(2, 3)->data(Qt::AccessibleTextRole).toString(), QString("17., gelöst: mittel"));
    // An own puzzle was solved on the 18th, but it carries no day's date, so the day reads as not
    // solved.
    QCOMPARE(month->item(2, 4)->data(Qt::AccessibleTextRole).toString(), QString("18., nicht gelöst"));
    // November 2026 begins on a Sunday.
    dialog.findChild<QPushButton*>("PreviousMonthButton")->click();
    QVERIFY(!month->item(0, 0));
    QCOMPARE(month->item(0, 6)->text(), QString("1"));
    dialog.findChild<QPushButton*>("CsvButton")->click();
    QCOMPARE(saved, 1);
}

// The column names and types here must match the QFETCH lines of the test, which runs once for
// each row.
void StatisticsTest::theChartTellsTheSeriesApartInEitherScheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QSize>("size");
    QTest::newRow("light, small") << false << QSize(320, 180);
    QTest::newRow("light, large") << false << QSize(800, 400);
    QTest::newRow("dark, small") << true << QSize(320, 180);
    QTest::newRow("dark, large") << true << QSize(800, 400);
}

void StatisticsTest::theChartTellsTheSeriesApartInEitherScheme()
{
    QFETCH(bool, dark);
    QFETCH(QSize, size);
    if (dark)
        QApplication::setPalette(DarkScheme());
    const Statistics statistics = ComputeStatistics(Records());
    TimesChart chart;
    chart.SetWeeks(statistics.weeks);
    chart.resize(size);
    // grab() draws the widget without showing it, so the size set before is the size of the
    // picture.
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Kept to be looked at when asked for.
    if (const QString folder = qEnvironmentVariable("TREPIX_CHART_PICTURES"); !folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("chart-%1-%2x%3.png")
                                             .arg(dark ? "dark" : "light")
                                             .arg(size.width())
                                             .arg(size.height())));
    // The ground follows the scheme, and every series shows in its colour.
    QCOMPARE(image.pixelColor(2, image.height() - 2).lightness() < 128, dark);
    // Every group needs a solved game in Records() for its colour to appear. GradeHard has just
    // one, so a series with a single value must also leave more than 20 pixels.
    for (int group = 0; group < StatisticsGroups; ++group)
        QVERIFY2(PixelsNear(image, TimesChart::SeriesColor(group, dark)) > 20, qPrintable(GroupName(group)));
    // The colours of one scheme are not those of the other.
    QVERIFY(TimesChart::SeriesColor(0, true) != TimesChart::SeriesColor(0, false));
}

QTEST_MAIN(StatisticsTest)
#include "statistics_test.moc"
