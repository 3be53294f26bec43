// "Tipp" in the window: the key and the menu item show the next step level
// by level (where, what, why) on the board and beside it, a minute each;
// after the last level the key only tells it again, for nothing, and
// "Tipp anwenden" makes the step. The marks go with the next change to the
// board and rest while the game does. Mistakes come first, and "Zurück zum
// letzten fehlerfreien Stand" takes them back.
#include "window_support.h"

#include "aids.h"
#include "board_fill.h"
#include "dialogs/helpdialog.h"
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

const QColor Purple(170, 51, 119);     // what changes, what a step concludes
const QColor Blue(0, 114, 178);        // what it rests on
const QColor Vermilion(213, 94, 0);    // where to look

// On the example as written, the run of row 1 from column 2 to 4 must hold
// the 1, which only column 2 can take: column 4 holds the clue 1.
const QString Where = QStringLiteral(
    "Schau auf die Straße in Zeile 1 von Spalte 2 bis 4. Welche Ziffer muss sie in jeder möglichen Folge "
    "enthalten, und wo kann diese noch stehen?");
const QString What = QStringLiteral("In Zeile 1, Spalte 2 steht eine Ziffer fest.");
const QString Why = QStringLiteral(
    "Die Straße in Zeile 1 von Spalte 2 bis 4 enthält in jeder möglichen Folge die 1, und dort kann die 1 nur in "
    "Spalte 2 stehen.");

}  // namespace

class TipTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QAction* Action(const char* name) { return rig->Child<QAction>(name); }
    QAction* TipAction() { return Action("TipAction"); }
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
    // A cell without the edge a neighbour's frame may lie over.
    QRect Inner(int col, int row)
    {
        const int edge = 4;
        return CellInterior(W(), col, row).adjusted(edge, edge, -edge, -edge);
    }
    int FramePixels(const QImage& image, int col, int row)
    {
        return CountPixels(image, CellRect(W(), col, row), Exactly(Vermilion));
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
    // The board shows no mark of a tip anywhere, not even on the outlines.
    void VerifyNoMarks()
    {
        const QImage image = Grab();
        for (int col = 1; col <= 9; ++col)
            for (int row = 1; row <= 9; ++row) {
                QCOMPARE(Pixels(image, col, row, Purple), 0);
                QCOMPARE(Pixels(image, col, row, Blue), 0);
                QCOMPARE(FramePixels(image, col, row), 0);
            }
    }

private slots:
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void keyAndMenuItemShowTheLevels_data();
    void keyAndMenuItemShowTheLevels();
    void applyingTheTipMakesTheStep();
    void theMarksGoWithTheNextChangeToTheBoard();
    void aWrongValueIsToldInLevels();
    void backToTheLastErrorFreeBoard();
    void restsWhilePausedAfterTheSolutionAndWhenSolved();
    void textsNameTheKeysAndCostsTheGameHolds();
};

void TipTest::keyAndMenuItemShowTheLevels_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("key H") << true;
    QTest::newRow("menu item") << false;
}

void TipTest::keyAndMenuItemShowTheLevels()
{
    QFETCH(bool, byKey);
    QCOMPARE(TipAction()->text(), QString("T&ipp"));
    QCOMPARE(TipAction()->shortcut(), QKeySequence(Qt::Key_H));
    QVERIFY(TipAction()->isEnabled());
    QVERIFY(!Action("ApplyTipAction")->isEnabled());
    const Board board = B();
    rig->time.Advance(Minute);
    QCOMPARE(Clock(), QString("00:01:00"));
    const auto ask = [&] {
        if (byKey)
            Press(Qt::Key_H);
        else
            TipAction()->trigger();
    };

    // Level 1: the run framed, its sentence in place of the rules.
    ask();
    QVERIFY(Note()->isVisible());
    QVERIFY(!Rules()->isVisible());
    QCOMPARE(Note()->sentence(), QString("Tipp, Stufe 1 von 3, 1 Minute. ") + Where);
    QVERIFY(Note()->text().contains("Tipp, Stufe 1 von 3"));
    QVERIFY(Note()->text().contains(Where.toHtmlEscaped()));
    QVERIFY(Note()->text().contains("Noch einmal H: Stufe 2, 1 Minute."));
    const QRect note(Note()->mapTo(&W(), QPoint()), Note()->size());
    QVERIFY(!note.intersects(W().boardGeometry().frameRect().translated(View()->mapTo(&W(), QPoint()))));
    QCOMPARE(B(), board);
    QImage image = Grab();
    for (int col = 2; col <= 4; ++col) {
        QVERIFY(FramePixels(image, col, 1) > 0);
        QCOMPARE(Pixels(image, col, 1, Purple) + Pixels(image, col, 1, Blue), 0);
    }
    // The frame runs along the run's outline, over the edges of the cells
    // around it, and no further.
    for (const auto& [col, row] : {std::pair{1, 1}, {5, 1}, {2, 2}, {3, 2}})
        QCOMPARE(CountPixels(image, Inner(col, row), Exactly(Vermilion)), 0);
    QCOMPARE(CellName(3, 1), QString("Zeile 1, Spalte 3, vorgegeben 2, Tipp, hier schauen"));
    QCOMPARE(CellName(5, 1), QString("Zeile 1, Spalte 5, schwarz, Hinweis 4"));
    QCOMPARE(Clock(), QString("00:02:00"));
    QCOMPARE(W().AidsUsed(), QStringList({"Tipp"}));

    // Level 2: the cell that changes, ringed, without its digit.
    ask();
    QCOMPARE(Note()->sentence(), QString("Tipp, Stufe 2 von 3, 1 Minute. ") + What);
    image = Grab();
    QVERIFY(FramePixels(image, 2, 1) > 0);
    QVERIFY(Pixels(image, 2, 1, Purple) > 0);
    QCOMPARE(Pixels(image, 3, 1, Purple) + Pixels(image, 3, 1, Blue) + Pixels(image, 4, 1, Blue), 0);
    QCOMPARE(CellName(2, 1),
             QString("Zeile 1, Spalte 2, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9, Tipp, hier ändert sich etwas"));
    QCOMPARE(Clock(), QString("00:03:00"));
    QVERIFY(!Action("ApplyTipAction")->isEnabled());

    // Level 3: the whole step, with what it rests on in dashed blue.
    ask();
    QCOMPARE(Note()->sentence(), QString("Tipp, Stufe 3 von 3, 1 Minute. ") + Why);
    QVERIFY(Note()->text().contains("Umschalt+H: Tipp anwenden"));
    image = Grab();
    QVERIFY(Pixels(image, 2, 1, Purple) > 0);
    for (const auto& [col, row] : {std::pair{3, 1}, {4, 1}}) {
        QVERIFY(Pixels(image, col, row, Blue) > 0);
        QCOMPARE(Pixels(image, col, row, Purple), 0);
    }
    QCOMPARE(CellName(2, 1),
             QString("Zeile 1, Spalte 2, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9, Tipp, hier steht die 1"));
    QCOMPARE(CellName(3, 1), QString("Zeile 1, Spalte 3, vorgegeben 2, Tipp, Grund"));
    QCOMPARE(Clock(), QString("00:04:00"));
    QVERIFY(Action("ApplyTipAction")->isEnabled());

    // Once more: the same, told again for nothing.
    ask();
    QCOMPARE(Note()->sentence(), QString("Tipp, Stufe 3 von 3, noch einmal, kostenlos. ") + Why);
    QCOMPARE(Clock(), QString("00:04:00"));
    QCOMPARE(B(), board);
}

void TipTest::applyingTheTipMakesTheStep()
{
    QCOMPARE(Action("ApplyTipAction")->text(), QString("Tipp &anwenden"));
    QCOMPARE(Action("ApplyTipAction")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_H));
    const Board board = B();
    // Before the last level it does nothing.
    Press(Qt::Key_H);
    Press(Qt::Key_H, Qt::ShiftModifier);
    QCOMPARE(B(), board);
    Press(Qt::Key_H);
    Press(Qt::Key_H);
    const QString charged = Clock();
    QCOMPARE(charged, QString("00:03:00"));
    Press(Qt::Key_H, Qt::ShiftModifier);
    QCOMPARE(B().Notes[2][1], std::string("1"));
    QCOMPARE(Clock(), charged);
    QVERIFY(!Note()->isVisible());
    VerifyNoMarks();
    // One step to take back.
    W().Undo();
    QCOMPARE(B(), board);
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

void TipTest::aWrongValueIsToldInLevels()
{
    Enter(4, 1, "7");  // 3 is right
    Press(Qt::Key_H);
    // Shown with its semicolon, heard with a pause in its place.
    QCOMPARE(Note()->sentence(),
             QString("Tipp, Stufe 1 von 3, 1 Minute. Mindestens ein eingetragener Wert ist falsch, erst wenn er "
                     "berichtigt ist, führt ein Tipp weiter."));
    QVERIFY(Note()->text().contains("Mindestens ein eingetragener Wert ist falsch; erst wenn er"));
    QVERIFY(!Note()->text().contains("Rahmen"));
    VerifyNoMarks();
    // Its row, then its cell.
    Press(Qt::Key_H);
    QCOMPARE(Note()->sentence(), QString("Tipp, Stufe 2 von 3, 1 Minute. Ein falscher Wert steht in Zeile 1."));
    QImage image = Grab();
    QVERIFY(FramePixels(image, 1, 1) > 0 && FramePixels(image, 9, 1) > 0);
    QCOMPARE(CountPixels(image, Inner(1, 2), Exactly(Vermilion)), 0);
    Press(Qt::Key_H);
    QCOMPARE(Note()->sentence(),
             QString("Tipp, Stufe 3 von 3, 1 Minute. In Zeile 1, Spalte 4 steht ein falscher Wert."));
    QVERIFY(Pixels(Grab(), 4, 1, Purple) > 0);
    QCOMPARE(CellName(4, 1), QString("Zeile 1, Spalte 4, 7, Tipp, falscher Wert"));
    QVERIFY(Note()->text().contains("Strg+Umschalt+F"));
    // A mistake is not made good by "Tipp anwenden".
    QVERIFY(!Action("ApplyTipAction")->isEnabled());
    QCOMPARE(Clock(), QString("00:03:00"));
}

void TipTest::backToTheLastErrorFreeBoard()
{
    QAction* back = Action("BackToErrorFreeAction");
    QCOMPARE(back->text(), QString("Zurück zum letzten &fehlerfreien Stand"));
    QCOMPARE(back->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // Nothing wrong: nothing happens, for nothing, and the note says why.
    Press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Clock(), QString("00:00:00"));
    QVERIFY(Note()->isVisible());
    QVERIFY(Note()->sentence().contains("kein Fehler"));

    Enter(2, 1, "1");
    const Board errorFree = B();
    QVERIFY(!Note()->isVisible());
    Enter(4, 1, "7");  // wrong
    Enter(6, 1, "89"); // pencil marks with the 8
    const Board mistaken = B();
    back->trigger();
    QCOMPARE(B(), errorFree);
    QCOMPARE(Clock(), QString("00:02:00"));
    QVERIFY(W().AidsUsed().contains("Zurück zum letzten fehlerfreien Stand"));
    QVERIFY(Note()->sentence().contains("Wiederholen"));
    // Redo brings it back; the time stays charged.
    W().Redo();
    W().Redo();
    QCOMPARE(B(), mistaken);
    QCOMPARE(Clock(), QString("00:02:00"));
    QVERIFY(!Note()->isVisible());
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


// The help, the tooltips and the tip's note name the keys the actions hold
// and the costs the aids' table holds: with other keys every text follows,
// and the help counts the puzzles of the collection it is given.
void TipTest::textsNameTheKeysAndCostsTheGameHolds()
{
    // What each aid costs as the player reads it, from the clock's charge.
    const auto cost = [](Aid aid, int times = 1) {
        const int minutes = times * qRound(AidPenalty(aid) * 24 * 60);
        return minutes == 1 ? QString("1 Minute") : QString("%1 Minuten").arg(minutes);
    };
    TipAction()->setShortcut(QKeySequence(Qt::Key_J));
    Action("ApplyTipAction")->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J));
    Action("BackToErrorFreeAction")->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    Action("RedoAction")->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::SHIFT | Qt::Key_F4)});

    const QString help = HelpDialog::HelpText(W().menus(), W().game().PuzzleCount());
    const QString named[] = {
        "Tipp (Taste J)",
        "J noch einmal, Stufe 2",
        "J noch einmal, Stufe 3",
        "danach sagt J den Satz",
        "Tipp anwenden (Strg+Alt+J)",
        "Zurück (Alt+K)",
        "<b>J</b></td><td>Tipp, und noch einmal",
        "<b>Strg+Alt+J</b></td><td>Tipp anwenden",
        "<b>Alt+K</b></td><td>Zurück zum letzten fehlerfreien Stand",
        "<b>F4, Umschalt+F4</b></td><td>Wiederholen",
        "der 2 Rätsel (so beginnt Trepix)",
        "schon enthalten: " + cost(Aid::Eliminate),
        "gefüllt wird): " + cost(Aid::FillOneCell),
        "Jede Stufe kostet " + cost(Aid::Tip) + ", der ganze Tipp " + cost(Aid::Tip, 3),
        "bringt sie zurück: " + cost(Aid::BackToErrorFree),
        "gelb: " + cost(Aid::ShowCorrect),
    };
    for (const QString& text : named)
        QVERIFY2(help.contains(text), qPrintable(text));
    for (const char* gone : {"Taste H", "Umschalt+H", "Strg+Umschalt+F", "Strg+Umschalt+Z", "88"})
        QVERIFY2(!help.contains(gone), gone);
    QVERIFY(AboutText(W().game().PuzzleCount()).contains("<p>2 Rätsel in der Sammlung"));

    const std::pair<QObject*, Aid> controls[] = {
        {rig->Child<QWidget>("D5"), Aid::Eliminate},    {rig->Child<QWidget>("D1"), Aid::FillOneCell},
        {rig->Child<QWidget>("CB1"), Aid::ShowCorrect}, {TipAction(), Aid::Tip},
        {Action("BackToErrorFreeAction"), Aid::BackToErrorFree},
    };
    for (const auto& [control, aid] : controls) {
        const QString tip = control->property("toolTip").toString();
        QVERIFY2(tip.contains("Kostet " + cost(aid)), qPrintable(tip));
    }

    // The note names the keys the actions hold now.
    Press(Qt::Key_J);
    QVERIFY2(Note()->text().contains("Noch einmal J: Stufe 2, " + cost(Aid::Tip) + "."), qPrintable(Note()->text()));
    Press(Qt::Key_J);
    Press(Qt::Key_J);
    QVERIFY2(Note()->text().contains("Strg+Alt+J: Tipp anwenden, kostenlos."), qPrintable(Note()->text()));
    QVERIFY(!Note()->text().contains("Umschalt"));
    // After a mistake, the key that takes it back.
    Enter(4, 1, "7");  // 3 is right
    for (int level = 1; level <= 3; ++level)
        Press(Qt::Key_J);
    QVERIFY2(Note()->text().contains("Alt+K: zurück zum letzten fehlerfreien Stand, " + cost(Aid::BackToErrorFree) +
                                     "."),
             qPrintable(Note()->text()));
}

QTEST_MAIN(TipTest)
#include "tip_test.moc"
