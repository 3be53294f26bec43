// "Tipp" in the window: the key and the menu item mark the step's cells on
// the board and show its sentence beside it, cost three minutes, go with
// the next change to the board and rest while the game does.
#include "window_support.h"

#include "board_fill.h"
#include "panel/sidepanel.h"
#include "panel/tipnote.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace trepix;
using namespace trepix::test;

namespace {

const QColor Purple(170, 51, 119);  // what a step concludes
const QColor Blue(0, 114, 178);     // what it rests on

// On the example as written, the given 2 in row 1, column 3 leaves its row
// and column.
const QString FirstTip = QStringLiteral(
    "In Zeile 1, Spalte 3 steht die 2, also kann die 2 sonst nirgends in Zeile 1 und Spalte 3 stehen.");

}  // namespace

class TipTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QAction* TipAction() { return rig->Child<QAction>("TipAction"); }
    TipNote* Note() { return rig->Child<TipNote>("TipNote"); }
    QWidget* Rules() { return rig->Child<QWidget>("M1"); }
    QString Clock()
    {
        W().Timer1Timer();
        return rig->Child<QLabel>("L7")->text();
    }
    int Pixels(const QImage& image, int col, int row, const QColor& colour)
    {
        return CountPixels(image, CellInterior(W(), col, row), Exactly(colour));
    }
    // Types text into a cell through the entry box.
    void Enter(int col, int row, const char* text)
    {
        QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(col, row).center());
        auto* edit = rig->Child<QLineEdit>("Edit1");
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString CellName(int col, int row)
    {
        return QAccessible::queryAccessibleInterface(View())->tableInterface()->cellAt(row - 1, col - 1)->text(
            QAccessible::Name);
    }
    // The board shows no mark of a tip anywhere.
    void VerifyNoMarks()
    {
        const QImage image = Grab();
        for (int col = 1; col <= 9; ++col)
            for (int row = 1; row <= 9; ++row) {
                QCOMPARE(Pixels(image, col, row, Purple), 0);
                QCOMPARE(Pixels(image, col, row, Blue), 0);
            }
    }

private slots:
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void keyAndMenuItemShowTheStep_data();
    void keyAndMenuItemShowTheStep();
    void theMarksGoWithTheNextChangeToTheBoard();
    void aSecondTipOnShowCostsNothing();
    void aWrongValueIsToldWithoutMarks();
    void restsWhilePausedAfterTheSolutionAndWhenSolved();
};

void TipTest::keyAndMenuItemShowTheStep_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("key H") << true;
    QTest::newRow("menu item") << false;
}

void TipTest::keyAndMenuItemShowTheStep()
{
    QFETCH(bool, byKey);
    QCOMPARE(TipAction()->text(), QString("T&ipp"));
    QCOMPARE(TipAction()->shortcut(), QKeySequence(Qt::Key_H));
    QVERIFY(TipAction()->isEnabled());
    const Board board = B();
    rig->time.Advance(Minute);
    QCOMPARE(Clock(), QString("00:01:00"));

    if (byKey)
        Press(Qt::Key_H);
    else
        TipAction()->trigger();

    // The sentence takes the place of the rules.
    QVERIFY(Note()->isVisible());
    QVERIFY(!Rules()->isVisible());
    QCOMPARE(Note()->sentence(), FirstTip);
    QVERIFY(Note()->text().contains(FirstTip));
    const QRect note(Note()->mapTo(&W(), QPoint()), Note()->size());
    QVERIFY(!note.intersects(W().boardGeometry().frameRect().translated(View()->mapTo(&W(), QPoint()))));
    // The board is as it was, and its cells are marked: the given 2 in a
    // dashed blue ring, the cells that lose their 2 in a solid purple one,
    // the 2 among their candidates crossed out.
    QCOMPARE(B(), board);
    const QImage image = Grab();
    QVERIFY(Pixels(image, 3, 1, Blue) > 0);
    QCOMPARE(Pixels(image, 3, 1, Purple), 0);
    for (const auto& [col, row] : {std::pair{2, 1}, {7, 1}, {3, 2}, {3, 9}}) {
        QVERIFY(Pixels(image, col, row, Purple) > 0);
        QCOMPARE(Pixels(image, col, row, Blue), 0);
    }
    const QRect two = W().boardGeometry().candidateSlot(2, 1, 2);
    QVERIFY(CountPixels(image, two, Exactly(Purple)) > 0);
    for (const auto& [col, row] : {std::pair{9, 2}, {2, 3}, {5, 9}})
        QCOMPARE(Pixels(image, col, row, Purple) + Pixels(image, col, row, Blue), 0);
    // Screen readers hear which cells are marked.
    QCOMPARE(CellName(3, 1), QString("Zeile 1, Spalte 3, vorgegeben 2, Tipp, Grund"));
    QCOMPARE(CellName(2, 1), QString("Zeile 1, Spalte 2, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9, Tipp, 2 streichen"));
    QCOMPARE(CellName(9, 2), QString("Zeile 2, Spalte 9, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9"));

    // Three minutes, shown at the next tick, and "Tipp" among the aids.
    QCOMPARE(Clock(), QString("00:04:00"));
    QCOMPARE(W().AidsUsed(), QStringList({"Tipp"}));
}

void TipTest::theMarksGoWithTheNextChangeToTheBoard()
{
    const QImage before = Grab();
    Press(Qt::Key_H);
    QVERIFY(Note()->isVisible());
    // Typing what the cell holds already changes nothing: the tip stays.
    Enter(2, 1, "123456789");
    QVERIFY(Note()->isVisible());

    // A value typed through the entry box.
    Enter(4, 1, "3");
    QCOMPARE(B().Entry[4][1], 3);
    QVERIFY(!Note()->isVisible());
    QVERIFY(Rules()->isVisible());
    VerifyNoMarks();
    QCOMPARE(CellName(3, 1), QString("Zeile 1, Spalte 3, vorgegeben 2"));

    // Taken back, the board is drawn exactly as before the tip.
    W().Undo();
    QCOMPARE(Grab(), before);
}

void TipTest::aSecondTipOnShowCostsNothing()
{
    Press(Qt::Key_H);
    QCOMPARE(Clock(), QString("00:03:00"));
    Press(Qt::Key_H);
    TipAction()->trigger();
    QCOMPARE(Clock(), QString("00:03:00"));
    QCOMPARE(Note()->sentence(), FirstTip);
}

void TipTest::aWrongValueIsToldWithoutMarks()
{
    B().StoreNotes(4, 1, "7");  // 3 is right
    View()->showChanges();
    Press(Qt::Key_H);
    QCOMPARE(Note()->sentence(),
             QString("Mindestens ein eingetragener Wert ist falsch; erst wenn er berichtigt ist, führt ein Tipp "
                     "weiter."));
    QVERIFY(!Note()->text().contains("Rahmen"));
    VerifyNoMarks();
    QCOMPARE(Clock(), QString("00:03:00"));
}

void TipTest::restsWhilePausedAfterTheSolutionAndWhenSolved()
{
    // A pause covers the marks and hides the note; both come back with it.
    Press(Qt::Key_H);
    W().Pause();
    QVERIFY(!TipAction()->isEnabled());
    QVERIFY(!Note()->isVisible());
    QVERIFY(Rules()->isVisible());
    QVERIFY(!View()->shownDisplay().tip);
    W().Resume();
    QVERIFY(Note()->isVisible());
    QVERIFY(View()->shownDisplay().tip);

    // While paused, the key does nothing and costs nothing.
    Enter(4, 1, "3");  // a change to the board takes the tip away
    QVERIFY(!Note()->isVisible());
    W().Pause();
    const QString paused = Clock();
    Press(Qt::Key_H);
    TipAction()->trigger();
    QVERIFY(!Note()->isVisible());
    W().Resume();
    QCOMPARE(Clock(), paused);

    // After "Lösung zeigen", and on a solved board, it rests as well.
    W().D6Click();
    QVERIFY(!TipAction()->isEnabled());
    W().D2Click();
    QVERIFY(TipAction()->isEnabled());
    FillSolutionExcept(B(), {});
    W().pb1Paint();
    QVERIFY(!TipAction()->isEnabled());
}

QTEST_MAIN(TipTest)
#include "tip_test.moc"
