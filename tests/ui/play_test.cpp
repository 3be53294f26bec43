// Playing through the window with real mouse and key events: the entry box,
// the aids and a whole game.
#include "window_support.h"

#include "board/boardview.h"

#include "board_fill.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

using namespace trepix;
using namespace trepix::test;

namespace {

// Unites the 1 x 1 rectangles of the dark pixels into one bounding box, so a single stray dark
// pixel stretches it. Without any dark pixel the box stays null with height 0, and a caller asking
// for a minimum height fails instead of passing on an empty picture.
QRect InkBox(const QImage& image, const QRect& area)
{
    QRect box;
    // bottom() and right() are the last pixels inside a QRect, hence <=: an area with top 0 and
    // height 3 has bottom() 2, and rows 0, 1 and 2 are read. The area has to lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Dark(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

// Each test works on a window of its own: init() builds and shows it, the test clicks and types
// through the helpers below and then compares the board's data, the entry box and the painted
// pixels, and cleanup() destroys it. Random draws and the time are set by the test through the
// rig, so cells picked by an aid and times on the clock can be compared exactly. A slot ending in
// _data fills the table for its namesake, which runs once per row with a fresh window.
class PlayTest : public QObject {
    Q_OBJECT

private:
    // Owns the window and the scripted random numbers and time. It is set only between init() and
    // cleanup(), and the helpers below go through it on each call, so none of them may be used
    // outside that span.
    std::unique_ptr<Rig> rig;

    Tftrepix& W() { return rig->window; }
    Board& B() { return rig->window.game().board; }
    // The widgets are found by object name, so a name changed in the window has to be changed here
    // too.
    QFrame* Box() { return rig->Child<QFrame>("Panel1"); }
    QLineEdit* Edit() { return rig->Child<QLineEdit>("Edit1"); }
    QWidget* PaintBox() { return rig->Child<QWidget>("pb1"); }
    QString Clock() { return rig->Child<QLabel>("L7")->text(); }

    QPoint CellCentre(int col, int row) { return CellRect(W(), col, row).center(); }

    void ClickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // Sends the click straight to the board widget, in that widget's own coordinates.
        // RightClick() takes the way through the window instead, for tests that need a context
        // menu.
        QTest::mouseClick(PaintBox(), button, {}, CellCentre(col, row));
    }

    // Types into whatever has the keyboard focus.
    void Type(const QString& text)
    {
        // A failing QVERIFY returns from this helper only: the failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The focus is looked up anew for each key, because the key before may have moved it, as
        // Tab does or an Enter that closes the box.
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // A right click that goes the whole way through the window system, so
    // that it also brings up the context menu.
    void RightClick(QWidget* widget, QPoint at)
    {
        QTest::mouseClick(W().windowHandle(), Qt::RightButton, {}, widget->mapTo(&W(), at));
    }

    // Has the board paint itself into a picture, so nothing lying over it on the screen gets in.
    // The fixed opaque format lets tests compare pixels with exact colours.
    QImage Grab() { return PaintBox()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private slots:
    // The example puzzle as written, started by the first activation.
    void init()
    {
        // The scripts must be in place before show(): the first activation starts a game and draws
        // from them. The draw counts from 0, so 0 gives puzzle 1, which the last line here
        // confirms. If a check fails here, Qt Test skips the test itself.
        rig = std::make_unique<Rig>();
        rig->random.ints = {0};
        rig->time.now = 0.5;
        W().show();
        QVERIFY(QTest::qWaitForWindowActive(&W()));
        QVERIFY(QTest::qWaitForWindowExposed(&W()));
        QCOMPARE(W().game().LastPuzzle, 1);
    }
    // Runs after a failed test as well, so an open box or a changed script never reaches the next
    // one.
    void cleanup() { rig.reset(); }

    void entryBoxLayout();
    void openingOnAFreshCellSelectsItsCandidates();
    void boxPlacement_data();
    void boxPlacement();
    void typingAValue();
    void typingCandidates();
    void onlyTenCharactersAreKept();
    void anyMouseButtonOpensTheBox_data();
    void anyMouseButtonOpensTheBox();
    void clicksThatOpenNothing_data();
    void clicksThatOpenNothing();
    void movingTheBoxLosesUncommittedText();
    void waysToCommit_data();
    void waysToCommit();
    void keysThatDoNotCommit_data();
    void keysThatDoNotCommit();
    void escClosesTheBoxWithoutStoring_data();
    void escClosesTheBoxWithoutStoring();
    void editFieldKeepsItsOwnMenu();
    void emptyCommitChangesNothing();
    void tabOrderThroughTheBox();
    void closingHidesTheBoxWithoutStoring();
    void commitAfterANewGameWritesOnlyIntoAnOpenCell_data();
    void commitAfterANewGameWritesOnlyIntoAnOpenCell();
    void committedDashIsIgnored();
    void fillOneCell();
    void fillOneCellMarksTheCellForAMoment();
    void fillOneCellWithOneWrongCellLeft();
    void fillingTheLastButOneCellDoesNotFinish();
    void eliminateCandidates();
    void eliminationThatSolvesCongratulates();
    void revealSolution();
    void showCorrectCostsTwoMinutesPerTick();
    void wholeGameThroughTheWindow();
};

void PlayTest::entryBoxLayout()
{
    auto* edit = Edit();
    auto* commit = rig->Child<QPushButton>("D4");
    QCOMPARE(edit->parentWidget(), Box());
    QCOMPARE(commit->parentWidget(), Box());
    QCOMPARE(edit->geometry(), QRect(8, 10, 81, 22));
    QCOMPARE(commit->geometry(), QRect(96, 8, 33, 25));
    QCOMPARE(edit->font().pixelSize(), 12);
    QCOMPARE(commit->text(), QString(QChar(0x21B5)));
    // The text comparison would pass even with a font that lacks the arrow; this makes sure that
    // the button's font has a glyph for it.
    QVERIFY(QFontMetrics(commit->font()).inFont(QChar(0x21B5)));
    QCOMPARE(commit->font().pixelSize(), 16);
    QVERIFY(commit->font().bold());

    auto* menu = rig->Child<QMenu>("PopupMenu1");
    QVERIFY(menu);
    // waysToCommit() picks the menu's first action and relies on there being just this one.
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->objectName(), QString("bernehmen1"));
    QCOMPARE(menu->actions().first()->text(), QString("Übernehmen"));
}

void PlayTest::openingOnAFreshCellSelectsItsCandidates()
{
    ClickCell(2, 1);
    QVERIFY(Box()->isVisible());
    QCOMPARE(W().SelCol(), 2);
    QCOMPARE(W().SelRow(), 1);
    QCOMPARE(Edit()->text(), QString("123456789"));
    // The selection is what lets the other tests type at once: the first key replaces the nine
    // candidates instead of being added to them.
    QCOMPARE(Edit()->selectedText(), QString("123456789"));
    QCOMPARE(QApplication::focusWidget(), Edit());
}

void PlayTest::boxPlacement_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("top left") << 2 << 1;
    QTest::newRow("middle") << 3 << 5;
    QTest::newRow("column 8") << 8 << 5;
    QTest::newRow("bottom row") << 2 << 9;
}

void PlayTest::boxPlacement()
{
    QFETCH(int, col);
    QFETCH(int, row);
    // A click on a cell that is not open would show no box, so a row of the table naming such a
    // cell fails here, with a clear cause.
    QVERIFY(B().IsOpen(col, row));
    ClickCell(col, row);
    // Beside the clicked cell, at the place the geometry gives for it in
    // the board panel.
    QWidget* panel = Box()->parentWidget();
    const QRect cell = W().boardGeometry().cellRect(col, row);
    // cellRect() is in the board widget's coordinates while the box is placed in its parent's, so
    // the corner is mapped first; the size stays as it is. mapTo() needs panel to be an ancestor
    // of the board widget.
    const QRect cellInPanel(PaintBox()->mapTo(panel, cell.topLeft()), cell.size());
    QCOMPARE(Box()->size(), QSize(137, 41));
    QCOMPARE(Box()->pos(),
             W().boardGeometry().entryBoxPlace(cellInPanel, Box()->size(), panel->size()));
    // The expected place above comes from the geometry code itself and would agree with it even
    // off the panel. This check does not depend on it: the whole box must lie inside.
    QVERIFY(panel->rect().contains(Box()->geometry()));
}

void PlayTest::typingAValue()
{
    ClickCell(2, 1);
    Type("5");
    Press(Qt::Key_Return);
    QVERIFY(!Box()->isVisible());
    QCOMPARE(B().Notes[2][1], std::string("5"));
    // A single digit as notes also becomes the cell's entry; typingCandidates() shows that several
    // digits leave the entry at 0.
    QCOMPARE(B().Entry[2][1], 5);
    // A large 5: one block of ink around the cell's centre, none in the
    // corner where the small 1 was.
    const QImage image = Grab();
    const QRect ink = InkBox(image, CellInterior(W(), 2, 1));
    QVERIFY(ink.height() > 25);
    // The box spans all ink in the cell, so a candidate left in a corner would pull its centre
    // away from the middle.
    QVERIFY((ink.center() - CellInterior(W(), 2, 1).center()).manhattanLength() <= 6);
    const QRect firstCandidate = W().boardGeometry().candidateSlot(2, 1, 1);
    // The slot is cut by 4 pixels on its right and bottom, so that ink of the large digit reaching
    // in from there does not count as a leftover small 1.
    QCOMPARE(CountPixels(image, firstCandidate.adjusted(0, 0, -4, -4), Dark), 0);
}

void PlayTest::typingCandidates()
{
    ClickCell(4, 1);
    Type("357");
    Press(Qt::Key_Return);
    QCOMPARE(B().Notes[4][1], std::string("357"));
    // Three digits are candidates, not a decision, so the entry is 0.
    QCOMPARE(B().Entry[4][1], 0);
    const QImage image = Grab();
    for (int n = 1; n <= 9; ++n) {
        const QRect slot = W().boardGeometry().candidateSlot(4, 1, n);
        const bool shown = n == 3 || n == 5 || n == 7;
        // Compares both ways: slots 3, 5 and 7 must hold more than 5 dark pixels, the other six
        // must not. The message names the digit that failed.
        QVERIFY2((CountPixels(image, slot, Dark) > 5) == shown, qPrintable(QString::number(n)));
    }
}

void PlayTest::onlyTenCharactersAreKept()
{
    ClickCell(6, 1);
    Type("12345678901234");
    QCOMPARE(Edit()->text(), QString("12345678901234"));  // any length may be typed
    Press(Qt::Key_Return);
    // The cut comes at the commit, not while typing: of the 14 characters the first ten are
    // stored. They are more than one digit, so the entry stays 0.
    QCOMPARE(B().Notes[6][1], std::string("1234567890"));
    QCOMPARE(B().Entry[6][1], 0);
}

void PlayTest::anyMouseButtonOpensTheBox_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void PlayTest::anyMouseButtonOpensTheBox()
{
    QFETCH(int, button);
    ClickCell(7, 1, Qt::MouseButton(button));
    QVERIFY(Box()->isVisible());
    QCOMPARE(W().SelCol(), 7);
    QCOMPARE(Edit()->text(), QString("123456789"));
}

void PlayTest::clicksThatOpenNothing_data()
{
    // A point named by a cell and where it lies from that cell: its centre,
    // the pixel just outside one of its edges, or well left of it.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where");
    QTest::newRow("given") << 3 << 1 << "centre";
    QTest::newRow("clue") << 5 << 1 << "centre";
    QTest::newRow("black") << 1 << 1 << "centre";
    QTest::newRow("margin") << 1 << 5 << "far left";
    QTest::newRow("just left of column 1") << 1 << 3 << "left";
    QTest::newRow("just above row 1") << 2 << 1 << "above";
    QTest::newRow("right of the board") << 9 << 2 << "right";
    QTest::newRow("below the board") << 2 << 9 << "below";
}

void PlayTest::clicksThatOpenNothing()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, where);
    const QRect cell = W().boardGeometry().cellRect(col, row);
    const QPoint centre = cell.center();
    // right() and bottom() still belong to the cell, so one more is the first pixel outside: a
    // cell with left 20 and width 40 covers 20 to 59, and right() + 1 is 60. On the other side
    // left() - 1 is the nearest pixel outside. An unknown word falls through to the centre.
    const QPoint at = where == "left"       ? QPoint(cell.left() - 1, centre.y())
                      : where == "far left" ? QPoint(cell.left() - cell.width() / 2, centre.y())
                      : where == "above"    ? QPoint(centre.x(), cell.top() - 1)
                      : where == "right"    ? QPoint(cell.right() + 1, centre.y())
                      : where == "below"    ? QPoint(centre.x(), cell.bottom() + 1)
                                            : centre;

    // With the box closed nothing opens.
    QTest::mouseClick(PaintBox(), Qt::LeftButton, {}, at);
    QVERIFY(Box()->isHidden());
    // Column 0 lies outside the board's 1 to 9: no cell has been selected yet in this window.
    QCOMPARE(W().SelCol(), 0);

    // An open box stays where it is, with its text.
    ClickCell(2, 9);
    // The 4 differs from the cell's notes, so a box that was closed and filled again by the stray
    // click would be noticed by its text.
    Type("4");
    const QPoint place = Box()->pos();
    QTest::mouseClick(PaintBox(), Qt::LeftButton, {}, at);
    QVERIFY(Box()->isVisible());
    QCOMPARE(Box()->pos(), place);
    QCOMPARE(Edit()->text(), QString("4"));
    QCOMPARE(W().SelCol(), 2);
    QCOMPARE(W().SelRow(), 9);
}

void PlayTest::movingTheBoxLosesUncommittedText()
{
    ClickCell(2, 1);
    Type("9");
    ClickCell(4, 1);
    QCOMPARE(W().SelCol(), 4);
    QCOMPARE(Edit()->text(), QString("123456789"));
    // The field had the focus already: the new text is not selected.
    QVERIFY(!Edit()->hasSelectedText());
    QCOMPARE(B().Notes[2][1], std::string("123456789"));
    ClickCell(2, 1);
    // Coming back loads the text from the board once more; the 9 typed here first was kept
    // nowhere.
    QCOMPARE(Edit()->text(), QString("123456789"));

    // Once the focus has been elsewhere, the text is selected again.
    rig->Child<QWidget>("CB2")->setFocus(Qt::OtherFocusReason);
    ClickCell(6, 1);
    QCOMPARE(Edit()->selectedText(), QString("123456789"));
}

void PlayTest::waysToCommit_data()
{
    // The word in this column picks the branch in waysToCommit(). A word not known there ends in
    // the last branch and is treated as the menu on the commit button, so a new way needs a branch
    // of its own.
    QTest::addColumn<QString>("way");
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("keypad Enter") << "keypad";
    QTest::newRow("Enter on the commit button") << "button focus";
    QTest::newRow("commit button") << "D4";
    QTest::newRow("menu on the box") << "box menu";
    QTest::newRow("menu on the commit button") << "D4 menu";
}

void PlayTest::waysToCommit()
{
    QFETCH(QString, way);
    auto* commit = rig->Child<QPushButton>("D4");
    ClickCell(4, 1);
    Type("6");
    if (way == "Enter") {
        Press(Qt::Key_Return);
    } else if (way == "keypad") {
        // The keypad's Enter is a different key and carries the keypad modifier, so the commit
        // must let this modifier pass although it refuses Shift, Ctrl and Alt, as
        // keysThatDoNotCommit() checks.
        Press(Qt::Key_Enter, Qt::KeypadModifier);
    } else if (way == "button focus") {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), commit);
        Press(Qt::Key_Return);
    } else if (way == "D4") {
        QTest::mouseClick(commit, Qt::LeftButton);
    } else {
        QWidget* owner = way == "box menu" ? static_cast<QWidget*>(Box()) : commit;
        // The point (3, 3) is bare box: the edit field starts at (8, 10) and the button at (96,
        // 8). The other point, (16, 12), is about the middle of the 33 x 25 button. The edit field
        // is left out because it has a menu of its own.
        RightClick(owner, way == "box menu" ? QPoint(3, 3) : QPoint(16, 12));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString("PopupMenu1"));
        QAction* item = menu->actions().first();
        // A real click on the item rather than a trigger() call, so that the menu also has to
        // close by itself.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QVERIFY(!menu->isVisible());
    }
    QVERIFY(!Box()->isVisible());
    QCOMPARE(B().Notes[4][1], std::string("6"));
    QCOMPARE(B().Entry[4][1], 6);
}

void PlayTest::keysThatDoNotCommit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier);
    QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter)
                                        << int(Qt::ShiftModifier | Qt::KeypadModifier);
    // Esc closes the box only when pressed alone; with Shift the box must stay open like after the
    // refused Enter keys.
    QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << int(Qt::ShiftModifier);
}

void PlayTest::keysThatDoNotCommit()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ClickCell(4, 1);
    Type("6");
    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(Box()->isVisible());
    QCOMPARE(Edit()->text(), QString("6"));
    QCOMPARE(B().Notes[4][1], std::string("123456789"));

    // Once the focus has left the box, Enter commits nothing either.
    rig->Child<QWidget>("CB2")->setFocus(Qt::OtherFocusReason);
    // The key now goes to the checkbox. The box is still open with its 6, so a commit bound to the
    // whole window instead of the box would store it here.
    Press(Qt::Key_Return);
    QVERIFY(Box()->isVisible());
    QCOMPARE(B().Notes[4][1], std::string("123456789"));
}

void PlayTest::escClosesTheBoxWithoutStoring_data()
{
    QTest::addColumn<bool>("onTheButton");
    QTest::newRow("in the edit field") << false;
    QTest::newRow("on the commit button") << true;
}

void PlayTest::escClosesTheBoxWithoutStoring()
{
    QFETCH(bool, onTheButton);
    ClickCell(4, 1);
    Type("6");
    if (onTheButton) {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rig->Child<QWidget>("D4"));
    }
    Press(Qt::Key_Escape);
    // Closed as the window's close button closes it: nothing stored, the
    // window still open, and the board takes the keys again.
    QVERIFY(Box()->isHidden());
    QVERIFY(W().isVisible());
    QCOMPARE(B().Notes[4][1], std::string("123456789"));
    QCOMPARE(B().Entry[4][1], 0);
    // Nothing stored must also mean no step to undo, or the player's next undo would seem to do
    // nothing.
    QVERIFY(!W().history().CanUndo());
    QCOMPARE(QApplication::focusWidget(), PaintBox());
    // Opened again, the box shows the cell's notes, not what was typed.
    ClickCell(4, 1);
    QCOMPARE(Edit()->text(), QString("123456789"));
}

void PlayTest::editFieldKeepsItsOwnMenu()
{
    ClickCell(4, 1);
    RightClick(Edit(), QPoint(10, 10));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The box and its button share PopupMenu1 with its single action; the field must bring up
    // another menu, one with more than one action.
    QVERIFY(menu != rig->Child<QMenu>("PopupMenu1"));
    QVERIFY(menu->actions().size() > 1);
    // An open popup takes the mouse and the keys, so it is closed before the test ends.
    menu->close();
    QVERIFY(Box()->isVisible());
}

void PlayTest::emptyCommitChangesNothing()
{
    ClickCell(2, 1);
    Type("7");
    Press(Qt::Key_Return);
    ClickCell(2, 1);
    QCOMPARE(Edit()->selectedText(), QString("7"));
    // One Backspace is enough because the opened box has its whole text selected.
    Press(Qt::Key_Backspace);
    QCOMPARE(Edit()->text(), QString());
    Press(Qt::Key_Return);
    QVERIFY(!Box()->isVisible());
    // An empty commit closes the box but does not clear the cell: notes and entry keep the 7.
    QCOMPARE(B().Notes[2][1], std::string("7"));
    QCOMPARE(B().Entry[2][1], 7);
}

void PlayTest::tabOrderThroughTheBox()
{
    ClickCell(2, 1);
    // The ring walked here runs D6, board, edit field, D4, CB1: first forwards from the field,
    // then backwards from it, and at last forwards into it again.
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("D4"));
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("CB1"));
    Edit()->setFocus(Qt::OtherFocusReason);
    // Backwards the board comes before the box, "Lösung zeigen" before it.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("pb1"));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("D6"));
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("pb1"));
    // Back into the field by Tab: the whole text is selected.
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Edit());
    QCOMPARE(Edit()->selectedText(), QString("123456789"));
}

void PlayTest::closingHidesTheBoxWithoutStoring()
{
    ClickCell(2, 1);
    Type("3");
    // close() returns false because the window refuses it while the box is open and closes only
    // the box. With the box closed, the same call at the end of this test succeeds.
    QVERIFY(!W().close());
    QVERIFY(Box()->isHidden());
    QVERIFY(W().isVisible());
    QCOMPARE(B().Notes[2][1], std::string("123456789"));
    // The focus is back on the board, its cursor on the clicked cell: Space
    // ticks no box but opens the entry box there afresh, without what was
    // typed before.
    Press(Qt::Key_Space);
    QVERIFY(!rig->Child<QCheckBox>("CB1")->isChecked());
    QVERIFY(Box()->isVisible());
    QCOMPARE(Edit()->text(), QString("123456789"));
    Press(Qt::Key_Escape);
    QVERIFY(Box()->isHidden());
    QCOMPARE(B().Notes[2][1], std::string("123456789"));
    QVERIFY(W().close());
}

void PlayTest::commitAfterANewGameWritesOnlyIntoAnOpenCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("becomes");
    QTest::newRow("black without clue") << 2 << "black";
    QTest::newRow("given") << 7 << "given";
}

void PlayTest::commitAfterANewGameWritesOnlyIntoAnOpenCell()
{
    QFETCH(int, col);
    QFETCH(QString, becomes);
    // The box is open on a free cell of the top row; the next game (puzzle
    // 2, mirrored left to right) turns that cell black or given.
    ClickCell(col, 1);
    Type("5");
    // The draw 1 gives puzzle 2. The four reals decide on inverting, transposing, flipping and
    // mirroring in turn: 0.9 leaves a change out, 0.1 makes it, so only the mirroring happens
    // here.
    rig->random.ints = {1};
    rig->random.reals = {0.9, 0.9, 0.9, 0.1};
    QTest::mouseClick(rig->Child<QPushButton>("D2"), Qt::LeftButton);
    QCOMPARE(W().game().LastPuzzle, 2);
    QVERIFY(Box()->isVisible());  // a new game leaves the box open
    QVERIFY(!B().IsOpen(col, 1));
    // A copy, taken before the commit, to compare with afterwards. A black cell holds the nine
    // candidates and a given holds "-", so the two rows expect different text.
    const std::string notes = B().Notes[col][1];
    QCOMPARE(notes, std::string(becomes == "black" ? "123456789" : "-"));

    // The click on the new game button may have taken the focus, and Enter commits only from
    // within the box.
    Edit()->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Return);
    QVERIFY(!Box()->isVisible());
    QCOMPARE(B().Notes[col][1], notes);
    QCOMPARE(B().Entry[col][1], 0);
    if (becomes == "black")
        QCOMPARE(CountPixels(Grab(), CellInterior(W(), col, 1), Exactly(Black)),
                 Area(CellInterior(W(), col, 1)));
    // Nothing is left for the aids to fix there.
    FillSolutionExcept(B(), {});
    QVERIFY(B().IsSolved());
}

void PlayTest::committedDashIsIgnored()
{
    ClickCell(2, 1);
    // "-" is what a given holds as its notes. Committed by the player it closes the box but must
    // not be stored, or a free cell would carry the mark of a given.
    Type("-");
    Press(Qt::Key_Return);
    QVERIFY(!Box()->isVisible());
    QCOMPARE(B().Notes[2][1], std::string("123456789"));
    // The cell still takes entries.
    ClickCell(2, 1);
    QVERIFY(Box()->isVisible());
    Type("1");
    Press(Qt::Key_Return);
    QCOMPARE(B().Entry[2][1], 1);
}

void PlayTest::fillOneCell()
{
    // Both draws count from 0: 1 and 0 mean column 1 + 1 = 2 and row 0 + 1 = 1.
    rig->random.ints = {1, 0};  // column 2, row 1: a free cell still wrong
    QTest::mouseClick(rig->Child<QPushButton>("D1"), Qt::LeftButton);
    QCOMPARE(B().Notes[2][1], std::string("1"));
    QCOMPARE(B().Entry[2][1], 1);
    // The cost is charged by moving the start back. The time still stands at 0.5, so the clock
    // shows 0.5 - (0.5 - 10 minutes) = 10 minutes.
    QCOMPARE(W().StartTime(), 0.5 - 10 * Minute);
    // Called by hand in place of waiting for the timer, so that the label shows the new time at
    // once.
    W().Timer1Timer();
    QCOMPARE(Clock(), QString("00:10:00"));
    // Once the cell's mark has faded, the digit alone.
    auto* view = rig->Child<BoardView>("pb1");
    view->fillFade()->setCurrentTime(view->fillFade()->duration());
    QVERIFY(InkBox(Grab(), CellInterior(W(), 2, 1)).height() > 25);
}

void PlayTest::fillOneCellMarksTheCellForAMoment()
{
    const QColor filledGreen(0, 158, 115);
    auto* view = rig->Child<BoardView>("pb1");
    QVariantAnimation* fade = view->fillFade();
    rig->random.ints = {1, 0};  // column 2, row 1
    QTest::mouseClick(rig->Child<QPushButton>("D1"), Qt::LeftButton);
    fade->pause();  // the test keeps the time
    QCOMPARE(fade->currentTime(), 0);
    // A green ring inside the filled cell's outline, nowhere else.
    const QPoint ring = CellInterior(W(), 2, 1).topLeft() + QPoint(1, 1);
    const auto greenIn = [&](const QImage& image, int col, int row) {
        // Counts only the mark's full colour, which it has at the start of the fade; a paler ring
        // counts as 0.
        return CountPixels(image, CellInterior(W(), col, row), Exactly(filledGreen));
    };
    QImage image = Grab();
    QCOMPARE(image.pixelColor(ring), filledGreen);
    // At least 60 pixels for each of the four sides, so a mark on one side alone is not enough.
    QVERIFY(greenIn(image, 2, 1) > 4 * 60);
    for (const Cell other : {Cell{4, 1}, Cell{3, 1}, Cell{2, 2}})
        QCOMPARE(greenIn(image, other.col, other.row), 0);

    // Half-way it has grown paler, though not yet gone.
    fade->setCurrentTime(BoardView::FillMarkMilliseconds / 2);
    const QColor paler = Grab().pixelColor(ring);
    // On the way to white, red rises from 0 towards 255 and green from 158, so both must have
    // moved, and red must not have arrived.
    QVERIFY2(paler.red() > 0 && paler.red() < 255 && paler.green() > filledGreen.green(),
             qPrintable(paler.name()));
    // At the end nothing of it is left.
    fade->setCurrentTime(BoardView::FillMarkMilliseconds);
    QCOMPARE(Grab().pixelColor(ring), White);

    // Taken back while it shows, the cell loses its mark at once.
    rig->random.ints = {3, 0};  // column 4, row 1
    QTest::mouseClick(rig->Child<QPushButton>("D1"), Qt::LeftButton);
    // With the fade stopped at once, time cannot remove the mark: when it is gone after Undo(),
    // the undo took it away.
    fade->pause();
    QVERIFY(greenIn(Grab(), 4, 1) > 0);
    W().Undo();
    QCOMPARE(B().Notes[4][1], std::string("123456789"));
    QCOMPARE(greenIn(Grab(), 4, 1), 0);
}

void PlayTest::fillOneCellWithOneWrongCellLeft()
{
    FillSolutionExcept(B(), {{2, 1}});
    const int draws = rig->random.intDraws;
    QTest::mouseClick(rig->Child<QPushButton>("D1"), Qt::LeftButton);
    QCOMPARE(B().Notes[2][1], std::string("123456789"));
    // The aid must give up before it draws a cell; the number of draws is unchanged. It still
    // costs its ten minutes, as the clock shows below.
    QCOMPARE(rig->random.intDraws, draws);
    W().Timer1Timer();
    QCOMPARE(Clock(), QString("00:10:00"));
    QVERIFY(W().ClockRunning());
    QCOMPARE(rig->window.congratulations, 0);
}

void PlayTest::fillingTheLastButOneCellDoesNotFinish()
{
    FillSolutionExcept(B(), {{2, 1}, {4, 1}});
    // Column 3 + 1 = 4, row 0 + 1 = 1. Of the two wrong cells this leaves [2, 1], which the aid
    // refuses to fill, so the last step stays with the player.
    rig->random.ints = {3, 0};  // [4, 1]
    QTest::mouseClick(rig->Child<QPushButton>("D1"), Qt::LeftButton);
    QCOMPARE(B().Entry[4][1], 3);
    QVERIFY(!B().IsSolved());
    QVERIFY(W().ClockRunning());
    QCOMPARE(rig->window.congratulations, 0);

    // The player fills the last cell.
    ClickCell(2, 1);
    Type("1");
    Press(Qt::Key_Return);
    QCOMPARE(rig->window.congratulations, 1);
}

void PlayTest::eliminateCandidates()
{
    // The same game, set up beside the window, shows what the sweep leaves.
    ScriptedRandom random;
    // Prepared to match the window's own game, with the same draw 0 as in init(), so both start
    // the same puzzle and can be compared cell by cell.
    UiRandom(random);
    random.ints = {0};
    const PuzzleList puzzles = TwoPuzzles();
    Game expected(puzzles, random);
    QVERIFY(expected.StartNewGame());
    expected.EliminateCandidates();

    QTest::mouseClick(rig->Child<QPushButton>("D5"), Qt::LeftButton);
    int changed = 0;
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            QCOMPARE(B().Notes[c][r], expected.board.Notes[c][r]);
            QCOMPARE(B().Entry[c][r], expected.board.Entry[c][r]);
            changed += B().Notes[c][r] != "123456789" && B().Notes[c][r] != "-";
        }
    // Two boards on which nothing happened would agree as well. Counting cells whose notes are
    // neither untouched nor the "-" of a given proves that the sweep did work.
    QVERIFY(changed > 10);
    W().Timer1Timer();
    QCOMPARE(Clock(), QString("00:01:00"));

    // A second sweep costs another minute.
    QTest::mouseClick(rig->Child<QPushButton>("D5"), Qt::LeftButton);
    W().Timer1Timer();
    QCOMPARE(Clock(), QString("00:02:00"));
}

void PlayTest::eliminationThatSolvesCongratulates()
{
    // Everything right but [2, 1], whose row and column leave only its 1.
    FillSolutionExcept(B(), {{2, 1}});
    QTest::mouseClick(rig->Child<QPushButton>("D5"), Qt::LeftButton);
    // The one candidate left becomes the entry, which completes the board, so an aid may bring the
    // congratulations here, unlike revealSolution().
    QCOMPARE(B().Entry[2][1], 1);
    QCOMPARE(rig->window.congratulations, 1);
    QVERIFY(!W().ClockRunning());
}

void PlayTest::revealSolution()
{
    rig->time.Advance(3 * Minute);
    W().Timer1Timer();
    // This minute is not followed by a tick. The label must stay at the 3 minutes of the last
    // tick, which shows that revealing stops the clock without updating it and adds no cost; the
    // start time is unchanged too.
    rig->time.Advance(Minute);
    QTest::mouseClick(rig->Child<QPushButton>("D6"), Qt::LeftButton);
    QVERIFY(!W().ClockRunning());
    QCOMPARE(rig->window.congratulations, 0);
    QCOMPARE(Clock(), QString("00:03:00"));
    QCOMPARE(W().StartTime(), 0.5);
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            if (B().Solution[c][r] > 0)
                QCOMPARE(B().Notes[c][r], std::to_string(B().Solution[c][r]));
    // The board counts as solved although no congratulations were shown: the player did not solve
    // it.
    QVERIFY(B().IsSolved());

    // A given now holds its digit as notes: the box opens on it.
    ClickCell(3, 1);
    QVERIFY(Box()->isVisible());
    QCOMPARE(Edit()->text(), QString("2"));
}

void PlayTest::showCorrectCostsTwoMinutesPerTick()
{
    auto* correct = rig->Child<QCheckBox>("CB1");
    PaintCounter paints(PaintBox());
    // Written straight to the board, past the window, so it brings no redraw of its own. The 1 is
    // right for this cell, which is why it turns yellow below.
    B().StoreNotes(2, 1, "1");
    // Each click redraws the board at once.
    const auto click = [&] {
        // Read anew for each click, so paints caused by Grab() between two clicks do not count.
        const int before = paints.paints;
        QTest::mouseClick(correct, Qt::LeftButton);
        QCOMPARE(paints.paints, before + 1);
    };
    click();
    QVERIFY(correct->isChecked());
    QVERIFY(CountPixels(Grab(), CellInterior(W(), 2, 1), Exactly(Yellow)) > 100);
    click();
    QVERIFY(!correct->isChecked());
    QCOMPARE(CountPixels(Grab(), CellInterior(W(), 2, 1), Exactly(Yellow)), 0);
    click();
    W().Timer1Timer();
    // Three clicks are tick, untick, tick. Only the two ticks cost, 2 x 2 minutes, and the untick
    // is free.
    QCOMPARE(Clock(), QString("00:04:00"));
}

void PlayTest::wholeGameThroughTheWindow()
{
    // A disguised puzzle: inverted, transposed, flipped and mirrored.
    rig->random.ints = {1};
    // All four reals are low, so all four changes are made, where the 0.9s in
    // commitAfterANewGameWritesOnlyIntoAnOpenCell() left three out.
    rig->random.reals = {0.1, 0.1, 0.1, 0.1};
    QTest::mouseClick(rig->Child<QPushButton>("D2"), Qt::LeftButton);
    QCOMPARE(W().game().LastPuzzle, 2);

    // The cells and their digits are listed before the first move, from the solution of the
    // disguised board, so play does not alter the list while it is walked.
    std::vector<std::tuple<int, int, int>> open;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (B().IsOpen(c, r))
                open.emplace_back(c, r, B().Solution[c][r]);
    QCOMPARE(int(open.size()), 45);

    int typed = 0;
    for (const auto& [c, r, digit] : open) {
        // Checked before each move, the last one too, so the message cannot come while a cell is
        // still open.
        QCOMPARE(rig->window.congratulations, 0);
        rig->time.Advance(Minute);
        W().Timer1Timer();
        ClickCell(c, r);
        QVERIFY(Box()->isVisible());
        Type(QString::number(digit));
        Press(Qt::Key_Return);
        QVERIFY(!Box()->isVisible());
        ++typed;
    }
    QCOMPARE(typed, 45);
    QCOMPARE(rig->window.congratulations, 1);
    QVERIFY(!W().ClockRunning());
    QVERIFY(B().IsSolved());
    // 45 cells at one minute each, and no aid was used that would add to it.
    QCOMPARE(Clock(), QString("00:45:00"));

    // The solved board stays; clicks and repaints bring no second message.
    ClickCell(std::get<0>(open.front()), std::get<1>(open.front()));
    // The first cell holds its right digit already, so this Enter leaves the board solved, and the
    // count must stay at 1.
    Press(Qt::Key_Return);
    QCOMPARE(rig->window.congratulations, 1);
}

QTEST_MAIN(PlayTest)
#include "play_test.moc"
