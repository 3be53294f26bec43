// The game for screen readers: the board as a 9 x 9 table with German cell
// names, the cursor's cell as its focused child, the events that make a
// screen reader speak, and the names of the clock and the entry box.
#include "window_support.h"

#include "access/announcer.h"
#include "access/boardaccessible.h"
#include "board/boardview.h"
#include "board/entrybox.h"
#include "dialogs/congratulation.h"
#include "dialogs/editordialog.h"
#include "dialogs/helpdialog.h"
#include "panel/sidepanel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace trepix;
using namespace trepix::test;

namespace {

// What a screen reader would have been told.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString name;  // of the child, or of the object itself
};

std::vector<Heard> heard;

void Listen(QAccessibleEvent* event)
{
    QAccessibleInterface* about = event->accessibleInterface();
    heard.push_back({event->type(), event->object(), event->child(),
                     about ? about->text(QAccessible::Name) : QString()});
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Rig> rig;
    QAccessible::UpdateHandler previous = nullptr;

    Tftrepix& W() { return rig->window; }
    Board& B() { return rig->window.game().board; }
    BoardView* View() { return rig->Child<BoardView>("pb1"); }
    QAccessibleInterface* Table() { return QAccessible::queryAccessibleInterface(View()); }
    QString CellName(int col, int row)
    {
        return Table()->tableInterface()->cellAt(row - 1, col - 1)->text(QAccessible::Name);
    }
    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    std::vector<Heard> HeardAbout(QAccessible::Event type)
    {
        std::vector<Heard> found;
        for (const Heard& h : heard)
            if (h.type == type && h.object == View())
                found.push_back(h);
        return found;
    }

private slots:
    void init()
    {
        heard.clear();
        // The bridge switches on once it has found the accessibility bus.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        previous = QAccessible::installUpdateHandler(Listen);
        rig = std::make_unique<Rig>();
        rig->random.ints = {0};  // the example puzzle as written
        W().show();
        QVERIFY(QTest::qWaitForWindowActive(&W()));
    }
    void cleanup()
    {
        rig.reset();
        QAccessible::installUpdateHandler(previous);
    }

    void boardIsANineByNineTable();
    void cellNames_data();
    void cellNames();
    void cursorCellIsTheFocusedChildAndIsSpoken();
    void boardChangesAreSpoken();
    void clockEntryBoxAndCongratulation();
    void pauseIsAnnounced();
    void tipIsAnnounced();
    void filledCellIsAnnounced();
    void windowIsAWindowAndItsPanelsArePanes();
    void aidsSayWhatTheyChangedAndCost();
    void clockIsReadOnRequestAndQuietOnTicks();
    void pauseWithTheBoxOpenLeavesTheFocusOnTheBoard();
    void spokenWords_data();
    void spokenWords();
    void spokenChange();
    void helpIsReadLineByLine();
    void undoAndRedoSayWhatTheyChanged();
    void theEntryFieldLiesInTheBoard();
    void theEditorsVerdictIsAnnounced();

private:
    // The notifications the window showed, by their lines.
    QStringList Announced()
    {
        QStringList lines;
        for (const Heard& h : heard)
            if (h.type == QAccessible::ObjectShow && h.object && h.object->objectName() == "Announcer")
                lines << h.name;
        return lines;
    }
    int CandidateCount()
    {
        int count = 0;
        for (int row = 1; row <= 9; ++row)
            for (int col = 1; col <= 9; ++col)
                if (B().IsOpen(col, row) && B().Notes[col][row].size() > 1)
                    count += int(B().Notes[col][row].size());
        return count;
    }
};

void AccessibilityTest::boardIsANineByNineTable()
{
    QAccessibleInterface* table = Table();
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QString("Spielfeld"));
    QVERIFY(table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), 9);
    QCOMPARE(table->tableInterface()->columnCount(), 9);
    QCOMPARE(table->childCount(), 81);

    // Row 3, column 2: the 20th child, where the board draws it.
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 1);
    QVERIFY(cell);
    // An item: a screen reader then says only the cell the cursor comes to,
    // not the whole row it enters.
    QCOMPARE(cell->role(), QAccessible::ListItem);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
    QCOMPARE(cell->parent(), table);
    QCOMPARE(table->indexOfChild(cell), 19);
    QCOMPARE(table->child(19), cell);
    const QRect drawn = W().boardGeometry().cellRect(2, 3);
    QCOMPARE(cell->rect(), QRect(View()->mapToGlobal(drawn.topLeft()), drawn.size()));
    QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    QVERIFY(!table->tableInterface()->cellAt(9, 0));
}

void AccessibilityTest::cellNames_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("showCorrect");
    QTest::addColumn<bool>("showCandidates");
    QTest::addColumn<QString>("name");
    // The example's top row: black, 1 (free), given 2, 3 (free), clue 4.
    QTest::newRow("black") << 1 << 1 << false << true << "Zeile 1, Spalte 1, schwarz";
    QTest::newRow("clue") << 5 << 1 << false << true << "Zeile 1, Spalte 5, schwarz, Hinweis 4";
    QTest::newRow("given") << 3 << 1 << false << true << "Zeile 1, Spalte 3, vorgegeben 2";
    QTest::newRow("value") << 2 << 1 << false << true << "Zeile 1, Spalte 2, 1";
    QTest::newRow("correct value marked") << 2 << 1 << true << true << "Zeile 1, Spalte 2, 1, richtig";
    QTest::newRow("wrong value marked") << 4 << 1 << true << true << "Zeile 1, Spalte 4, 7";
    QTest::newRow("not a digit") << 3 << 2 << true << true << "Zeile 2, Spalte 3, x";
    QTest::newRow("candidates") << 6 << 1 << false << true << "Zeile 1, Spalte 6, leer, Kandidaten 1, 5, 9";
    QTest::newRow("candidates hidden") << 6 << 1 << false << false << "Zeile 1, Spalte 6, leer";
    QTest::newRow("nothing left") << 7 << 1 << false << true << "Zeile 1, Spalte 7, leer";
    QTest::newRow("fresh") << 9 << 2 << false << true
                           << "Zeile 2, Spalte 9, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9";
}

void AccessibilityTest::cellNames()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, showCorrect);
    QFETCH(bool, showCandidates);
    QFETCH(QString, name);
    B().StoreNotes(2, 1, "1");    // correct
    B().StoreNotes(4, 1, "7");    // wrong (3 is right)
    B().StoreNotes(6, 1, "951");  // candidates, in any order
    B().StoreNotes(7, 1, "");
    B().StoreNotes(3, 2, "x");
    rig->Child<QCheckBox>("CB1")->setChecked(showCorrect);
    rig->Child<QCheckBox>("CB2")->setChecked(showCandidates);
    QCOMPARE(CellName(col, row), name);
}

void AccessibilityTest::cursorCellIsTheFocusedChildAndIsSpoken()
{
    QCOMPARE(QApplication::focusWidget(), View());
    QCOMPARE(Table()->focusChild(), Table()->tableInterface()->cellAt(0, 0));
    heard.clear();
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    // The focused child follows the cursor, and each move is announced
    // with the cell the board shows.
    QAccessibleInterface* focused = Table()->focusChild();
    QCOMPARE(focused, Table()->tableInterface()->cellAt(1, 1));
    QVERIFY(focused->state().focused);
    QVERIFY(!Table()->tableInterface()->cellAt(0, 0)->state().focused);
    const std::vector<Heard> moves = HeardAbout(QAccessible::Focus);
    QCOMPARE(int(moves.size()), 2);
    QCOMPARE(moves[0].child, 1);
    QCOMPARE(moves[0].name, QString("Zeile 1, Spalte 2, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9"));
    QCOMPARE(moves[1].child, 10);
    QCOMPARE(moves[1].name, QString("Zeile 2, Spalte 2, vorgegeben 5"));

    // Away from the board there is no focused cell.
    rig->Child<QWidget>("D2")->setFocus(Qt::TabFocusReason);
    QVERIFY(!Table()->focusChild());
}

void AccessibilityTest::boardChangesAreSpoken()
{
    Press(Qt::Key_Right);  // [2, 1]
    heard.clear();
    Press(Qt::Key_1);
    Press(Qt::Key_Return);
    QCOMPARE(B().Entry[2][1], 1);
    // The changed cell, and only it, tells its new name; the focus is back
    // on it.
    const std::vector<Heard> changed = HeardAbout(QAccessible::NameChanged);
    QCOMPARE(int(changed.size()), 1);
    QCOMPARE(changed[0].child, 1);
    QCOMPARE(changed[0].name, QString("Zeile 1, Spalte 2, 1"));
    // Back on the board, the screen reader hears the cell, after the board.
    QTRY_VERIFY(!HeardAbout(QAccessible::Focus).empty() && HeardAbout(QAccessible::Focus).back().child == 1);
    QCOMPARE(HeardAbout(QAccessible::Focus).back().name, QString("Zeile 1, Spalte 2, 1"));

    // Ticking "korrekte Einträge" changes what correct cells say.
    heard.clear();
    rig->Child<QCheckBox>("CB1")->click();
    const std::vector<Heard> marked = HeardAbout(QAccessible::NameChanged);
    QCOMPARE(int(marked.size()), 1);
    QCOMPARE(marked[0].name, QString("Zeile 1, Spalte 2, 1, richtig"));
}

void AccessibilityTest::clockEntryBoxAndCongratulation()
{
    auto* clock = rig->Child<QLabel>("L7");
    rig->time.Advance(5.0 / 86400);
    W().Timer1Timer();
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(clock);
    QCOMPARE(time->text(QAccessible::Name), QString("Spielzeit, 5 Sekunden"));
    QCOMPARE(time->text(QAccessible::Value), QString("00:00:05"));

    QCOMPARE(QAccessible::queryAccessibleInterface(rig->Child<QPushButton>("D4"))->text(QAccessible::Name),
             QString("Übernehmen"));
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);  // [4, 1]
    Press(Qt::Key_Return);
    auto* edit = rig->Child<QLineEdit>("Edit1");
    QCOMPARE(QApplication::focusWidget(), edit);
    // The field is named after the cell it edits, as the cell is now.
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name),
             QString("Zeile 1, Spalte 4, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9"));
    // Its text is read whole: one line, one run of (no) attributes; Qt's own
    // empty runs made Orca drop the last digit.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface* text = field->textInterface();
    QVERIFY(text);
    QVERIFY(field->state().editable);
    int start = -1;
    int end = -1;
    QCOMPARE(text->characterCount(), 9);
    QCOMPARE(text->textAtOffset(4, QAccessible::LineBoundary, &start, &end), QString("123456789"));
    QCOMPARE((std::pair{start, end}), (std::pair{0, 9}));
    text->attributes(8, &start, &end);
    QCOMPARE((std::pair{start, end}), (std::pair{0, 9}));
    // All selected on entry, so that typing replaces it.
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE((std::pair{start, end}), (std::pair{0, 9}));
    field->editableTextInterface()->replaceText(0, 9, "27");
    QCOMPARE(edit->text(), QString("27"));
    QCOMPARE(text->text(0, 2), QString("27"));

    // The congratulation is an alert, and is announced as one.
    heard.clear();
    const auto box = MakeCongratulationBox(&W());
    QCOMPARE(QAccessible::queryAccessibleInterface(box.get())->role(), QAccessible::AlertMessage);
    box->show();
    bool alerted = false;
    for (const Heard& h : heard)
        alerted |= h.type == QAccessible::Alert && h.object == box.get();
    QVERIFY(alerted);
}

void AccessibilityTest::pauseIsAnnounced()
{
    heard.clear();
    W().Pause();
    QVERIFY(W().Paused());
    // Said as a notification, wherever the focus is.
    QCOMPARE(Announced(), QStringList{"Pause, weiter mit P"});
    // The board tells that it is paused, and its cells hide what they hold.
    bool announced = false;
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        announced |= h.child == -1 && h.name == "Spielfeld, Pause";
    QVERIFY(announced);
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        if (h.child >= 0)
            QVERIFY2(h.name.endsWith(", verdeckt"), qPrintable(h.name));
    heard.clear();
    W().Resume();
    // Back on the board: with the cursor's cell.
    QCOMPARE(Announced(), QStringList{"Weiter, Zeile 1, Spalte 1, schwarz"});
    announced = false;
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        announced |= h.child == -1 && h.name == "Spielfeld";
    QVERIFY(announced);
    QCOMPARE(CellName(1, 1), QString("Zeile 1, Spalte 1, schwarz"));
}

void AccessibilityTest::tipIsAnnounced()
{
    heard.clear();
    Press(Qt::Key_H);
    // Each level is a notification, read out as it appears, with its level
    // and its cost.
    auto* note = rig->Child<QWidget>("TipNote");
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(note);
    QCOMPARE(told->role(), QAccessible::Notification);
    const auto appeared = [&](const QString& name) {
        int times = 0;
        for (const Heard& h : heard)
            times += h.type == QAccessible::ObjectShow && h.object == note && h.name == name;
        return times;
    };
    const QString first = told->text(QAccessible::Name);
    QCOMPARE(first, QString("Tipp, Stufe 1 von 3, 1 Minute. Schau auf die Straße in Zeile 1 von Spalte 2 bis 4. "
                            "Welche Ziffer muss sie in jeder möglichen Folge enthalten, und wo kann diese noch "
                            "stehen?"));
    QCOMPARE(appeared(first), 1);
    // The framed cells tell their new names.
    QStringList renamed;
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        renamed << h.name;
    QVERIFY(renamed.contains("Zeile 1, Spalte 3, vorgegeben 2, Tipp, hier schauen"));

    // Levels 2 and 3 are read out as they come, with their marks.
    heard.clear();
    Press(Qt::Key_H);
    const QString second = told->text(QAccessible::Name);
    QCOMPARE(second, QString("Tipp, Stufe 2 von 3, 1 Minute. In Zeile 1, Spalte 2 steht eine Ziffer fest."));
    QCOMPARE(appeared(second), 1);
    heard.clear();
    Press(Qt::Key_H);
    const QString third = told->text(QAccessible::Name);
    QVERIFY(third.startsWith("Tipp, Stufe 3 von 3, 1 Minute. Die Straße in Zeile 1 von Spalte 2 bis 4"));
    QCOMPARE(appeared(third), 1);
    renamed.clear();
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        renamed << h.name;
    QVERIFY(renamed.contains("Zeile 1, Spalte 3, vorgegeben 2, Tipp, Grund"));
    QVERIFY(renamed.contains("Zeile 1, Spalte 2, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9, Tipp, hier steht die 1"));

    // Asked for again after the last level, it is read out once more, free.
    heard.clear();
    Press(Qt::Key_H);
    const QString again = told->text(QAccessible::Name);
    QVERIFY(again.startsWith("Tipp, Stufe 3 von 3, noch einmal, kostenlos. Die Straße"));
    QCOMPARE(appeared(again), 1);
    heard.clear();
    Press(Qt::Key_H);
    QCOMPARE(appeared(again), 1);
}

void AccessibilityTest::filledCellIsAnnounced()
{
    heard.clear();
    rig->random.ints = {1, 0};  // "Feld ausfüllen" fills column 2, row 1
    rig->Child<QPushButton>("D1")->click();
    QCOMPARE(B().Entry[2][1], 1);
    // Told once, as a notification read out as it appears: the cell, its
    // digit and the cost.
    QCOMPARE(Announced(), QStringList{"Feld ausfüllen, Zeile 1, Spalte 2 ausgefüllt mit 1, kostet 10 Minuten"});
}

void AccessibilityTest::windowIsAWindowAndItsPanelsArePanes()
{
    // A screen reader follows the focus only inside a window it knows as
    // one, active; a panel that passed for a window would swallow it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&W());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Trepix"));
    QVERIFY(window->state().active);
    for (const char* panel : {"P9", "P3", "P10", "Panel1"}) {
        QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(rig->Child<QWidget>(panel));
        QCOMPARE(pane->role(), QAccessible::Pane);
        QVERIFY2(pane->text(QAccessible::Name).isEmpty(), panel);
    }
    // The board's way up to the window passes through panes only.
    QAccessibleInterface* up = Table()->parent();
    while (up && up->object() != &W()) {
        QCOMPARE(up->role(), QAccessible::Pane);
        up = up->parent();
    }
    QVERIFY(up);
}

void AccessibilityTest::aidsSayWhatTheyChangedAndCost()
{
    // "Hilfe geben": how many candidates went, and the minute it cost.
    const int before = CandidateCount();
    heard.clear();
    rig->Child<QPushButton>("D5")->click();
    const int struck = before - CandidateCount();
    QVERIFY(struck > 0);
    QCOMPARE(Announced(), QStringList{QString("Hilfe geben, %1 Kandidaten gestrichen, kostet 1 Minute").arg(struck)});

    // "Feld ausfüllen": the cell it filled, with what, for 10 minutes.
    const Board unfilled = B();
    heard.clear();
    rig->Child<QPushButton>("D1")->click();
    QString filled;
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col)
            if (B().Entry[col][row] != unfilled.Entry[col][row])
                filled += QString("Zeile %1, Spalte %2 ausgefüllt mit %3").arg(row).arg(col).arg(B().Entry[col][row]);
    QVERIFY(!filled.isEmpty());
    QCOMPARE(Announced(), QStringList{"Feld ausfüllen, " + filled + ", kostet 10 Minuten"});

    // "korrekte Einträge": ticking costs 2 minutes and says so; unticking
    // costs nothing and the box's own state says enough.
    heard.clear();
    rig->Child<QCheckBox>("CB1")->click();
    QCOMPARE(Announced(), QStringList{"korrekte Einträge ausgewählt, kostet 2 Minuten"});
    heard.clear();
    rig->Child<QCheckBox>("CB1")->click();
    QVERIFY(Announced().isEmpty());
}

void AccessibilityTest::clockIsReadOnRequestAndQuietOnTicks()
{
    auto* clock = rig->Child<QLabel>("L7");
    rig->time.Advance(65.0 / 86400);
    W().Timer1Timer();
    // Ticks change the label, but tell screen readers nothing: they ask for
    // the time when they read the clock.
    heard.clear();
    for (int second = 0; second < 3; ++second) {
        rig->time.Advance(1.0 / 86400);
        W().Timer1Timer();
    }
    QCOMPARE(clock->text(), QString("00:01:08"));
    for (const Heard& h : heard)
        QVERIFY2(h.object != clock, qPrintable(QString("event %1 on a tick").arg(int(h.type))));
    QCOMPARE(QAccessible::queryAccessibleInterface(clock)->text(QAccessible::Name),
             QString("Spielzeit, 1 Minute, 8 Sekunden"));

    // T says it, from the board as from the buttons.
    Press(Qt::Key_T);
    rig->Child<QWidget>("D2")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_T);
    QCOMPARE(Announced(), QStringList({"Spielzeit, 1 Minute, 8 Sekunden", "Spielzeit, 1 Minute, 8 Sekunden"}));
    // Typed into the entry box, T is a letter like any other.
    View()->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    heard.clear();
    QTest::keyClick(rig->Child<QLineEdit>("Edit1"), Qt::Key_T);
    QVERIFY(Announced().isEmpty());
}

void AccessibilityTest::pauseWithTheBoxOpenLeavesTheFocusOnTheBoard()
{
    // Open from the keyboard, then paused: the focus goes back to the board,
    // not to the panel under the box, and the arrows work after the pause.
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), rig->Child<QLineEdit>("Edit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Pause);
    QVERIFY(W().Paused());
    QCOMPARE(QApplication::focusWidget(), View());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Pause);
    QVERIFY(!W().Paused());
    heard.clear();
    Press(Qt::Key_Down);
    QCOMPARE(View()->cursor(), (Cell{2, 2}));
    QVERIFY(!HeardAbout(QAccessible::Focus).empty());
}

void AccessibilityTest::spokenWords_data()
{
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("expected");
    QTest::newRow("start") << SpokenTime("00:00:00") << "0 Sekunden";
    QTest::newRow("one second") << SpokenTime("00:00:01") << "1 Sekunde";
    QTest::newRow("whole minutes") << SpokenTime("00:10:00") << "10 Minuten";
    QTest::newRow("all parts") << SpokenTime("01:01:05") << "1 Stunde, 1 Minute, 5 Sekunden";
    QTest::newRow("hours and seconds") << SpokenTime("12:00:59") << "12 Stunden, 59 Sekunden";
    QTest::newRow("not a time") << SpokenTime("fertig") << "fertig";
    QTest::newRow("no cost") << SpokenCost(0) << "kostenlos";
    QTest::newRow("a minute") << SpokenCost(1.0 / 1440) << "kostet 1 Minute";
    QTest::newRow("ten minutes") << SpokenCost(10.0 / 1440) << "kostet 10 Minuten";
    QTest::newRow("digits") << SpokenDigits("125") << "1, 2, 5";
    QTest::newRow("one digit") << SpokenDigits("7") << "7";
}

void AccessibilityTest::spokenWords()
{
    QFETCH(QString, said);
    QFETCH(QString, expected);
    QCOMPARE(said, expected);
}

void AccessibilityTest::spokenChange()
{
    CommandResult did;
    QCOMPARE(SpokenChange(did), QString("nichts geändert"));
    did.filled = FilledCell{{2, 1}, 1};  // one cell filled
    QCOMPARE(SpokenChange(did), QString("Zeile 1, Spalte 2 ausgefüllt mit 1"));
    did.struck = {{{4, 1}, "12456789", 3}};  // and another struck down to its value
    QCOMPARE(SpokenChange(did), QString("2 Felder ausgefüllt"));
    CommandResult struck;
    struck.struck = {{{9, 2}, "3456789", 0}, {{6, 1}, "9", 0}};  // 7 candidates struck here, 1 there
    QCOMPARE(SpokenChange(struck), QString("8 Kandidaten gestrichen"));
    CommandResult one;
    one.struck = {{{6, 1}, "9", 0}};
    QCOMPARE(SpokenChange(one), QString("1 Kandidat gestrichen"));
    CommandResult leftAValue;
    leftAValue.struck = {{{2, 1}, "23456789", 1}};
    QCOMPARE(SpokenChange(leftAValue), QString("Zeile 1, Spalte 2 ausgefüllt mit 1"));
}

void AccessibilityTest::helpIsReadLineByLine()
{
    HelpDialog dialog(W().menus(), W().game().PuzzleCount(), &W());
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* view = dialog.findChild<QTextBrowser*>("HelpText");
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QAccessibleInterface* help = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(help->text(QAccessible::Name), QString("Spielregeln und Tasten"));
    QAccessibleTextInterface* text = help->textInterface();
    QVERIFY(text);
    QVERIFY(help->state().readOnly);
    // The text as shown: none of Qt's marks around tables and paragraphs.
    const QString all = text->text(0, text->characterCount());
    QCOMPARE(all.size(), text->characterCount());
    for (const QChar mark : {QChar(0xfdd0), QChar(0xfdd1), QChar(QChar::ParagraphSeparator), QChar(QChar::Nbsp)})
        QVERIFY2(!all.contains(mark), qPrintable(QString::number(mark.unicode(), 16) + " in: " +
                                                 all.mid(all.indexOf(mark) - 20, 40)));
    QVERIFY(all.startsWith("Spielregeln\n"));
    // The German quotation marks are shown but read as spaces: screen readers
    // speak them by name at their default punctuation level.
    QVERIFY(view->toPlainText().contains(QString::fromUtf8("„Straßen“")));
    QVERIFY(all.contains(QString::fromUtf8(" Straßen ")));
    for (const char* quote : {"„", "“", "‚", "‘"})
        QVERIFY2(!all.contains(QString::fromUtf8(quote)), quote);
    // So are semicolons, colons, brackets and dashes: they read as commas,
    // offset for offset, so that a line is where the eye sees it.
    const QString shown = view->toPlainText();
    for (const char* named : {";", ":", "(", ")"}) {
        QVERIFY2(shown.contains(QString::fromUtf8(named)), named);
        QVERIFY2(!all.contains(QString::fromUtf8(named)), qPrintable(all.mid(all.indexOf(QString::fromUtf8(named)) - 30, 60)));
    }
    QVERIFY(all.contains("Groß  und Kleinschreibung"));
    QVERIFY(!all.contains(QString::fromUtf8("×")));
    QVERIFY(shown.contains("Rätsel-Code"));
    QVERIFY(!all.contains("Rätsel-Code"));
    QVERIFY(all.contains("Rätsel Code"));
    QCOMPARE(all.indexOf("Neues Spiel"), view->document()->find("Neues Spiel").selectionStart());

    // Down moves the text cursor a line at a time; each line is one the
    // view shows, a table row with all its cells, and the lines read one
    // after another are the whole text.
    QStringList lines;
    int start = 0;
    int end = 0;
    while (lines.size() < 500) {
        const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, int(lines.join(QString()).size()));
        QVERIFY2(!line.isEmpty(), qPrintable(QString("line %1").arg(lines.size())));
        lines << line;
        QTest::keyClick(view, Qt::Key_Down);
        if (end >= text->characterCount())
            break;
    }
    QCOMPARE(lines.join(QString()), all);
    QVERIFY(lines.contains("Strg+N\nNeues Spiel\n"));
    // Long paragraphs come a shown line at a time.
    const auto wrapped =
        std::count_if(lines.begin(), lines.end(), [](const QString& line) { return !line.endsWith('\n'); });
    QVERIFY(wrapped > 5);
    // Before and after give the neighbouring lines.
    QCOMPARE(text->textBeforeOffset(all.indexOf("Strg+Z\n"), QAccessible::LineBoundary, &start, &end),
             QString("Strg+N\nNeues Spiel\n"));
    // (The keys' table, not the overview of the menus above it.)
    QCOMPARE(text->textAfterOffset(all.indexOf("Strg+N\n"), QAccessible::LineBoundary, &start, &end),
             QString("Strg+Z\nRückgängig\n"));
}

void AccessibilityTest::undoAndRedoSayWhatTheyChanged()
{
    // One cell: where it is and what it shows now, whichever cell the
    // cursor is on.
    // Typed into the entry box, from the cursor at the top left.
    const auto commit = [this](int steps, const char* text) {
        for (int i = 0; i < steps; ++i)
            Press(Qt::Key_Right);
        Press(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), text);
        Press(Qt::Key_Return);
    };
    commit(1, "7");   // [2, 1]
    commit(2, "35");  // [4, 1]
    QCOMPARE(B().Notes[4][1], std::string("35"));
    const struct {
        const char* name;
        void (Tftrepix::*command)();
        QString said;
    } steps[] = {
        {"undo", &Tftrepix::Undo, "Rückgängig, Zeile 1, Spalte 4, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9"},
        {"undo again", &Tftrepix::Undo, "Rückgängig, Zeile 1, Spalte 2, leer, Kandidaten 1, 2, 3, 4, 5, 6, 7, 8, 9"},
        {"redo", &Tftrepix::Redo, "Wiederholen, Zeile 1, Spalte 2, 7"},
        {"redo again", &Tftrepix::Redo, "Wiederholen, Zeile 1, Spalte 4, leer, Kandidaten 3, 5"},
        {"nothing to redo", &Tftrepix::Redo, QString()},
    };
    for (const auto& step : steps) {
        heard.clear();
        (W().*step.command)();
        QCOMPARE(Announced(), step.said.isEmpty() ? QStringList() : QStringList{step.said});
    }

    // Many cells: how many.
    const Board before = B();
    rig->Child<QPushButton>("D5")->click();
    int changed = 0;
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col)
            changed += B().Notes[col][row] != before.Notes[col][row] || B().Entry[col][row] != before.Entry[col][row];
    QVERIFY(changed > 1);
    heard.clear();
    W().Undo();
    QCOMPARE(Announced(), QStringList{QString("Rückgängig, %1 Felder geändert").arg(changed)});
}

void AccessibilityTest::theEntryFieldLiesInTheBoard()
{
    // To a screen reader the field is in the cell it edits, so that going
    // from the cell to the field and back leaves and enters nothing: a
    // screen reader then says the cell alone, not the table first.
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    auto* edit = rig->Child<QLineEdit>("Edit1");
    QCOMPARE(QApplication::focusWidget(), edit);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    QAccessibleInterface* cell = Table()->tableInterface()->cellAt(0, 1);
    QCOMPARE(field->parent(), cell);
    QCOMPARE(cell->childCount(), 1);
    QCOMPARE(cell->child(0), field);
    QCOMPARE(cell->indexOfChild(field), 0);
    Press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(View()));
    QCOMPARE(Table()->focusChild(), cell);
    QCOMPARE(field->parent(), cell);
    // Another cell holds nothing.
    QCOMPARE(Table()->tableInterface()->cellAt(0, 0)->childCount(), 0);
}

void AccessibilityTest::theEditorsVerdictIsAnnounced()
{
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
        auto* editor = qobject_cast<EditorDialog*>(QApplication::activeModalWidget());
        QVERIFY(editor);
        QTRY_VERIFY(editor->CurrentVerdict().has_value());
        heard.clear();
        QTest::keyClick(editor->view(), '5');
        // The cell says what it is now, and the verdict is read out.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(editor->view());
        QCOMPARE(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
                 QString("Zeile 1, Spalte 1, vorgegeben 5"));
        QTRY_VERIFY(editor->CurrentVerdict().has_value());
        const QString verdict = QString::fromStdString(editor->CurrentVerdict()->line);
        QVERIFY(verdict.startsWith("Mehrere Lösungen – zum Beispiel in Zeile"));
        // Said with pauses for its dash and colon; the cell first.
        QString spoken = verdict;
        spoken.replace(" – ", ", ").replace(": ", ", ");
        QCOMPARE(Announced(), QStringList{"Zeile 1, Spalte 1, vorgegeben 5. " + spoken});
        heard.clear();
        QTest::keyClick(editor->view(), Qt::Key_Right);
        QTest::keyClick(editor->view(), '5');
        QTRY_COMPARE(Announced(), QStringList{"Zeile 1, Spalte 2, vorgegeben 5. Widerspruch, zwei 5 in Zeile 1."});
        // A change that leaves the verdict as it was says the cell alone.
        heard.clear();
        QTest::keyClick(editor->view(), Qt::Key_Right);
        QTest::keyClick(editor->view(), '6');
        QTRY_COMPARE(Announced(), QStringList{"Zeile 1, Spalte 3, vorgegeben 6"});
        // A text that is no puzzle is told too.
        heard.clear();
        QGuiApplication::clipboard()->setText("x");
        editor->Paste();
        QCOMPARE(Announced().size(), 1);
        QVERIFY(Announced()[0].startsWith("Zeile 1, Spalte 1, „x“"));
        acted = true;
        editor->reject();
    });
    QTest::keyClick(&W(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(acted);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
