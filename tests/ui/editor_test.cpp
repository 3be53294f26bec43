// "Rätsel eingeben…": entering a puzzle from paper by keyboard and mouse,
// its verdict, "Spielen" and "Verwerfen", pasting and copying the text form.
#include "window_support.h"

#include "access/boardaccessible.h"
#include "dialogs/editordialog.h"
#include "enteredpuzzle.h"
#include "grades.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <map>
#include <set>

using namespace trepix;
using namespace trepix::test;

namespace {

// A board with digits written on it, black cells where asked.
Puzzle Written(std::initializer_list<std::pair<Cell, int>> digits, std::initializer_list<Cell> black = {})
{
    Puzzle puzzle;
    for (const Cell cell : black)
        puzzle.black[static_cast<std::size_t>(cell.Index())] = true;
    for (const auto& [cell, digit] : digits)
        puzzle.shown[static_cast<std::size_t>(cell.Index())] = static_cast<std::uint8_t>(digit);
    return puzzle;
}

// Two 5 in row 1: a clash that names both cells.
Puzzle TwoFives() { return Written({{{1, 1}, 5}, {{2, 1}, 5}}); }
// A run of three in row 1 holding 1 and 9: the longest verdict.
Puzzle RunTooShort() { return Written({{{1, 1}, 1}, {{3, 1}, 9}}, {{4, 1}}); }

// A reddish pixel: the hatching of a marked cell, no other mark's colour.
bool Reddish(QColor c)
{
    return c.red() > 150 && c.green() < 90 && c.blue() < 110;
}

// The most separate red stripes on any one pixel row of area: a hatched
// frame crosses a row near its top many times, a solid frame once.
int RedStripes(const QImage& image, const QRect& area)
{
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int stripes = 0;
        bool inside = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool red = Reddish(image.pixelColor(x, y));
            stripes += red && !inside;
            inside = red;
        }
        most = std::max(most, stripes);
    }
    return most;
}

// Where the editor's buttons lie in it, by name.
std::map<QString, QRect> ButtonPlaces(EditorDialog& editor)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::map<QString, QRect> places;
    for (QPushButton* button : editor.findChildren<QPushButton*>()) {
        if (!button->objectName().startsWith(QLatin1String("EditorDigit")) &&
            !QStringList{"EditorBlack", "EditorClear", "EditorUndo", "EditorRedo", "EditorPaste"}.contains(
                button->objectName()))
            continue;
        places[button->objectName()] = QRect(button->mapTo(&editor, QPoint(0, 0)), button->size());
    }
    return places;
}

// The lines text is broken into at width in font.
QStringList BrokenLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Whether a line of lines ends on the word of a place, its number on the next.
bool PlaceTornApart(const QStringList& lines)
{
    for (const QString& line : lines)
        for (const char* word : {"Zeile", "Spalte", "bis"})
            if (line.endsWith(QLatin1String(word)))
                return true;
    return false;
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
    void theButtonsStayPutWhateverTheVerdictSays();
    void theCellsAVerdictNamesAreMarked();
    void placesAreNeverBrokenFromTheirNumbers();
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
        QVERIFY(VerdictLine(editor).startsWith(QStringLiteral("Mehrere Lösungen – zum Beispiel in Zeile\u00A0")));
        QVERIFY(!play->isEnabled());
        editor.accept();
        QVERIFY(editor.isVisible());
        // Two 5 in row 1.
        QTest::keyClick(editor.view(), '5');
        QTest::keyClick(editor.view(), Qt::Key_Right);
        QTest::keyClick(editor.view(), '5');
        QTRY_COMPARE(VerdictLine(editor), QStringLiteral("Widerspruch: zwei 5 in Zeile\u00A01."));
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
        QVERIFY2(problem->text().startsWith(QStringLiteral("Zeile\u00A02, Spalte\u00A03: „x“")), qPrintable(problem->text()));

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

void EditorTest::theButtonsStayPutWhateverTheVerdictSays()
{
    InEditor([&](EditorDialog& editor) {
        auto* verdict = editor.findChild<QLabel*>("EditorVerdict");
        auto* problem = editor.findChild<QLabel*>("EditorProblem");
        // At the size it opens with, then at its narrowest, where a verdict
        // takes the most lines.
        for (const bool narrowest : {false, true}) {
            if (narrowest)
                editor.resize(editor.minimumSize());
            QTRY_VERIFY(editor.CurrentVerdict().has_value());
            const std::map<QString, QRect> before = ButtonPlaces(editor);
            QCOMPARE(before.size(), std::size_t(14));
            std::set<int> heights;
            bool problemShown = false;
            const auto check = [&](const char* what) {
                const std::map<QString, QRect> now = ButtonPlaces(editor);
                for (const auto& [name, place] : before)
                    QVERIFY2(now.at(name) == place,
                             qPrintable(QStringLiteral("%1 moved after %2: %3,%4 %5×%6 to %7,%8 %9×%10")
                                            .arg(name, what)
                                            .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                                            .arg(now.at(name).x()).arg(now.at(name).y())
                                            .arg(now.at(name).width()).arg(now.at(name).height())));
                heights.insert(verdict->height());
                problemShown = problemShown || problem->isVisible();
            };
            const struct {
                const char* what;
                Puzzle puzzle;
                solver::VerdictKind kind;
            } steps[] = {
                {"a clash of two digits", TwoFives(), solver::VerdictKind::Clash},
                {"a run too short", RunTooShort(), solver::VerdictKind::Clash},
                {"the empty board", Puzzle{}, solver::VerdictKind::Several},
                {"a unique puzzle", ExampleEntered(), solver::VerdictKind::Unique},
                {"a run too short again", RunTooShort(), solver::VerdictKind::Clash},
            };
            for (const auto& step : steps) {
                editor.SetPuzzle(step.puzzle);
                QTRY_VERIFY(editor.CurrentVerdict().has_value());
                QCOMPARE(editor.CurrentVerdict()->kind, step.kind);
                check(step.what);
                // A paste that is no puzzle shows its error below as well.
                QVERIFY(!editor.PasteText(QStringLiteral(".........\n..x")));
                check("a paste error");
            }
            // The verdicts did take different room, and the error showed.
            QVERIFY2(heights.size() >= 2, qPrintable(QString::number(heights.size())));
            QVERIFY(problemShown);
        }
    });
}

void EditorTest::theCellsAVerdictNamesAreMarked()
{
    InEditor([&](EditorDialog& editor) {
        BoardView* view = editor.view();
        const auto markedCells = [&] {
            std::vector<Cell> marked;
            for (const Cell cell : AllCells)
                if (CellDescription(view->board(), view->shownDisplay(), cell.col, cell.row)
                        .endsWith(QStringLiteral(", markiert")))
                    marked.push_back(cell);
            return marked;
        };
        const auto hatched = [&](const Cell& cell) {
            const QImage image = view->grab().toImage();
            const QRect inside = view->boardGeometry().cellInterior(cell.col, cell.row);
            const QRect pixels(inside.topLeft() * image.devicePixelRatio(), inside.size() * image.devicePixelRatio());
            return RedStripes(image, pixels);
        };

        // A clash marks the two cells that clash, the cursor's among them.
        editor.SetPuzzle(TwoFives());
        view->setCursor({2, 1});
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        QCOMPARE(editor.CurrentVerdict()->kind, solver::VerdictKind::Clash);
        QCOMPARE(markedCells(), (std::vector<Cell>{{1, 1}, {2, 1}}));
        for (const Cell cell : {Cell{1, 1}, Cell{2, 1}})
            QVERIFY2(hatched(cell) >= 4, qPrintable(QString::number(hatched(cell))));
        QCOMPARE(hatched({3, 1}), 0);
        QCOMPARE(hatched({1, 2}), 0);
        // A clue and a digit in its row.
        editor.SetPuzzle(Written({{{1, 3}, 7}, {{6, 3}, 7}}, {{1, 3}}));
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        QCOMPARE(markedCells(), (std::vector<Cell>{{1, 3}, {6, 3}}));
        QVERIFY(hatched({1, 3}) >= 4);

        // Several solutions mark the cell where two of them differ.
        editor.SetPuzzle(Puzzle{});
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        QCOMPARE(editor.CurrentVerdict()->kind, solver::VerdictKind::Several);
        QCOMPARE(editor.CurrentVerdict()->cells.size(), std::size_t(1));
        const Cell differs = editor.CurrentVerdict()->cells[0];
        QCOMPARE(markedCells(), std::vector<Cell>{differs});
        QVERIFY(hatched(differs) >= 4);

        // A change takes the marks away until its own verdict comes.
        view->setCursor(differs);
        QTest::keyClick(view, '5');
        QVERIFY(markedCells().empty());
        QCOMPARE(hatched(differs), 0);
        // A unique puzzle marks nothing.
        editor.SetPuzzle(ExampleEntered());
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        QCOMPARE(editor.CurrentVerdict()->kind, solver::VerdictKind::Unique);
        QVERIFY(markedCells().empty());
    });
}

void EditorTest::placesAreNeverBrokenFromTheirNumbers()
{
    InEditor([&](EditorDialog& editor) {
        auto* verdict = editor.findChild<QLabel*>("EditorVerdict");
        editor.resize(editor.minimumSize());
        editor.SetPuzzle(RunTooShort());
        QTRY_VERIFY(editor.CurrentVerdict().has_value());
        const QString line = QString::fromStdString(editor.CurrentVerdict()->line);
        QVERIFY2(line.startsWith(QStringLiteral("Widerspruch: die Straße in Zeile 1 von Spalte 1 bis 3 hat")),
                 qPrintable(line));
        const QString nb(QChar(0x00A0));
        QCOMPARE(verdict->text(), QString(line).replace(QStringLiteral("Zeile 1"), "Zeile" + nb + "1")
                                      .replace(QStringLiteral("Spalte 1"), "Spalte" + nb + "1")
                                      .replace(QStringLiteral("bis 3"), "bis" + nb + "3"));
        // Screen readers get the line with plain spaces and pauses.
        QVERIFY(!verdict->accessibleName().contains(nb));
        QVERIFY(verdict->accessibleName().startsWith(QStringLiteral("Widerspruch, die Straße in Zeile 1 von")));
        // At any width the label may take: the plain line would tear a place
        // from its number at some of them, the shown one at none.
        bool plainTorn = false;
        for (int width = 80; width <= 420; ++width) {
            plainTorn = plainTorn || PlaceTornApart(BrokenLines(line, verdict->font(), width));
            const QStringList shown = BrokenLines(verdict->text(), verdict->font(), width);
            QVERIFY2(!PlaceTornApart(shown), qPrintable(shown.join(QLatin1Char('|'))));
        }
        QVERIFY(plainTorn);
        QVERIFY(!PlaceTornApart(BrokenLines(verdict->text(), verdict->font(), verdict->contentsRect().width())));
    });
}

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
