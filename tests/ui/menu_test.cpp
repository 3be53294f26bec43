// The menu bar, pause and the help: what the window offers beyond the
// classic controls.
#include "window_support.h"

#include "board/boardview.h"
#include "dialogs/helpdialog.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QTimer>

#include <memory>

using namespace trepix;
using namespace trepix::test;

class MenuTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QAction* Action(const char* name) { return rig->Child<QAction>(name); }
    QString Clock() { return rig->Child<QLabel>("L7")->text(); }

private slots:
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void menusInGermanWithTheirKeys();
    void menusHoldTheirItems_data();
    void menusHoldTheirItems();
    void accessKeysAreUniqueInEachMenu();
    void pauseStopsTheClockAndCoversTheBoard();
    void waysToResume_data();
    void waysToResume();
    void newGameWhilePausedStartsUnpaused();
    void pauseNeedsARunningClock();
    void typingPInTheEntryFieldDoesNotPause();
    void helpNamesRulesAidsAndKeys();
    void helpTypographyAndColumns();
};

void MenuTest::menusInGermanWithTheirKeys()
{
    auto* bar = rig->Child<QMenuBar>("MenuBar");
    QStringList titles;
    for (QAction* menu : bar->actions())
        titles << menu->text();
    QCOMPARE(titles, QStringList({"&Spiel", "&Zug", "&Einstellungen", "&Hilfe"}));
    QCOMPARE(Action("NewGameAction")->text(), QString("&Neues Spiel"));
    QCOMPARE(Action("NewGameAction")->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(Action("PauseAction")->shortcuts(),
             QList<QKeySequence>({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)}));
    QCOMPARE(Action("QuitAction")->shortcut(), QKeySequence("Ctrl+Q"));
    QCOMPARE(Action("TipAction")->text(), QString("T&ipp"));
    QCOMPARE(Action("TipAction")->shortcut(), QKeySequence(Qt::Key_H));
    QCOMPARE(Action("HelpAction")->text(), QString("Spielregeln und &Tasten"));
    QCOMPARE(Action("HelpAction")->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(Action("SchoolAction")->text(), QString("&Rätselschule…"));
    QCOMPARE(Action("SchoolAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QCOMPARE(Action("AboutAction")->text(), QString("Ü&ber Trepix"));

    // Alt+S opens "Spiel".
    QTest::keyClick(&W(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QString("GameMenu"));
    QApplication::activePopupWidget()->close();

    // Ctrl+N from the board starts a new game; Ctrl+Q closes the window.
    rig->random.ints = {1};
    Press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(W().game().LastPuzzle, 2);
    Press(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!W().isVisible());
}

// Each menu as desktop games arrange theirs: its items in order (a submenu
// by its menu's name, "-" a separator), and the Alt key that opens it.
void MenuTest::menusHoldTheirItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("altKey");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Spiel") << "GameMenu" << int(Qt::Key_S)
                           << QStringList({"NewGameAction", "DayPuzzleAction", "-", "CopyCodeAction",
                                           "EnterCodeAction", "EnterPuzzleAction", "CopyTextAction", "-",
                                           "BestTimesAction", "StatisticsAction", "PrintAction", "-", "PauseAction",
                                           "-", "QuitAction"});
    QTest::newRow("Zug") << "MoveMenu" << int(Qt::Key_Z)
                         << QStringList({"UndoAction", "RedoAction", "-", "TipAction", "ApplyTipAction",
                                         "BackToErrorFreeAction"});
    QTest::newRow("Einstellungen") << "SettingsMenu" << int(Qt::Key_E)
                                   << QStringList({"DifficultyMenu", "SourceMenu", "-", "SavingAction"});
    QTest::newRow("Hilfe") << "HelpMenu" << int(Qt::Key_H) << QStringList({"HelpAction", "SchoolAction", "AboutAction"});
}

void MenuTest::menusHoldTheirItems()
{
    QFETCH(QString, menu);
    QFETCH(int, altKey);
    QFETCH(QStringList, items);
    auto* shown = rig->Child<QMenu>(menu.toLatin1().constData());
    QStringList names;
    for (QAction* item : shown->actions())
        names << (item->isSeparator() ? QString("-") : item->menu() ? item->menu()->objectName() : item->objectName());
    QCOMPARE(names, items);

    QTest::keyClick(&W(), Qt::Key(altKey), Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
    QApplication::activePopupWidget()->close();
}

// The letter after '&' opens a menu from the bar or picks an item from an
// open menu; two alike in one place and the key reaches only one of them.
void MenuTest::accessKeysAreUniqueInEachMenu()
{
    auto* bar = rig->Child<QMenuBar>("MenuBar");
    // The bar's titles, then every menu and submenu on its own.
    QList<QList<QAction*>> places = {bar->actions()};
    for (int i = 0; i < places.size(); ++i)
        for (QAction* item : places[i])
            if (item->menu())
                places << item->menu()->actions();
    QCOMPARE(places.size(), 1 + 4 + 2);
    for (const QList<QAction*>& place : places) {
        QMap<QKeySequence, QString> taken;
        for (QAction* item : place) {
            if (item->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(item->text());
            // Only the grades go without, as the grades are named everywhere.
            if (key.isEmpty()) {
                QVERIFY2(item->objectName().startsWith("Difficulty"), qPrintable(item->text()));
                continue;
            }
            QVERIFY2(!taken.contains(key),
                     qPrintable(QString("%1 and %2 share %3").arg(taken.value(key), item->text(), key.toString())));
            taken.insert(key, item->text());
        }
    }
}

void MenuTest::pauseStopsTheClockAndCoversTheBoard()
{
    B().StoreNotes(2, 1, "1");
    rig->time.Advance(2.0 / 1440);
    W().Timer1Timer();
    QCOMPARE(Clock(), QString("00:02:00"));
    // The box is open with typed text when the player is called away.
    QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(4, 1).center());
    QTest::keyClicks(rig->Child<QLineEdit>("Edit1"), "9");

    W().setFocus();
    View()->setFocus();
    Press(Qt::Key_P);
    QVERIFY(W().Paused());
    QVERIFY(!W().ClockRunning());
    QVERIFY(!rig->Child<QTimer>("Timer1")->isActive());
    QVERIFY(Action("PauseAction")->isChecked());
    // The box is gone, its text not stored.
    QVERIFY(rig->Child<QWidget>("Panel1")->isHidden());
    QCOMPARE(B().Notes[4][1], std::string("123456789"));
    // The aids rest.
    for (const char* aid : {"D5", "D1", "D6", "CB1"})
        QVERIFY2(!rig->Child<QWidget>(aid)->isEnabled(), aid);

    // Nothing of the board can be read: no black or white cell, no navy or
    // black digit, no candidate; only the cover and its word.
    const QImage image = Grab();
    const QRect board = W().boardGeometry().cellInterior(1, 1).united(W().boardGeometry().cellInterior(9, 9));
    QCOMPARE(CountPixels(image, board, Exactly(Navy)), 0);
    QCOMPARE(CountPixels(image, board, Exactly(Black)), 0);
    QCOMPARE(CountPixels(image, board, Exactly(Yellow)), 0);
    QVERIFY(CountPixels(image, board, Exactly(Gray)) > Area(board) * 3 / 4);
    // Clicks and keys on the covered board open nothing... (a click resumes,
    // tested below), and a screen reader hears of the pause, not the cells.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(View());
    QCOMPARE(table->text(QAccessible::Name), QString("Spielfeld, Pause"));
    QCOMPARE(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QString("Zeile 1, Spalte 2, verdeckt"));
    Press(Qt::Key_Return);
    Press(Qt::Key_5);
    QVERIFY(rig->Child<QWidget>("Panel1")->isHidden());

    // Time away does not count: the clock goes on from 2 minutes.
    rig->time.Advance(30.0 / 1440);
    W().Timer1Timer();  // a tick that might still come shows the paused time
    QCOMPARE(Clock(), QString("00:02:00"));
    Press(Qt::Key_P);
    QVERIFY(!W().Paused());
    QVERIFY(W().ClockRunning());
    QVERIFY(rig->Child<QTimer>("Timer1")->isActive());
    rig->time.Advance(1.0 / 1440);
    W().Timer1Timer();
    QCOMPARE(Clock(), QString("00:03:00"));
    for (const char* aid : {"D5", "D1", "D6", "CB1"})
        QVERIFY2(rig->Child<QWidget>(aid)->isEnabled(), aid);
    QVERIFY(CountPixels(Grab(), board, Exactly(Navy)) > 0);  // the givens again
    QCOMPARE(table->text(QAccessible::Name), QString("Spielfeld"));
}

void MenuTest::waysToResume_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("P") << "P";
    QTest::newRow("Pause key") << "Pause";
    QTest::newRow("menu item") << "menu";
    QTest::newRow("click on the board") << "click";
}

void MenuTest::waysToResume()
{
    QFETCH(QString, way);
    Action("PauseAction")->trigger();
    QVERIFY(W().Paused());
    if (way == "P")
        Press(Qt::Key_P);
    else if (way == "Pause")
        Press(Qt::Key_Pause);
    else if (way == "menu")
        Action("PauseAction")->trigger();
    else
        QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(2, 1).center());
    QVERIFY(!W().Paused());
    QVERIFY(W().ClockRunning());
    // Resuming by a click opens no box.
    QVERIFY(rig->Child<QWidget>("Panel1")->isHidden());
}

void MenuTest::newGameWhilePausedStartsUnpaused()
{
    Action("PauseAction")->trigger();
    rig->random.ints = {1};
    QTest::mouseClick(rig->Child<QPushButton>("D2"), Qt::LeftButton);
    QVERIFY(!rig->Child<QPushButton>("D2")->isHidden());
    QCOMPARE(W().game().LastPuzzle, 2);
    QVERIFY(!W().Paused());
    QVERIFY(W().ClockRunning());
    QVERIFY(rig->Child<QWidget>("D1")->isEnabled());
    W().Timer1Timer();
    QCOMPARE(Clock(), QString("00:00:00"));
    QVERIFY(!View()->paused());
}

void MenuTest::pauseNeedsARunningClock()
{
    // After "Lösung zeigen" there is no clock to stop.
    QTest::mouseClick(rig->Child<QPushButton>("D6"), Qt::LeftButton);
    QVERIFY(!Action("PauseAction")->isEnabled());
    W().Pause();
    QVERIFY(!W().Paused());
    QVERIFY(!View()->paused());
}

void MenuTest::typingPInTheEntryFieldDoesNotPause()
{
    QTest::mouseClick(View(), Qt::LeftButton, {}, W().boardGeometry().cellRect(2, 1).center());
    auto* edit = rig->Child<QLineEdit>("Edit1");
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "p");
    QVERIFY(!W().Paused());
    QCOMPARE(edit->text(), QString("p"));
}

void MenuTest::helpNamesRulesAidsAndKeys()
{
    const QString help = HelpDialog::HelpText(W().menus(), W().game().PuzzleCount());
    // The rules keep their three paragraphs.
    QVERIFY(help.contains("dürfen.</p><p>Im 9×9-Quadrat"));
    for (const char* needed : {"Straßen", "Hilfe geben", "1 Minute", "Feld ausfüllen", "10 Minuten",
                               "korrekte Einträge", "2 Minuten", "Tipp (Taste H)", "Stufe 1", "Stufe 2",
                               "Stufe 3", "3 Minuten", "Tipp anwenden", "Umschalt+H", "Strg+Umschalt+F",
                               "Lösung zeigen", "Strg+Z", "Spielzeit ansagen",
                               "Strg+Umschalt+Z", "Strg+Y", "Strg+N", "Strg+Q", "F1", "Pause"})
        QVERIFY2(help.contains(QString::fromUtf8(needed)), needed);
    // Every item of the game's, the moves' and the settings' menus and of
    // the difficulty menu is explained.
    QList<QAction*> items = rig->Child<QMenu>("GameMenu")->actions();
    items += rig->Child<QMenu>("MoveMenu")->actions();
    items += rig->Child<QMenu>("SettingsMenu")->actions();
    items += rig->Child<QMenu>("DifficultyMenu")->actions();
    for (QAction* item : items) {
        const QString text = item->text().remove('&').remove(QStringLiteral("…"));
        if (!item->isSeparator() && text != "Alle")
            QVERIFY2(help.contains(text), qPrintable(text));
    }
    const QString about = AboutText(W().game().PuzzleCount());
    QVERIFY(about.contains(QStringLiteral(TREPIX_VERSION)));
    QVERIFY(about.contains("GPL-3.0-or-later"));

    // F1 opens the dialog with that text.
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<HelpDialog*>(QApplication::activeModalWidget());
        shown = dialog && dialog->windowTitle() == "Spielregeln und Tasten";
        if (dialog)
            dialog->reject();
    });
    Press(Qt::Key_F1);
    QVERIFY(shown);
}

// The help's own texts use German quotation marks and the multiplication
// sign, say what "Alle" means, and keep a clear gap between the columns of
// its tables at the dialog's width.
void MenuTest::helpTypographyAndColumns()
{
    QTextDocument document;
    document.setDefaultFont(QApplication::font());
    document.setHtml(HelpDialog::HelpText(W().menus(), W().game().PuzzleCount()));
    document.setTextWidth(480);
    const QString plain = document.toPlainText();
    QVERIFY(!plain.contains('"'));
    QVERIFY(!plain.contains("9x9"));
    QVERIFY(plain.contains("„Straßen“"));
    QVERIFY(plain.contains("9×9-Quadrat"));
    QVERIFY(!plain.contains("wie immer"));
    QVERIFY(plain.contains("„Alle“ (so beginnt Trepix) aus allen Rätseln, gleich welcher Stufe"));

    int tables = 0;
    int rows = 0;
    const int gap = QFontMetrics(QApplication::font()).horizontalAdvance(QLatin1Char('M'));
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        ++tables;
        QCOMPARE(table->columns(), 2);
        for (int row = 0; row < table->rows(); ++row, ++rows) {
            // Where the key or aid ends and where what it does begins.
            const QTextBlock left = table->cellAt(row, 0).firstCursorPosition().block();
            const QTextBlock right = table->cellAt(row, 1).firstCursorPosition().block();
            const QRectF leftBox = document.documentLayout()->blockBoundingRect(left);
            const QRectF rightBox = document.documentLayout()->blockBoundingRect(right);
            qreal leftEnd = 0;
            for (int i = 0; i < left.layout()->lineCount(); ++i)
                leftEnd = std::max(leftEnd, leftBox.left() + left.layout()->lineAt(i).naturalTextRect().right());
            const qreal rightStart = rightBox.left() + right.layout()->lineAt(0).naturalTextRect().left();
            QVERIFY2(rightStart - leftEnd >= gap,
                     qPrintable(QString("%1: %2 px").arg(left.text()).arg(rightStart - leftEnd)));
        }
    }
    QCOMPARE(tables, 2);
    QVERIFY(rows > 10);
}

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
