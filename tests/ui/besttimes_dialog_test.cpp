// The best times as the player sees them: times as text, the grades' names
// and the "Bestzeiten" dialog.
#include "by_trying_puzzle.h"
#include "codetext.h"
#include "enteredpuzzle.h"
#include "dialogs/besttimesdialog.h"
#include "palette_support.h"
#include "store.h"
#include "table_support.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace trepix;

Q_DECLARE_METATYPE(std::vector<trepix::SolvedGame>)

namespace {

QDate day(int dayOfMonth) { return QDate(2024, 3, dayOfMonth); }
// A collection puzzle's code, as a solve records it.
QString code(int puzzle, int variants = 0) { return trepix::CollectionCode(puzzle, variants); }

// Seven solves of five puzzles in three grades, in the order the store
// keeps them.
std::vector<SolvedGame> someSolvedGames()
{
    return {
        {code(40), 2, 90'187'500, {}, day(2)},  // 25 hours and more
        {code(7), 2, 1'200'000, {}, day(1)},
        {code(12), 1, 479'099, {}, day(1)},
        {code(3), 1, 300'900, {}, day(3)},      // the best "leicht": cut off, not rounded up
        {code(25), 4, 3'599'999, {QStringLiteral("Hilfe geben")}, day(4)},
        {code(7), 2, 930'250, {}, day(5)},      // faster: the new best of puzzle 7
        {code(12), 1, 480'000, {}, day(6)},     // slower: puzzle 12 keeps its first time
    };
}

// The code of a puzzle entered from paper that only trying solves.
QString byTryingCode()
{
    const auto entered = ReadEnteredPuzzle(test::ByTryingPuzzleText).puzzle;
    return entered ? CodeText(PuzzleRef::Entered(*entered)) : QString();
}

// One solve each of puzzles 1..count, the grades taking turns.
std::vector<SolvedGame> manySolvedGames(int count)
{
    std::vector<SolvedGame> solved;
    for (int puzzle = 1; puzzle <= count; ++puzzle)
        solved.push_back({code(puzzle), 1 + puzzle % 4, 60'000 + puzzle * 1'000, {}, day(1)});
    return solved;
}

QStringList headerTexts(const QTableWidget& table)
{
    QStringList headers;
    for (int c = 0; c < table.columnCount(); ++c)
        headers << table.horizontalHeaderItem(c)->text();
    return headers;
}

// The rows selected whole.
QList<int> selectedRows(const QTableWidget& table)
{
    QList<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

// What keeps a column of the table from showing its widest text and its
// heading whole, with a letter's room to spare so that neighbouring columns
// do not run into each other, side by side with the others in the table's
// view; empty when nothing does.
QString columnsCut(QTableWidget& table)
{
    const QHeaderView* header = table.horizontalHeader();
    if (header->length() > table.viewport()->width())
        return QStringLiteral("%1: columns of %2 pixels in a view of %3")
            .arg(table.objectName()).arg(header->length()).arg(table.viewport()->width());
    for (int c = 0; c < table.columnCount(); ++c) {
        const int needed = std::max(static_cast<QAbstractItemView&>(table).sizeHintForColumn(c),
                                    header->sectionSizeHint(c)) +
                           table.fontMetrics().horizontalAdvance(QLatin1Char('M'));
        if (table.columnWidth(c) < needed)
            return QStringLiteral("%1: column %2 has %3 of %4 pixels")
                .arg(table.objectName()).arg(c).arg(table.columnWidth(c)).arg(needed);
    }
    return {};
}

}  // namespace

class BestTimesDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<BestTimesDialog> dialog;

    void openDialog(const std::vector<SolvedGame>& solved)
    {
        dialog = std::make_unique<BestTimesDialog>(solved);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }
    QTableWidget* tableNamed(const QString& name) { return dialog->findChild<QTableWidget*>(name); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

private slots:
    void cleanup()
    {
        dialog.reset();
        QApplication::setPalette(QPalette());
    }

    void formatsTimes_data();
    void formatsTimes();
    void namesGrades_data();
    void namesGrades();
    void aPuzzleWithoutAGradeHasItsOwnRowAfterTheGrades();
    void showsTimesPerGradeAndPerPuzzle_data();
    void showsTimesPerGradeAndPerPuzzle();
    void puzzleShowsTheGradeOfItsLatestSolve_data();
    void puzzleShowsTheGradeOfItsLatestSolve();
    void saysSoWhenNothingIsSolved();
    void closes_data();
    void closes();
    void tablesAreReadOnlyAndKeyboardNavigable();
    void staysOnTheScreenAndScrollsInsideTheTable();
    void showsAllOfFewPuzzlesWithoutScrolling();
    void classicColoursUnderADarkScheme();
};

void BestTimesDialogTest::formatsTimes_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "00:00:00";
    QTest::newRow("under a second is cut off") << qint64(999) << "00:00:00";
    QTest::newRow("one second") << qint64(1000) << "00:00:01";
    QTest::newRow("a minute less a millisecond") << qint64(59'999) << "00:00:59";
    QTest::newRow("like the clock") << qint64(754'000) << "00:12:34";
    QTest::newRow("an hour less a millisecond") << qint64(3'599'999) << "00:59:59";
    QTest::newRow("last moment of a day") << qint64(86'399'999) << "23:59:59";
    QTest::newRow("a whole day does not wrap") << qint64(86'400'000) << "24:00:00";
    QTest::newRow("over a day") << qint64(90'187'500) << "25:03:07";
    QTest::newRow("three digits of hours") << qint64(360'000'000) << "100:00:00";
    QTest::newRow("longest time a store keeps") << MaxStoredMilliseconds << "87600:00:00";
    QTest::newRow("negative") << qint64(-1500) << "00:00:00";
}

void BestTimesDialogTest::formatsTimes()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(formatBestTime(milliseconds), text);
}

void BestTimesDialogTest::namesGrades_data()
{
    // The name of the difficulty, and that of a solved game's grade.
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("solvedName");
    QTest::newRow("every puzzle, or no grade") << 0 << "Alle" << "nur mit Probieren";
    QTest::newRow("1") << 1 << "leicht" << "leicht";
    QTest::newRow("2") << 2 << "mittel" << "mittel";
    QTest::newRow("3") << 3 << "schwer" << "schwer";
    QTest::newRow("4") << 4 << "sehr schwer" << "sehr schwer";
}

void BestTimesDialogTest::namesGrades()
{
    QFETCH(int, grade);
    QFETCH(QString, name);
    QFETCH(QString, solvedName);
    QCOMPARE(gradeName(grade), name);
    QCOMPARE(solvedGradeName(grade), solvedName);
}

// A puzzle from paper that only trying solves counts among the puzzles by
// its code, after the collection's, and its solves in a row of their own
// after every grade.
void BestTimesDialogTest::aPuzzleWithoutAGradeHasItsOwnRowAfterTheGrades()
{
    std::vector<SolvedGame> solved = someSolvedGames();
    solved.insert(solved.begin(), {byTryingCode(), NoGrade, 7'200'000, {}, day(2)});
    solved.push_back({byTryingCode(), NoGrade, 5'400'000, {QStringLiteral("tip")}, day(7)});
    openDialog(solved);
    const QList<QStringList> byGrade = test::RowTexts(*tableNamed("GradeTimesTable"));
    QCOMPARE(byGrade.size(), 4);
    QCOMPARE(byGrade.first().first(), "leicht");
    QCOMPARE(byGrade.last(), (QStringList{"nur mit Probieren", "01:30:00", "01:45:00", "2"}));
    const QList<QStringList> byPuzzle = test::RowTexts(*tableNamed("PuzzleTimesTable"));
    QCOMPARE(byPuzzle.size(), 6);
    QCOMPARE(byPuzzle.last(), (QStringList{byTryingCode(), "nur mit Probieren", "01:30:00", "2"}));
    for (const char* name : {"GradeTimesTable", "PuzzleTimesTable"})
        QVERIFY2(columnsCut(*tableNamed(name)).isEmpty(), qPrintable(columnsCut(*tableNamed(name))));
}

void BestTimesDialogTest::showsTimesPerGradeAndPerPuzzle_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<bool>>("numbers");
    QTest::addColumn<QList<QStringList>>("rows");
    // "leicht": 300 900, 479 099 and 480 000 ms, a mean of 419 999.67 that
    // rounds to 7 minutes (cut off unrounded it would be 00:06:59).
    // "mittel": 1 200 000, 930 250 and 90 187 500 ms, a mean of
    // 30 772 583 ms. No "schwer": nothing of it is solved.
    QTest::newRow("per grade") << "GradeTimesTable" << "Bestzeiten nach Schwierigkeit"
                               << QStringList{"Schwierigkeit", "Bestzeit", "Durchschnitt", "Gelöst"}
                               << QList<bool>{false, true, true, true}
                               << QList<QStringList>{{"leicht", "00:05:00", "00:07:00", "3"},
                                                     {"mittel", "00:15:30", "08:32:52", "3"},
                                                     {"sehr schwer", "00:59:59", "00:59:59", "1"}};
    QTest::newRow("per puzzle") << "PuzzleTimesTable" << "Bestzeiten nach Rätsel"
                                << QStringList{"Rätsel-Code", "Schwierigkeit", "Bestzeit", "Gelöst"}
                                << QList<bool>{false, false, true, true}
                                << QList<QStringList>{{code(3), "leicht", "00:05:00", "1"},
                                                      {code(7), "mittel", "00:15:30", "2"},
                                                      {code(12), "leicht", "00:07:59", "2"},
                                                      {code(25), "sehr schwer", "00:59:59", "1"},
                                                      {code(40), "mittel", "25:03:07", "1"}};
}

void BestTimesDialogTest::showsTimesPerGradeAndPerPuzzle()
{
    QFETCH(QString, table);
    QFETCH(QString, accessibleName);
    QFETCH(QStringList, headers);
    QFETCH(QList<bool>, numbers);
    QFETCH(QList<QStringList>, rows);
    dialog = std::make_unique<BestTimesDialog>(someSolvedGames());
    QCOMPARE(dialog->windowTitle(), "Bestzeiten");
    QVERIFY(dialog->isModal());
    QVERIFY(!dialog->findChild<QLabel*>("NoBestTimesLabel"));

    QTableWidget* t = tableNamed(table);
    QVERIFY(t);
    QCOMPARE(headerTexts(*t), headers);
    QCOMPARE(test::RowTexts(*t), rows);
    // Numbers and times right-aligned, names left, each header like its
    // column.
    for (int c = 0; c < t->columnCount(); ++c) {
        const int expected = numbers.at(c) ? Qt::AlignRight : Qt::AlignLeft;
        QCOMPARE(t->horizontalHeaderItem(c)->textAlignment() & Qt::AlignHorizontal_Mask, expected);
        for (int r = 0; r < t->rowCount(); ++r)
            QCOMPARE(t->item(r, c)->textAlignment() & Qt::AlignHorizontal_Mask, expected);
    }
    // What a screen reader calls the table.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(t);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Table);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

void BestTimesDialogTest::puzzleShowsTheGradeOfItsLatestSolve_data()
{
    // The collection's grades can change between versions of the game, so
    // one puzzle's solves may carry different grades.
    QTest::addColumn<std::vector<SolvedGame>>("solved");
    QTest::addColumn<QString>("puzzleGrade");
    QTest::addColumn<QStringList>("grades");
    QTest::newRow("later on the same day")
        << std::vector<SolvedGame>{{code(5), 3, 1000, {}, day(1)}, {code(5), 2, 2000, {}, day(1)}}
        << "mittel" << QStringList{"mittel", "schwer"};
    QTest::newRow("a later day stored last")
        << std::vector<SolvedGame>{{code(5), 3, 1000, {}, day(1)}, {code(5), 4, 2000, {}, day(2)}}
        << "sehr schwer" << QStringList{"schwer", "sehr schwer"};
    // Saving merges the solves of another running game after one's own.
    // The same puzzle in another disguise is the same puzzle.
    QTest::newRow("a later day stored first")
        << std::vector<SolvedGame>{{code(5, 9), 2, 1000, {}, day(9)}, {code(5), 3, 2000, {}, day(1)}}
        << "mittel" << QStringList{"mittel", "schwer"};
}

void BestTimesDialogTest::puzzleShowsTheGradeOfItsLatestSolve()
{
    QFETCH(std::vector<SolvedGame>, solved);
    QFETCH(QString, puzzleGrade);
    QFETCH(QStringList, grades);
    dialog = std::make_unique<BestTimesDialog>(solved);
    QTableWidget* byPuzzle = tableNamed("PuzzleTimesTable");
    QCOMPARE(test::RowTexts(*byPuzzle), (QList<QStringList>{{code(5), puzzleGrade, "00:00:01", "2"}}));
    // Each solve still counts in the grade it was recorded with.
    QStringList shownGrades;
    QTableWidget* byGrade = tableNamed("GradeTimesTable");
    for (int r = 0; r < byGrade->rowCount(); ++r)
        shownGrades << byGrade->item(r, 0)->text();
    QCOMPARE(shownGrades, grades);
}

void BestTimesDialogTest::saysSoWhenNothingIsSolved()
{
    openDialog({});
    QCOMPARE(dialog->windowTitle(), "Bestzeiten");
    auto* none = dialog->findChild<QLabel*>("NoBestTimesLabel");
    QVERIFY(none);
    QVERIFY(none->isVisible());
    QCOMPARE(none->text(), "Noch kein Rätsel gelöst.");
    QVERIFY(none->width() >= none->sizeHint().width());
    QVERIFY(dialog->findChildren<QTableWidget*>().isEmpty());
    auto* buttons = dialog->findChild<QDialogButtonBox*>("BestTimesButtons");
    QVERIFY(buttons);
    QVERIFY(buttons->isVisible());
    // Wide enough for the desktop to show the whole title, "Bestzeiten —
    // Trepix" in bold, beside an icon and three buttons of the title bar.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    const int needed = title.horizontalAdvance(QStringLiteral("Bestzeiten — Trepix")) + 4 * title.height();
    QVERIFY2(dialog->minimumWidth() >= needed, qPrintable(QString("%1 < %2").arg(dialog->minimumWidth()).arg(needed)));
    QVERIFY(dialog->width() >= needed);
}

void BestTimesDialogTest::closes_data()
{
    QTest::addColumn<std::vector<SolvedGame>>("solved");
    QTest::addColumn<bool>("escape");  // else a click on "Schließen"
    QTest::newRow("Esc in the tables") << someSolvedGames() << true;
    QTest::newRow("Esc when nothing is solved") << std::vector<SolvedGame>{} << true;
    QTest::newRow("Schließen") << someSolvedGames() << false;
    QTest::newRow("Schließen when nothing is solved") << std::vector<SolvedGame>{} << false;
}

void BestTimesDialogTest::closes()
{
    QFETCH(std::vector<SolvedGame>, solved);
    QFETCH(bool, escape);
    openDialog(solved);
    auto* buttons = dialog->findChild<QDialogButtonBox*>("BestTimesButtons");
    QVERIFY(buttons);
    QCOMPARE(buttons->buttons().size(), 1);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    QVERIFY(close);
    QCOMPARE(close->text(), "Schließen");
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    if (escape) {
        // From where the focus is when the dialog opens: the first table,
        // which must not keep the key for itself.
        if (!solved.empty())
            QCOMPARE(QApplication::focusWidget(), tableNamed("GradeTimesTable"));
        press(Qt::Key_Escape);
    } else {
        QTest::mouseClick(close, Qt::LeftButton);
    }
    QVERIFY(!dialog->isVisible());
    QCOMPARE(rejected.size(), 1);
}

void BestTimesDialogTest::tablesAreReadOnlyAndKeyboardNavigable()
{
    openDialog(someSolvedGames());
    QTableWidget* byGrade = tableNamed("GradeTimesTable");
    QTableWidget* byPuzzle = tableNamed("PuzzleTimesTable");
    QPushButton* close = dialog->findChild<QDialogButtonBox*>("BestTimesButtons")->button(QDialogButtonBox::Close);
    const QList<QStringList> rows = test::RowTexts(*byPuzzle);

    // Tab goes from table to table and on to the button, not from cell to
    // cell.
    QCOMPARE(QApplication::focusWidget(), byGrade);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), byPuzzle);
    // The keys select whole rows.
    press(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(selectedRows(*byPuzzle), QList<int>{4});
    QCOMPARE(byPuzzle->selectionModel()->selectedIndexes().size(), 4);
    press(Qt::Key_Up);
    QCOMPARE(selectedRows(*byPuzzle), QList<int>{3});
    press(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(selectedRows(*byPuzzle), QList<int>{0});
    // Nothing opens an editor: not F2, not typing, not a double click.
    press(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "99");
    QTest::mouseDClick(byPuzzle->viewport(), Qt::LeftButton, {},
                       byPuzzle->visualItemRect(byPuzzle->item(1, 2)).center());
    QCOMPARE(selectedRows(*byPuzzle), QList<int>{1});
    QVERIFY(dialog->findChildren<QLineEdit*>().isEmpty());
    QCOMPARE(test::RowTexts(*byPuzzle), rows);
    for (QTableWidget* table : {byGrade, byPuzzle})
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                QVERIFY(!(table->item(r, c)->flags() & Qt::ItemIsEditable));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);

    // The headings' keys lead to their tables.
    press(Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), byGrade);
    press(Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), byPuzzle);
}

void BestTimesDialogTest::staysOnTheScreenAndScrollsInsideTheTable()
{
    // Far more rows than any screen holds, in every grade and without one.
    std::vector<SolvedGame> solved = manySolvedGames(300);
    solved.push_back({byTryingCode(), NoGrade, 7'200'000, {}, day(2)});
    openDialog(solved);
    const QRect screen = dialog->screen()->availableGeometry();
    QVERIFY2(screen.contains(dialog->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 on a screen of %3 x %4")
                            .arg(dialog->width()).arg(dialog->height())
                            .arg(screen.width()).arg(screen.height())));
    // It takes most of the screen's height, not just the two thirds Qt
    // gives a window by itself: every row more in view helps.
    QVERIFY2(dialog->frameGeometry().height() >= screen.height() * 4 / 5,
             qPrintable(QString::number(dialog->frameGeometry().height())));
    // The puzzles' table scrolls, with a good part of its rows in view.
    QTableWidget* byPuzzle = tableNamed("PuzzleTimesTable");
    QCOMPARE(byPuzzle->rowCount(), 301);
    QVERIFY(byPuzzle->verticalScrollBar()->isVisible());
    QVERIFY2(byPuzzle->viewport()->height() >= 4 * byPuzzle->rowHeight(0),
             qPrintable(QString::number(byPuzzle->viewport()->height())));
    // All four grades and the row without one in view without scrolling.
    QTableWidget* byGrade = tableNamed("GradeTimesTable");
    QCOMPARE(byGrade->rowCount(), 5);
    QVERIFY(!byGrade->verticalScrollBar()->isVisible());
    QVERIFY(byGrade->viewport()->rect().contains(byGrade->visualItemRect(byGrade->item(4, 3))));
    // Every column shows all of its texts, none hidden sideways.
    for (QTableWidget* table : {byGrade, byPuzzle})
        QVERIFY2(columnsCut(*table).isEmpty(), qPrintable(columnsCut(*table)));
}

void BestTimesDialogTest::showsAllOfFewPuzzlesWithoutScrolling()
{
    openDialog(someSolvedGames());
    for (const char* name : {"GradeTimesTable", "PuzzleTimesTable"}) {
        QTableWidget* table = tableNamed(name);
        QVERIFY2(!table->verticalScrollBar()->isVisible(), name);
        QVERIFY2(columnsCut(*table).isEmpty(), qPrintable(columnsCut(*table)));
        const int last = table->rowCount() - 1;
        QVERIFY2(table->viewport()->rect().contains(
                     table->visualItemRect(table->item(last, table->columnCount() - 1))),
                 name);
    }
    // Made taller, the dialog gives the room to the puzzles, where more
    // rows may come; the grades' table keeps its height.
    QTableWidget* byGrade = tableNamed("GradeTimesTable");
    QTableWidget* byPuzzle = tableNamed("PuzzleTimesTable");
    const int gradeHeight = byGrade->height();
    const int puzzleHeight = byPuzzle->height();
    dialog->resize(dialog->width(), dialog->height() + 60);
    QTRY_COMPARE(byPuzzle->height(), puzzleHeight + 60);
    QCOMPARE(byGrade->height(), gradeHeight);
}

void BestTimesDialogTest::classicColoursUnderADarkScheme()
{
    QApplication::setPalette(test::DarkScheme());
    openDialog(someSolvedGames());
    // Dark text on light ground everywhere: the dialog and its headings,
    // the tables and their headers, the button.
    const auto lightWithDarkText = [](QWidget* w, QPalette::ColorRole ground, QPalette::ColorRole text) {
        const QPalette p = w->palette();
        return p.color(ground).lightness() > 200 && test::ContrastRatio(p.color(text), p.color(ground)) >= 4.5;
    };
    QVERIFY(lightWithDarkText(dialog.get(), QPalette::Window, QPalette::WindowText));
    for (const char* name : {"GradeTimesLabel", "PuzzleTimesLabel"})
        QVERIFY2(lightWithDarkText(dialog->findChild<QLabel*>(name), QPalette::Window, QPalette::WindowText), name);
    for (const char* name : {"GradeTimesTable", "PuzzleTimesTable"}) {
        QTableWidget* table = tableNamed(name);
        QVERIFY2(lightWithDarkText(table, QPalette::Base, QPalette::Text), name);
        QVERIFY2(lightWithDarkText(table, QPalette::AlternateBase, QPalette::Text), name);
        QVERIFY2(lightWithDarkText(table->horizontalHeader(), QPalette::Button, QPalette::ButtonText), name);
    }
    QPushButton* close = dialog->findChild<QDialogButtonBox*>("BestTimesButtons")->button(QDialogButtonBox::Close);
    QVERIFY(lightWithDarkText(close, QPalette::Button, QPalette::ButtonText));

    // And on screen: a cell of the puzzles' table (which has no focus, so no
    // row is highlighted) holds dark text on a light ground.
    QTableWidget* byPuzzle = tableNamed("PuzzleTimesTable");
    const QImage cell = byPuzzle->viewport()->grab(byPuzzle->visualItemRect(byPuzzle->item(0, 2))).toImage();
    QColor darkest = Qt::white;
    QColor lightest = Qt::black;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QColor pixel = cell.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness())
                darkest = pixel;
            if (pixel.lightness() > lightest.lightness())
                lightest = pixel;
        }
    QVERIFY(lightest.lightness() > 200);
    QVERIFY(test::ContrastRatio(darkest, lightest) >= 4.5);
}

QTEST_MAIN(BestTimesDialogTest)
#include "besttimes_dialog_test.moc"
