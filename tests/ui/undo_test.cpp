// Undo and redo through the window: the keys, the menu items' states, the
// clock that never runs backwards, and a completion reached by undoing.
#include "window_support.h"

#include "board/boardview.h"
#include "board_fill.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace trepix;
using namespace trepix::test;

class UndoTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QAction* Undo() { return rig->Child<QAction>("UndoAction"); }
    QAction* Redo() { return rig->Child<QAction>("RedoAction"); }
    QImage GrabCell(int col, int row) { return Grab().copy(CellRect(W(), col, row)); }
    // Writes text into a cell through the entry box, by keyboard.
    void Commit(int col, int row, const QString& text)
    {
        QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(col, row).center());
        QTest::keyClicks(rig->Child<QLineEdit>("Edit1"), text);
        QTest::keyClick(rig->Child<QLineEdit>("Edit1"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), View());
    }

private slots:
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void ctrlZOnTheBoardTakesBackACommit();
    void ctrlZInTheEntryFieldUndoesTypingOnly();
    void undoingAnAidKeepsItsPenalty();
    void anUndoThatCompletesTheBoardCongratulatesOnce();
    void menuItemsFollowTheHistory();
};

void UndoTest::ctrlZOnTheBoardTakesBackACommit()
{
    const QImage before = GrabCell(2, 1);
    Commit(2, 1, "7");
    QCOMPARE(B().Entry[2][1], 7);
    QVERIFY(GrabCell(2, 1) != before);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(B().Notes[2][1], std::string("123456789"));
    QCOMPARE(B().Entry[2][1], 0);
    QCOMPARE(GrabCell(2, 1), before);
    // Both redo keys bring it back, one step at a time.
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(B().Entry[2][1], 7);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(B().Entry[2][1], 7);
    // A new change drops what could be redone.
    Press(Qt::Key_Z, Qt::ControlModifier);
    Commit(4, 1, "35");
    QVERIFY(!Redo()->isEnabled());
    Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(B().Entry[2][1], 0);
}

void UndoTest::ctrlZInTheEntryFieldUndoesTypingOnly()
{
    Commit(2, 1, "1");
    QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(4, 1).center());
    auto* edit = rig->Child<QLineEdit>("Edit1");
    QTest::keyClicks(edit, "5");
    QCOMPARE(edit->text(), QString("5"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    // The field took back its typing; the board kept the committed 1.
    QCOMPARE(edit->text(), QString("123456789"));
    QCOMPARE(B().Entry[2][1], 1);
    QVERIFY(rig->Child<QWidget>("Panel1")->isVisible());
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(B().Entry[2][1], 1);
    QVERIFY(Undo()->isEnabled());
}

void UndoTest::anUndoThatCompletesTheBoardCongratulatesOnce()
{
    // Every cell right, then a slip in [2, 1]: the slip is one step. (The
    // box is opened first: the board is filled behind it, without a repaint
    // that would have found it complete.)
    QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(2, 1).center());
    FillSolutionExcept(B(), {});
    QTest::keyClicks(rig->Child<QLineEdit>("Edit1"), "9");
    QTest::keyClick(rig->Child<QLineEdit>("Edit1"), Qt::Key_Return);
    QCOMPARE(B().Entry[2][1], 9);
    QCOMPARE(rig->window.congratulations, 0);
    QVERIFY(W().ClockRunning());
    Press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(B().IsSolved());
    QCOMPARE(rig->window.congratulations, 1);
    QVERIFY(!W().ClockRunning());
    // A solved game leaves nothing to take back or make again.
    QVERIFY(!Undo()->isEnabled());
    QVERIFY(!Redo()->isEnabled());
    Press(Qt::Key_Y, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rig->window.congratulations, 1);
    QVERIFY(B().IsSolved());
}

void UndoTest::undoingAnAidKeepsItsPenalty()
{
    rig->random.ints = {1, 0};  // "Feld ausfüllen" fills [2, 1]
    QTest::mouseClick(rig->Child<QPushButton>("D1"), Qt::LeftButton);
    QCOMPARE(B().Entry[2][1], 1);
    QTest::mouseClick(rig->Child<QPushButton>("D5"), Qt::LeftButton);
    const Board afterBoth = B();
    W().Timer1Timer();
    QCOMPARE(rig->Child<QLabel>("L7")->text(), QString("00:11:00"));
    Undo()->trigger();
    Undo()->trigger();
    QCOMPARE(B().Entry[2][1], 0);
    QCOMPARE(B().Notes[9][2], std::string("123456789"));
    W().Timer1Timer();
    QCOMPARE(rig->Child<QLabel>("L7")->text(), QString("00:11:00"));
    QCOMPARE(W().StartTime(), 0.5 - 11.0 / 1440);
    Redo()->trigger();
    Redo()->trigger();
    QVERIFY(B() == afterBoth);
    W().Timer1Timer();
    QCOMPARE(rig->Child<QLabel>("L7")->text(), QString("00:11:00"));
}

void UndoTest::menuItemsFollowTheHistory()
{
    QVERIFY(!Undo()->isEnabled());
    QVERIFY(!Redo()->isEnabled());
    Commit(2, 1, "1");
    QVERIFY(Undo()->isEnabled());
    QVERIFY(!Redo()->isEnabled());
    // An empty commit changes nothing and is no step.
    Commit(4, 1, "");
    Undo()->trigger();
    QVERIFY(!Undo()->isEnabled());
    QVERIFY(Redo()->isEnabled());
    // Paused, neither can be used.
    Redo()->trigger();
    rig->Child<QAction>("PauseAction")->trigger();
    QVERIFY(!Undo()->isEnabled());
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(B().Entry[2][1], 1);
    rig->Child<QAction>("PauseAction")->trigger();
    QVERIFY(Undo()->isEnabled());
    // A new game empties the history.
    rig->random.ints = {1};
    QTest::mouseClick(rig->Child<QPushButton>("D2"), Qt::LeftButton);
    QVERIFY(!Undo()->isEnabled());
    QVERIFY(!Redo()->isEnabled());
    // So does the revealed solution.
    Commit(2, 1, "3");
    QVERIFY(Undo()->isEnabled());
    QTest::mouseClick(rig->Child<QPushButton>("D6"), Qt::LeftButton);
    QVERIFY(!Undo()->isEnabled());
    QVERIFY(!W().history().CanUndo());
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
