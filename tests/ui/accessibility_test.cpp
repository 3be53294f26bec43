// The game for screen readers: the board as a 9 x 9 table with German cell
// names, the cursor's cell as its focused child, the events that make a
// screen reader speak, and the names of the clock and the entry box.
#include "window_support.h"

#include "boardview.h"
#include "congratulation.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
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
    QCOMPARE(cell->role(), QAccessible::Cell);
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
    QTest::newRow("black") << 1 << 1 << false << true << "Zeile 1, Spalte 1: schwarz";
    QTest::newRow("clue") << 5 << 1 << false << true << "Zeile 1, Spalte 5: schwarz, Hinweis 4";
    QTest::newRow("given") << 3 << 1 << false << true << "Zeile 1, Spalte 3: vorgegeben 2";
    QTest::newRow("value") << 2 << 1 << false << true << "Zeile 1, Spalte 2: 1";
    QTest::newRow("correct value marked") << 2 << 1 << true << true << "Zeile 1, Spalte 2: 1, richtig";
    QTest::newRow("wrong value marked") << 4 << 1 << true << true << "Zeile 1, Spalte 4: 7";
    QTest::newRow("not a digit") << 3 << 2 << true << true << "Zeile 2, Spalte 3: x";
    QTest::newRow("candidates") << 6 << 1 << false << true << "Zeile 1, Spalte 6: leer, Kandidaten 1 5 9";
    QTest::newRow("candidates hidden") << 6 << 1 << false << false << "Zeile 1, Spalte 6: leer";
    QTest::newRow("nothing left") << 7 << 1 << false << true << "Zeile 1, Spalte 7: leer";
    QTest::newRow("fresh") << 9 << 2 << false << true
                           << "Zeile 2, Spalte 9: leer, Kandidaten 1 2 3 4 5 6 7 8 9";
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
    QCOMPARE(moves[0].name, QString("Zeile 1, Spalte 2: leer, Kandidaten 1 2 3 4 5 6 7 8 9"));
    QCOMPARE(moves[1].child, 10);
    QCOMPARE(moves[1].name, QString("Zeile 2, Spalte 2: vorgegeben 5"));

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
    QCOMPARE(changed[0].name, QString("Zeile 1, Spalte 2: 1"));
    // Back on the board, the screen reader hears the cell, after the board.
    QTRY_VERIFY(!HeardAbout(QAccessible::Focus).empty() && HeardAbout(QAccessible::Focus).back().child == 1);
    QCOMPARE(HeardAbout(QAccessible::Focus).back().name, QString("Zeile 1, Spalte 2: 1"));

    // Ticking "korrekte Einträge" changes what correct cells say.
    heard.clear();
    rig->Child<QCheckBox>("CB1")->click();
    const std::vector<Heard> marked = HeardAbout(QAccessible::NameChanged);
    QCOMPARE(int(marked.size()), 1);
    QCOMPARE(marked[0].name, QString("Zeile 1, Spalte 2: 1, richtig"));
}

void AccessibilityTest::clockEntryBoxAndCongratulation()
{
    auto* clock = rig->Child<QLabel>("L7");
    rig->time.Advance(5.0 / 86400);
    W().Timer1Timer();
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(clock);
    QCOMPARE(time->text(QAccessible::Name), QString("Spielzeit"));
    QCOMPARE(time->text(QAccessible::Value), QString("00:00:05"));

    QCOMPARE(QAccessible::queryAccessibleInterface(rig->Child<QPushButton>("D4"))->text(QAccessible::Name),
             QString("Übernehmen"));
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);  // [4, 1]
    Press(Qt::Key_Return);
    auto* edit = rig->Child<QLineEdit>("Edit1");
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), QString("Zeile 1, Spalte 4"));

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
    // The board tells that it is paused, and its cells hide what they hold.
    bool announced = false;
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        announced |= h.child == -1 && h.name == "Spielfeld, Pause";
    QVERIFY(announced);
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        if (h.child >= 0)
            QVERIFY2(h.name.endsWith(": verdeckt"), qPrintable(h.name));
    heard.clear();
    W().Resume();
    announced = false;
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        announced |= h.child == -1 && h.name == "Spielfeld";
    QVERIFY(announced);
    QCOMPARE(CellName(1, 1), QString("Zeile 1, Spalte 1: schwarz"));
}

void AccessibilityTest::tipIsAnnounced()
{
    heard.clear();
    Press(Qt::Key_H);
    // The sentence is a notification, read out as it appears.
    auto* note = rig->Child<QWidget>("TipNote");
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(note);
    QCOMPARE(told->role(), QAccessible::Notification);
    const QString sentence = told->text(QAccessible::Name);
    QCOMPARE(sentence, QString("In Zeile 1, Spalte 3 steht die 2, also kann die 2 sonst nirgends in Zeile 1 und "
                               "Spalte 3 stehen."));
    const auto appeared = [&] {
        int times = 0;
        for (const Heard& h : heard)
            times += h.type == QAccessible::ObjectShow && h.object == note && h.name == sentence;
        return times;
    };
    QCOMPARE(appeared(), 1);
    // The marked cells tell their new names: the reason and one it strikes.
    QStringList renamed;
    for (const Heard& h : HeardAbout(QAccessible::NameChanged))
        renamed << h.name;
    QVERIFY(renamed.contains("Zeile 1, Spalte 3: vorgegeben 2, Tipp: Grund"));
    QVERIFY(renamed.contains("Zeile 2, Spalte 3: leer, Kandidaten 1 2 3 4 5 6 7 8 9, Tipp: 2 streichen"));

    // Asked for again while on show, it is read out once more.
    heard.clear();
    Press(Qt::Key_H);
    QCOMPARE(appeared(), 1);
}

void AccessibilityTest::filledCellIsAnnounced()
{
    heard.clear();
    rig->random.ints = {1, 0};  // "Feld ausfüllen" fills column 2, row 1
    rig->Child<QPushButton>("D1")->click();
    QCOMPARE(B().Entry[2][1], 1);
    // Told as a notification, read out as it appears.
    auto* notice = rig->Child<QWidget>("Notice");
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(told->role(), QAccessible::Notification);
    const QString said("Feld ausgefüllt: In Zeile 1, Spalte 2 steht jetzt die 1.");
    QCOMPARE(told->text(QAccessible::Name), said);
    int times = 0;
    for (const Heard& h : heard)
        times += h.type == QAccessible::ObjectShow && h.object == notice && h.name == said;
    QCOMPARE(times, 1);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
