// "Rätsel eingeben…": entering a puzzle from paper by keyboard and mouse,
// its verdict, "Spielen" and "Verwerfen", pasting and copying the text form.
#include "window_support.h"

#include "dialogs/editordialog.h"
#include "enteredpuzzle.h"
#include "grades.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace trepix;
using namespace trepix::test;

namespace {

// The example as a player sees it on paper.
Puzzle ExampleEntered()
{
    Puzzle entered;
    for (const Cell cell : AllCells) {
        const int digit = ExampleDigit(cell.col, cell.row);
        const char mask = ExampleMaskAt(cell.col, cell.row);
        entered.black[static_cast<std::size_t>(cell.Index())] = digit == 0 || mask == 's';
        if (mask != '#')
            entered.shown[static_cast<std::size_t>(cell.Index())] = static_cast<std::uint8_t>(digit);
    }
    return entered;
}

}  // namespace

class EditorTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QAction* Action(const char* name) { return rig->Child<QAction>(name); }
    // Opens the editor with Ctrl+E, runs act in it (which may close it) and
    // closes it with "Verwerfen" if act left it open.
    void InEditor(const std::function<void(EditorDialog&)>& act)
    {
        bool acted = false;
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<EditorDialog*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            // As a desktop does for a new dialog.
            editor->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), editor);
            act(*editor);
            acted = true;
            if (editor->isVisible())
                editor->findChild<QPushButton*>("EditorDiscard")->click();
        });
        QTest::keyClick(&W(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(acted);
    }
    static QString VerdictLine(EditorDialog& editor) { return editor.findChild<QLabel*>("EditorVerdict")->text(); }
    // Types a puzzle cell by cell, row by row, by keys alone.
    static void TypeByKeys(EditorDialog& editor, const Puzzle& puzzle)
    {
        for (int row = 1; row <= BoardSide; ++row) {
            for (int col = 1; col <= BoardSide; ++col) {
                const Cell cell{col, row};
                QCOMPARE(editor.view()->cursor(), cell);
                if (puzzle.IsBlack(cell))
                    QTest::keyClick(editor.view(), Qt::Key_Space);
                if (const int digit = puzzle.Shown(cell))
                    QTest::keyClick(editor.view(), char('0' + digit));
                if (col < BoardSide)
                    QTest::keyClick(editor.view(), Qt::Key_Right);
            }
            if (row < BoardSide) {
                QTest::keyClick(editor.view(), Qt::Key_Down);
                for (int col = 1; col < BoardSide; ++col)
                    QTest::keyClick(editor.view(), Qt::Key_Left);
            }
        }
    }

private slots:
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void enteredByKeyboardAloneAndPlayed();
    void spielenIsRefusedUntilThePuzzleIsUnique();
    void verwerfenLeavesTheGameAsItWas();
    void theMouseEditsToo();
    void keysUndoAndRedo();
    void pastingReadsTheTextOrTellsWhereItIsWrong();
    void copyingGivesTheGivensAsTextThatPastesBack();
};

void EditorTest::enteredByKeyboardAloneAndPlayed()
{
    const Board example = B();
    rig->time.now = 0.75;
    InEditor([&](EditorDialog& editor) {
        QVERIFY(editor.view()->hasFocus());
        QCOMPARE(editor.Puzzle(), Puzzle{});
        TypeByKeys(editor, ExampleEntered());
        QCOMPARE(editor.Puzzle(), ExampleEntered());
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        QCOMPARE(editor.CurrentVerdict()->kind, solver::VerdictKind::Unique);
        QVERIFY2(VerdictLine(editor).startsWith(QStringLiteral("Eindeutig, mit Überlegung lösbar – Schwierigkeit: ")),
                 qPrintable(VerdictLine(editor)));
        // Tab reaches "Spielen", Space presses it.
        auto* play = editor.findChild<QPushButton*>("EditorPlay");
        for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != play; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), play);
        QTest::keyClick(play, Qt::Key_Space);
        QVERIFY(!editor.isVisible());
    });
    const auto& current = W().session().Current();
    QVERIFY(current && current->IsEntered());
    QCOMPARE(current->entered, ExampleEntered());
    QVERIFY(IsGrade(current->grade));
    QVERIFY(B() == example);
    QVERIFY(W().ClockRunning());
    QCOMPARE(W().StartTime(), 0.75);  // from zero
    QCOMPARE(W().windowTitle(), QStringLiteral("Eigenes Rätsel – Trepix"));
    // Played with every aid: "Tipp" too.
    QVERIFY(Action("TipAction")->isEnabled());
}

void EditorTest::spielenIsRefusedUntilThePuzzleIsUnique()
{
    InEditor([&](EditorDialog& editor) {
        auto* play = editor.findChild<QPushButton*>("EditorPlay");
        // The empty board: many solutions.
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        QCOMPARE(editor.CurrentVerdict()->kind, solver::VerdictKind::Several);
        QVERIFY(VerdictLine(editor).startsWith(QStringLiteral("Mehrere Lösungen – zum Beispiel in Zeile ")));
        QVERIFY(!play->isEnabled());
        editor.accept();
        QVERIFY(editor.isVisible());
        // Two 5 in row 1.
        QTest::keyClick(editor.view(), '5');
        QTest::keyClick(editor.view(), Qt::Key_Right);
        QTest::keyClick(editor.view(), '5');
        QTRY_COMPARE(VerdictLine(editor), QStringLiteral("Widerspruch: zwei 5 in Zeile 1."));
        QVERIFY(!play->isEnabled());
        editor.SetPuzzle(ExampleEntered());
        QVERIFY(!play->isEnabled());  // not before its verdict
        QTRY_VERIFY(play->isEnabled());
    });
}

void EditorTest::verwerfenLeavesTheGameAsItWas()
{
    QTest::mouseClick(View(), Qt::LeftButton, {}, CellRect(W(), 1, 1).center());
    W().CommitEntry(QStringLiteral("4"));
    const Board board = B();
    const double start = W().StartTime();
    const auto before = W().session().Current();
    InEditor([&](EditorDialog& editor) {
        // The clock rests while the puzzle is entered.
        QVERIFY(W().Paused());
        editor.SetPuzzle(ExampleEntered());
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        QTest::keyClick(&editor, Qt::Key_Escape);
        QVERIFY(!editor.isVisible());
    });
    QVERIFY(B() == board);
    QCOMPARE(W().session().Current(), before);
    QCOMPARE(W().StartTime(), start);
    QVERIFY(!W().Paused());
    QVERIFY(W().ClockRunning());
    QCOMPARE(W().windowTitle(), QStringLiteral("Trepix"));
}

void EditorTest::theMouseEditsToo()
{
    InEditor([&](EditorDialog& editor) {
        BoardView* view = editor.view();
        const BoardGeometry geometry = view->boardGeometry();
        // A click picks the cell, a button writes into it; a right click
        // turns a cell black.
        QTest::mouseClick(view, Qt::LeftButton, {}, geometry.cellRect(4, 2).center());
        QCOMPARE(view->cursor(), (Cell{4, 2}));
        editor.findChild<QPushButton*>("EditorDigit7")->click();
        QCOMPARE(editor.Puzzle().Shown({4, 2}), 7);
        QTest::mouseClick(view, Qt::RightButton, {}, geometry.cellRect(6, 3).center());
        QVERIFY(editor.Puzzle().IsBlack({6, 3}));
        editor.findChild<QPushButton*>("EditorDigit2")->click();
        QCOMPARE(editor.Puzzle().Shown({6, 3}), 2);
        editor.findChild<QPushButton*>("EditorBlack")->click();
        QVERIFY(!editor.Puzzle().IsBlack({6, 3}));
        editor.findChild<QPushButton*>("EditorClear")->click();
        QCOMPARE(editor.Puzzle().Shown({6, 3}), 0);
        // The board shows what was entered: a black cell is drawn black.
        editor.findChild<QPushButton*>("EditorBlack")->click();
        const QImage image = view->grab().toImage();
        const QPoint inside = geometry.cellInterior(6, 3).center();
        QCOMPARE(QColor(image.pixel(inside * image.devicePixelRatio())), Black);
    });
}

void EditorTest::keysUndoAndRedo()
{
    InEditor([&](EditorDialog& editor) {
        QTest::keyClick(editor.view(), '3');
        QTest::keyClick(editor.view(), '#');
        QTest::keyClick(editor.view(), Qt::Key_Backspace);
        Puzzle black;
        black.black[0] = true;
        QCOMPARE(editor.Puzzle(), black);
        // Keys that are none of the editor's change nothing.
        for (const Qt::Key key : {Qt::Key_0, Qt::Key_A, Qt::Key_Return, Qt::Key_Tab})
            QTest::keyClick(editor.view(), key);
        editor.view()->setFocus();
        QCOMPARE(editor.Puzzle(), black);
        QTest::keyClick(editor.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle().Shown({1, 1}), 3);
        QVERIFY(editor.Puzzle().IsBlack({1, 1}));
        QTest::keyClick(editor.view(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(editor.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle(), Puzzle{});
        QVERIFY(!editor.Undo());
        QTest::keyClick(editor.view(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle().Shown({1, 1}), 3);
        QTest::keyClick(editor.view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(editor.view(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle(), black);
        QVERIFY(!editor.Redo());
        // The verdict follows: the last change's, never an older one's.
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        QCOMPARE(editor.CurrentVerdict()->kind, solver::VerdictKind::Several);
    });
}

void EditorTest::pastingReadsTheTextOrTellsWhereItIsWrong()
{
    InEditor([&](EditorDialog& editor) {
        auto* problem = editor.findChild<QLabel*>("EditorProblem");
        QGuiApplication::clipboard()->setText(QStringLiteral(".........\n..x"));
        QTest::keyClick(editor.view(), '4');
        const Puzzle before = editor.Puzzle();
        QTest::keyClick(editor.view(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle(), before);
        QVERIFY(problem->isVisible());
        QVERIFY2(problem->text().startsWith(QStringLiteral("Zeile 2, Spalte 3: „x“")), qPrintable(problem->text()));

        QGuiApplication::clipboard()->setText(QString::fromStdString(EnteredPuzzleText(ExampleEntered())));
        QTest::keyClick(editor.view(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle(), ExampleEntered());
        QVERIFY(!problem->isVisible());
        // One change to take back.
        QVERIFY(editor.Undo());
        QCOMPARE(editor.Puzzle(), before);
    });
}

void EditorTest::copyingGivesTheGivensAsTextThatPastesBack()
{
    // What the player wrote is no part of the puzzle.
    QTest::mouseClick(View(), Qt::LeftButton, {}, CellRect(W(), 1, 1).center());
    W().CommitEntry(QStringLiteral("4"));
    Action("CopyTextAction")->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    QCOMPARE(text.toStdString(), EnteredPuzzleText(ExampleEntered()));
    InEditor([&](EditorDialog& editor) {
        QTest::keyClick(editor.view(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle(), ExampleEntered());
    });
}

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
