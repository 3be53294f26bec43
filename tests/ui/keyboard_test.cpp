// Playing without a mouse: the board's cursor, the keys that move it and
// open the entry box there, and a whole game by keyboard alone.
#include "window_support.h"

#include "board/boardview.h"
#include "board_fill.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using namespace trepix;
using namespace trepix::test;

namespace {

const QColor CursorOrange(255, 140, 0);

}  // namespace

class KeyboardTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QWidget* Box() { return rig->Child<QWidget>("Panel1"); }
    QLineEdit* Edit() { return rig->Child<QLineEdit>("Edit1"); }
    void Type(const QString& text)
    {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // Walks the cursor to a cell with the arrow keys.
    void MoveTo(int col, int row)
    {
        while (View()->cursor().col < col)
            Press(Qt::Key_Right);
        while (View()->cursor().col > col)
            Press(Qt::Key_Left);
        while (View()->cursor().row < row)
            Press(Qt::Key_Down);
        while (View()->cursor().row > row)
            Press(Qt::Key_Up);
        QCOMPARE(View()->cursor(), (Cell{col, row}));
    }

    int OrangeIn(const QImage& image, int col, int row)
    {
        return CountPixels(image, CellInterior(W(), col, row), Exactly(CursorOrange));
    }

private slots:
    // The example puzzle as written, started by the first show; no mouse.
    void init()
    {
        StartExample();
        QVERIFY(QTest::qWaitForWindowExposed(&W()));
    }
    void cleanup() { rig.reset(); }

    void boardHasTheFirstFocus();
    void cursorStopsAtTheEdges();
    void cursorShowsOnlyAfterKeysWhileTheBoardHasTheFocus();
    void cursorStandsOutOnEveryKindOfCell();
    void enterAndSpaceOpenTheBoxAsAClickWould_data();
    void enterAndSpaceOpenTheBoxAsAClickWould();
    void aDigitOpensTheBoxWithThatDigit();
    void closedCellsOpenNothing();
    void aClickMovesTheHiddenCursor_data();
    void aClickMovesTheHiddenCursor();
    void tabReachesTheBoardThenTheBox();
    void newGamePutsTheCursorTopLeft();
    void wholeGameByKeyboard();
};

void KeyboardTest::boardHasTheFirstFocus()
{
    QCOMPARE(QApplication::focusWidget(), View());
    // A stray Space at start opens nothing on the black corner and ticks
    // no box: no penalty.
    Press(Qt::Key_Space);
    QVERIFY(!rig->Child<QCheckBox>("CB1")->isChecked());
    QCOMPARE(W().StartTime(), rig->time.now);
}

void KeyboardTest::cursorStopsAtTheEdges()
{
    QCOMPARE(View()->cursor(), (Cell{1, 1}));
    Press(Qt::Key_Left);
    Press(Qt::Key_Up);
    QCOMPARE(View()->cursor(), (Cell{1, 1}));
    for (int i = 0; i < 12; ++i)
        Press(Qt::Key_Right);
    QCOMPARE(View()->cursor(), (Cell{9, 1}));
    for (int i = 0; i < 12; ++i)
        Press(Qt::Key_Down);
    QCOMPARE(View()->cursor(), (Cell{9, 9}));
    Press(Qt::Key_Left);
    Press(Qt::Key_Up);
    QCOMPARE(View()->cursor(), (Cell{8, 8}));
    // Arrows with a modifier are not the board's.
    Press(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(View()->cursor(), (Cell{8, 8}));
}

void KeyboardTest::cursorShowsOnlyAfterKeysWhileTheBoardHasTheFocus()
{
    const QImage untouched = Grab();
    QVERIFY(!View()->cursorShown());
    QCOMPARE(OrangeIn(untouched, 1, 1), 0);

    Press(Qt::Key_Right);
    QVERIFY(View()->cursorShown());
    const QImage moved = Grab();
    QVERIFY(OrangeIn(moved, 2, 1) > 100);
    QCOMPARE(OrangeIn(moved, 1, 1), 0);

    // The focus elsewhere: no cursor; back on the board: the cursor again.
    rig->Child<QWidget>("D2")->setFocus(Qt::TabFocusReason);
    QVERIFY(!View()->cursorShown());
    QCOMPARE(OrangeIn(Grab(), 2, 1), 0);
    View()->setFocus(Qt::TabFocusReason);
    QVERIFY(View()->cursorShown());

    // A mouse click on the board hides it: the board looks as it did before
    // the keyboard touched it.
    Press(Qt::Key_Left);
    QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(1, 1).center());
    QVERIFY(!View()->cursorShown());
    QCOMPARE(Grab(), untouched);
}

void KeyboardTest::cursorStandsOutOnEveryKindOfCell()
{
    B().StoreNotes(2, 1, "1");  // a correct value, yellow below
    rig->Child<QCheckBox>("CB1")->click();
    View()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Right);  // the keyboard has been used: the cursor shows
    // [1, 1] black, [2, 1] yellow, [3, 1] given, [4, 1] white with marks.
    for (const auto& [c, r] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 1}, std::pair{4, 1}}) {
        MoveTo(c, r);
        const QImage image = Grab();
        const QRect cell = CellInterior(W(), c, r);
        QVERIFY2(OrangeIn(image, c, r) > 100, qPrintable(QString("%1,%2").arg(c).arg(r)));
        // A ring all round: orange on every side of the cell.
        const auto orangeRow = [&](int y) {
            return CountPixels(image, QRect(cell.left(), y, cell.width(), 1), Exactly(CursorOrange));
        };
        QVERIFY(orangeRow(cell.top() + 2) > cell.width() / 2);
        QVERIFY(orangeRow(cell.bottom() - 2) > cell.width() / 2);
    }
}

void KeyboardTest::enterAndSpaceOpenTheBoxAsAClickWould_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void KeyboardTest::enterAndSpaceOpenTheBoxAsAClickWould()
{
    QFETCH(int, key);
    MoveTo(4, 1);
    Press(Qt::Key(key));
    QVERIFY(Box()->isVisible());
    QCOMPARE(W().SelCol(), 4);
    QCOMPARE(W().SelRow(), 1);
    QCOMPARE(Edit()->text(), QString("123456789"));
    QCOMPARE(Edit()->selectedText(), QString("123456789"));
    QCOMPARE(QApplication::focusWidget(), Edit());
    // Where a click would have put it.
    const QPoint boxByKey = Box()->pos();
    Type("37");
    Press(Qt::Key_Return);
    QVERIFY(!Box()->isVisible());
    QCOMPARE(B().Notes[4][1], std::string("37"));
    // The focus is back on the board, the cursor where it was.
    QCOMPARE(QApplication::focusWidget(), View());
    QCOMPARE(View()->cursor(), (Cell{4, 1}));
    QVERIFY(View()->cursorShown());
    QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(4, 1).center());
    QCOMPARE(Box()->pos(), boxByKey);
}

void KeyboardTest::aDigitOpensTheBoxWithThatDigit()
{
    MoveTo(2, 1);
    Press(Qt::Key_5);
    QVERIFY(Box()->isVisible());
    QCOMPARE(Edit()->text(), QString("5"));
    QVERIFY(!Edit()->hasSelectedText());
    // Typing on adds pencil marks; Enter writes them.
    Type("7");
    Press(Qt::Key_Return);
    QCOMPARE(B().Notes[2][1], std::string("57"));
    // "1", Enter: the value.
    Press(Qt::Key_1);
    Press(Qt::Key_Return);
    QCOMPARE(B().Notes[2][1], std::string("1"));
    QCOMPARE(B().Entry[2][1], 1);
    QCOMPARE(QApplication::focusWidget(), View());
}

void KeyboardTest::closedCellsOpenNothing()
{
    // Black, clue and given cells: Enter, Space and digits open nothing.
    for (const auto& [c, r] : {std::pair{1, 1}, std::pair{5, 1}, std::pair{3, 1}}) {
        MoveTo(c, r);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_7}) {
            Press(key);
            QVERIFY(Box()->isHidden());
            QCOMPARE(QApplication::focusWidget(), View());
        }
    }
    QCOMPARE(W().SelCol(), 0);
}

void KeyboardTest::aClickMovesTheHiddenCursor_data()
{
    // Cells as (column, row).
    QTest::addColumn<QPoint>("clicked");
    QTest::addColumn<int>("key");       // pressed on the board after the click
    QTest::addColumn<QPoint>("opened");  // where the digit 5 then opens the box
    // A black cell opens nothing; the next key starts from there.
    QTest::newRow("black cell, then Left") << QPoint(8, 1) << int(Qt::Key_Left) << QPoint(7, 1);
    QTest::newRow("given cell, then Right") << QPoint(3, 1) << int(Qt::Key_Right) << QPoint(4, 1);
    QTest::newRow("clue cell, then Down") << QPoint(5, 1) << int(Qt::Key_Down) << QPoint(5, 2);
    // An open cell opens the box; Esc puts the keys back on the board, on
    // the clicked cell.
    QTest::newRow("open cell, then Esc") << QPoint(6, 3) << int(Qt::Key_Escape) << QPoint(6, 3);
}

void KeyboardTest::aClickMovesTheHiddenCursor()
{
    QFETCH(QPoint, clicked);
    QFETCH(int, key);
    QFETCH(QPoint, opened);
    QCOMPARE(QApplication::focusWidget(), View());
    QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(clicked.x(), clicked.y()).center());
    QCOMPARE(View()->cursor(), (Cell{clicked.x(), clicked.y()}));
    QVERIFY(!View()->cursorShown());
    Press(Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), View());
    Press(Qt::Key_5);
    QVERIFY(Box()->isVisible());
    QCOMPARE(QPoint(W().SelCol(), W().SelRow()), opened);
    QCOMPARE(Edit()->text(), QString("5"));
    Press(Qt::Key_Return);
    QCOMPARE(B().Entry[opened.x()][opened.y()], 5);
}

void KeyboardTest::tabReachesTheBoardThenTheBox()
{
    rig->Child<QWidget>("D6")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), View());
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("CB1"));

    // With the box shown, Tab goes on from the board into the box.
    MoveTo(2, 1);
    View()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    View()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Edit());
}

void KeyboardTest::newGamePutsTheCursorTopLeft()
{
    MoveTo(6, 7);
    rig->random.ints = {1};
    QTest::mouseClick(rig->Child<QPushButton>("D2"), Qt::LeftButton);
    QCOMPARE(View()->cursor(), (Cell{1, 1}));
}

void KeyboardTest::wholeGameByKeyboard()
{
    // A disguised puzzle, started from the keyboard: Tab to "Neues Spiel"
    // and Space.
    rig->random.ints = {1};
    rig->random.reals = {0.1, 0.1, 0.1, 0.1};
    while (QApplication::focusWidget()->objectName() != "D2")
        Press(Qt::Key_Tab);
    Press(Qt::Key_Space);
    QCOMPARE(W().game().LastPuzzle, 2);
    while (QApplication::focusWidget() != View())
        Press(Qt::Key_Tab);

    std::vector<std::tuple<int, int, int>> open;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (B().IsOpen(c, r))
                open.emplace_back(c, r, B().Solution[c][r]);
    QCOMPARE(int(open.size()), 45);
    for (const auto& [c, r, digit] : open) {
        QCOMPARE(rig->window.congratulations, 0);
        MoveTo(c, r);
        Type(QString::number(digit));
        QVERIFY(Box()->isVisible());
        Press(Qt::Key_Return);
        QVERIFY(Box()->isHidden());
        QCOMPARE(B().Entry[c][r], digit);
    }
    QCOMPARE(rig->window.congratulations, 1);
    QVERIFY(B().IsSolved());
    QVERIFY(!W().ClockRunning());
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
