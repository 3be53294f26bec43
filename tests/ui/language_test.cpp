// German everywhere, whatever the locale: set up as the program sets itself
// up, Qt's own texts in the window (the names of keys in the menus, the
// standard buttons of dialogs, the edit field's context menu) read German
// beside the game's German. Runs under LANG=C.UTF-8 and LANG=en_US.UTF-8.
#include "window_support.h"

#include "appsetup.h"
#include "dialogs/helpdialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace trepix;
using namespace trepix::test;

class LanguageTest : public QObject, private ExampleGame {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The locale the test runs under is not German: that is the point.
        QVERIFY2(QLocale::system().language() != QLocale::German, qPrintable(QLocale::system().name()));
        QVERIFY(LoadInterfaceTranslations(*qApp));
    }
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void menuShortcutsReadGerman_data();
    void menuShortcutsReadGerman();
    void standardButtonsAreGerman();
    void editFieldMenuIsGerman();
};

void LanguageTest::menuShortcutsReadGerman_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Neues Spiel") << "NewGameAction" << "Strg+N";
    QTest::newRow("Rückgängig") << "UndoAction" << "Strg+Z";
    QTest::newRow("Wiederholen") << "RedoAction" << "Strg+Umschalt+Z";
    QTest::newRow("Beenden") << "QuitAction" << "Strg+Q";
}

// What a menu shows beside its item is the shortcut as native text.
void LanguageTest::menuShortcutsReadGerman()
{
    QFETCH(QString, action);
    QFETCH(QString, shown);
    auto* item = rig->Child<QAction>(action.toLatin1().constData());
    QVERIFY(item);
    QCOMPARE(item->shortcut().toString(QKeySequence::NativeText), shown);
}

void LanguageTest::standardButtonsAreGerman()
{
    QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    const auto shown = [&](QDialogButtonBox::StandardButton which) {
        return buttons.button(which)->text().remove('&');
    };
    QCOMPARE(shown(QDialogButtonBox::Close), QString("Schließen"));
    QCOMPARE(shown(QDialogButtonBox::Cancel), QString("Abbrechen"));
    QCOMPARE(shown(QDialogButtonBox::Yes), QString("Ja"));
    QCOMPARE(shown(QDialogButtonBox::No), QString("Nein"));

    // The game's own dialogs: the help's one button.
    HelpDialog help(W().menus(), W().game().PuzzleCount(), &W());
    const QList<QAbstractButton*> helpButtons = help.findChild<QDialogButtonBox*>()->buttons();
    QCOMPARE(helpButtons.size(), 1);
    QCOMPARE(helpButtons[0]->text(), QString("Schließen"));
}

void LanguageTest::editFieldMenuIsGerman()
{
    auto* edit = rig->Child<QLineEdit>("Edit1");
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    QVERIFY2(texts.contains("Einf&ügen\tStrg+V"), qPrintable(texts.join('|')));
    // Every key in it is named in German.
    for (const QString& text : texts)
        QVERIFY2(!text.contains("Ctrl") && !text.contains("Shift"), qPrintable(text));
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
