// New puzzles made in the game and the puzzle codes: "Einstellungen › Rätsel",
// "Rätsel-Code kopieren" and "Rätsel-Code eingeben…".
#include "codetext.h"
#include "grades.h"
#include "window_support.h"

#include "dialogs/codedialog.h"
#include "puzzlemaker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace trepix;
using namespace trepix::test;

// Plays the example game through the window's own actions, the D2 button and the code dialog, then
// compares the current puzzle, the board and the start time with what they were before. A fresh
// game is built before each test function and data row and dropped afterwards, so no choice of
// puzzle source carries over. The dialog is modal, so the helpers queue their work on a timer
// first and then trigger the action that opens it. Checks that follow the start of a made puzzle
// mostly poll, because its board may arrive after the click.
class CodesTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QAction* Action(const char* name) { return rig->Child<QAction>(name); }
    // Dereferenced without a check, so it may be used only while a puzzle is current. Tests copy
    // *Current() before they start another game, to have the old value to compare with.
    const std::optional<PuzzleRef>& Current() { return W().session().Current(); }
    // Enters text in "Rätsel-Code eingeben…"; returns the line the dialog
    // showed, empty when it took the code.
    QString EnterCode(const QString& text)
    {
        QString told;
        // Queued before the trigger below, which does not return until the dialog is closed; the
        // lambda runs in the dialog's own event loop. It captures text and told by reference, so
        // it has to run before this function returns.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CodeDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>("CodeEdit")->setText(text);
            dialog->accept();
            // A refused code leaves the dialog open after accept(). Its message has to be read
            // then, and reject() ends the modal loop so that trigger() can return.
            if (dialog->isVisible()) {
                told = dialog->findChild<QLabel*>("CodeProblem")->text();
                dialog->reject();
            }
        });
        Action("EnterCodeAction")->trigger();
        return told;
    }
    // Opens "Rätsel-Code eingeben…", lets look at the dialog and cancels it.
    void InCodeDialog(const std::function<void(CodeDialog&)>& look)
    {
        // QVERIFY inside a lambda leaves only that lambda. This flag lets the outer function
        // notice that the dialog was never found and look never ran.
        bool looked = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CodeDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            look(*dialog);
            looked = true;
            // Reached even when a check inside look fails, since that returns from look alone;
            // otherwise the dialog would stay open and block the test.
            dialog->reject();
        });
        Action("EnterCodeAction")->trigger();
        QVERIFY(looked);
    }

private slots:
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void theCollectionIsTheDefault();
    void madeAnewGivesFreshBoardsOfTheChosenGrade();
    void theNextMadePuzzleIsReadyAhead();
    void theChoiceTakesEffectWithTheNextGame();
    void aCopiedCodeGivesTheSameBoardAgain_data();
    void aCopiedCodeGivesTheSameBoardAgain();
    void aBadCodeIsToldAndChangesNothing();
    void anEnteredPuzzlesCodePlaysItWhenItHasOneSolution();
    void theProblemShowsWholeUnderTheWholeTitle_data();
    void theProblemShowsWholeUnderTheWholeTitle();
};

void CodesTest::theCollectionIsTheDefault()
{
    QVERIFY(Action("FromCollectionAction")->isChecked());
    QVERIFY(!Action("MadeAnewAction")->isChecked());
    QCOMPARE(*Current(), PuzzleRef::Collection(1, 0));
    QVERIFY(Action("CopyCodeAction")->isEnabled());
}

void CodesTest::madeAnewGivesFreshBoardsOfTheChosenGrade()
{
    // Indexed by puzzle number, which starts at 1, so entry 0 is a filler: puzzle 1 is gentle,
    // puzzle 2 tough. Without grades the Difficulty3 action is disabled and triggering it would do
    // nothing.
    W().SetPuzzleGrades({0, GradeGentle, GradeTough});
    Action("Difficulty3")->trigger();
    Action("MadeAnewAction")->trigger();
    QVERIFY(Action("MadeAnewAction")->isChecked());
    // Starts with the collection's board, so the first made puzzle must differ from that one too;
    // the third is compared with three earlier boards.
    std::vector<Board> boards{B()};
    for (int game = 0; game < 3; ++game) {
        const PuzzleRef before = *Current();
        rig->Child<QPushButton>("D2")->click();
        // Polls because the new puzzle may come only after click() has returned. The checks below
        // would otherwise look at the old game.
        QTRY_VERIFY(*Current() != before);
        QVERIFY(Current()->IsMade());
        QCOMPARE(Current()->grade, GradeTough);
        // A made puzzle has no number in the collection, which 0 stands for.
        QCOMPARE(W().game().LastPuzzle, 0);
        QCOMPARE(W().windowTitle(), QString("schwer – Trepix"));
        QVERIFY(W().ClockRunning());
        for (const Board& earlier : boards)
            QVERIFY(!(B().Solution == earlier.Solution));
        boards.push_back(B());
    }
    // Back to the collection: its draw, as ever.
    Action("FromCollectionAction")->trigger();
    // Scripts the integer draw for the collection game. That game starts within the click, so the
    // check after it needs no polling.
    rig->random.ints = {0};
    rig->Child<QPushButton>("D2")->click();
    QVERIFY(!Current()->IsMade());
}

void CodesTest::theNextMadePuzzleIsReadyAhead()
{
    auto* maker = W().findChild<PuzzleMaker*>();
    QVERIFY(maker);
    Action("MadeAnewAction")->trigger();
    QTRY_COMPARE(maker->Kept(), 1);
    // Made while the last game was played: the new board shows at once,
    // before the window's events run again.
    const PuzzleRef before = *Current();
    rig->Child<QPushButton>("D2")->click();
    // Must stay a plain QVERIFY: QTRY_VERIFY would run the event loop and also pass for a board
    // that came late.
    QVERIFY(*Current() != before);
    QVERIFY(Current()->IsMade());
    QTRY_COMPARE(maker->Kept(), 1);  // and the one after it is on its way
}

void CodesTest::theChoiceTakesEffectWithTheNextGame()
{
    // Both choices for the next games say so, "Rätsel" as "Schwierigkeit".
    for (const char* menu : {"DifficultyMenu", "SourceMenu"})
        QVERIFY2(rig->Child<QMenu>(menu)->title().endsWith(" (ab dem nächsten Spiel)"), menu);
    const Board board = B();
    const PuzzleRef current = *Current();
    const double start = W().StartTime();
    Action("MadeAnewAction")->trigger();
    // Choosing the source alone must leave the running game as it is: same board, same puzzle,
    // same start time. Only the D2 click further down may change it.
    QVERIFY(B() == board);
    QCOMPARE(*Current(), current);
    QCOMPARE(W().StartTime(), start);
    rig->Child<QPushButton>("D2")->click();
    QTRY_VERIFY(Current()->IsMade());
}

void CodesTest::aCopiedCodeGivesTheSameBoardAgain_data()
{
    QTest::addColumn<bool>("made");
    QTest::newRow("collection") << false;
    QTest::newRow("made") << true;
}

void CodesTest::aCopiedCodeGivesTheSameBoardAgain()
{
    QFETCH(bool, made);
    if (made) {
        Action("MadeAnewAction")->trigger();
        rig->Child<QPushButton>("D2")->click();
        QTRY_VERIFY(Current()->IsMade());
    } else {
        // Collection(2, 5) differs in both numbers from the opening Collection(1, 0), so a dialog
        // that accepted the code but kept the old game would fail on the next line.
        QCOMPARE(EnterCode(CodeText(PuzzleRef::Collection(2, 5))), QString());
        QCOMPARE(*Current(), PuzzleRef::Collection(2, 5));
    }
    const Board board = B();
    const PuzzleRef ref = *Current();
    Action("CopyCodeAction")->trigger();
    const QString code = QGuiApplication::clipboard()->text();
    QCOMPARE(code.toStdString(), PuzzleCode(ref));

    // Moves to another puzzle first. Without the inequality check below, entering the code could
    // seem to work merely because the board had never changed.
    rig->random.ints = {0};
    Action("FromCollectionAction")->trigger();
    rig->Child<QPushButton>("D2")->click();
    QVERIFY(*Current() != ref);
    // Lower case on purpose: a code has to be taken whichever case it is typed in. The check after
    // it polls, as a made puzzle may show only after the dialog has closed.
    QCOMPARE(EnterCode(code.toLower()), QString());
    QTRY_COMPARE(*Current(), ref);
    QVERIFY(B().Solution == board.Solution);
    QVERIFY(B().Kind == board.Kind);
    QVERIFY(B().Notes == board.Notes);
}

void CodesTest::aBadCodeIsToldAndChangesNothing()
{
    const Board board = B();
    const double start = W().StartTime();
    // Besides the empty and mistyped texts, two codes are properly built but cannot be played
    // here: collection number 3, though number 2 is taken elsewhere in these tests, and a made
    // puzzle one version above the newest known.
    for (const QString& bad : {QString(), QStringLiteral("ABC0"), QStringLiteral("449"),
                               CodeText(PuzzleRef::Collection(3, 0)),
                               CodeText(PuzzleRef::Made(NewestMadeVersion + 1, 1, 1))}) {
        const QString told = EnterCode(bad);
        QVERIFY2(!told.isEmpty(), qPrintable(bad));
        QVERIFY(B() == board);
        QCOMPARE(*Current(), PuzzleRef::Collection(1, 0));
        QCOMPARE(W().StartTime(), start);
    }
}

void CodesTest::anEnteredPuzzlesCodePlaysItWhenItHasOneSolution()
{
    // The example on the board, as a player enters it from paper.
    const Board example = B();
    Puzzle entered;
    for (const Cell cell : AllCells) {
        // Puzzle is flat, indexed by cell.Index(), while the board's arrays are indexed by column,
        // then row.
        const auto i = static_cast<std::size_t>(cell.Index());
        // A cell is black if its solution is 0 or it is a black clue. A black clue of 7 gives
        // black and shown 7, a white given of 7 gives shown 7 only, and a free cell sets neither.
        entered.black[i] = example.Solution[cell.col][cell.row] == 0 || example.Kind[cell.col][cell.row] == ckBlackClue;
        if (example.Kind[cell.col][cell.row] != ckFree)
            entered.shown[i] = static_cast<std::uint8_t>(example.Solution[cell.col][cell.row]);
    }
    // Without its givens it has many solutions: told, and nothing changes.
    Puzzle withoutGivens = entered;
    // Clears the numbers of white cells only; the black pattern and the black clues stay.
    for (std::size_t i = 0; i < withoutGivens.shown.size(); ++i)
        if (!withoutGivens.black[i])
            withoutGivens.shown[i] = 0;
    const double start = W().StartTime();
    const QString told = EnterCode(CodeText(PuzzleRef::Entered(withoutGivens)));
    QVERIFY2(told.startsWith(QStringLiteral("Dieses Rätsel ist so nicht spielbar: Mehrere Lösungen")), qPrintable(told));
    QCOMPARE(*Current(), PuzzleRef::Collection(1, 0));
    QCOMPARE(W().StartTime(), start);

    // Moves the clock so that the StartTime check below proves a new game began, rather than the
    // old one continuing with its earlier start.
    rig->time.now = 0.75;
    QCOMPARE(EnterCode(CodeText(PuzzleRef::Entered(entered))), QString());
    QVERIFY(Current()->IsEntered());
    QCOMPARE(Current()->entered, entered);
    // No grade was passed to Entered(), so the one found here was set when the code was taken.
    QVERIFY(IsGrade(Current()->grade));
    QCOMPARE(W().StartTime(), 0.75);
    QVERIFY(B() == example);
}

void CodesTest::theProblemShowsWholeUnderTheWholeTitle_data()
{
    // Each row has to be a code the dialog refuses, because the test expects it to be still open
    // after accept().
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << QString();
    QTest::newRow("bad character") << "ABC0";
    QTest::newRow("mistyped") << "449";
    QTest::newRow("newer") << CodeText(PuzzleRef::Made(NewestMadeVersion + 1, 1, 1));
}

void CodesTest::theProblemShowsWholeUnderTheWholeTitle()
{
    QFETCH(QString, code);
    InCodeDialog([&](CodeDialog& dialog) {
        // Wide enough for the desktop to show the whole title, "Rätsel-Code
        // eingeben — Trepix" in bold, beside an icon and three buttons of
        // the title bar.
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        // Allows one title height for the icon and for each of the three buttons: a title 240
        // pixels wide and 18 high needs 240 + 4 * 18 = 312.
        const int needed =
            title.horizontalAdvance(QStringLiteral("Rätsel-Code eingeben — Trepix")) + 4 * title.height();
        QVERIFY2(dialog.minimumWidth() >= needed,
                 qPrintable(QString("%1 < %2").arg(dialog.minimumWidth()).arg(needed)));
        QVERIFY(dialog.width() >= needed);

        auto* edit = dialog.findChild<QLineEdit*>("CodeEdit");
        auto* problem = dialog.findChild<QLabel*>("CodeProblem");
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        edit->setText(code);
        dialog.accept();
        QVERIFY(dialog.isVisible());
        // The line, wrapped, in full between the field and the buttons: at
        // the width the dialog opened with, at its narrowest and wider.
        for (const int width : {dialog.width(), dialog.minimumWidth(), 2 * dialog.minimumWidth()}) {
            // The widths were listed before the first resize, so the first is still the opening
            // width. The height is passed on unchanged, leaving the dialog to find room if a
            // narrower line wraps further.
            dialog.resize(width, dialog.height());
            // Lets the layout settle; the geometries read below could otherwise belong to the
            // previous width.
            QApplication::processEvents();
            const QString where = QString("at width %1: line %2, %3 high, needs %4")
                                      .arg(dialog.width())
                                      .arg(problem->text())
                                      .arg(problem->height())
                                      .arg(problem->heightForWidth(problem->width()));
            QVERIFY(problem->isVisible());
            QVERIFY2(problem->height() >= problem->heightForWidth(problem->width()), qPrintable(where));
            // Positions are relative to the parent widget, so these comparisons hold only while
            // field, line and buttons lie directly in the dialog.
            QVERIFY2(problem->y() >= edit->geometry().bottom(), qPrintable(where));
            QVERIFY2(problem->geometry().bottom() <= buttons->y(), qPrintable(where));
            QVERIFY2(dialog.rect().contains(buttons->geometry()), qPrintable(where));
        }
    });
}

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(CodesTest)
#include "codes_test.moc"
