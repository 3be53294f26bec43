// The game beside the desktop: under a dark colour scheme its menus and
// dialogs keep the window's light colours and stay readable; every dialog
// stands over the game's window; the aids say what they cost; the pause
// says how to go on; on a small screen no text gets smaller than 8 pixels
// and the menu bar shrinks with the game.
#include "window_support.h"

#include "aids.h"
#include "dialogs/codedialog.h"
#include "dialogs/congratulation.h"
#include "dialogs/savingdialogs.h"
#include "look/palettes.h"
#include "palette_support.h"
#include "panel/rulestext.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>

using namespace trepix;
using namespace trepix::test;

namespace {

// The colour most pixels of area have.
QColor Background(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int best = -1;
    for (const auto& [rgb, count] : counts)
        if (count > best) {
            best = count;
            most = rgb;
        }
    return QColor::fromRgb(most);
}

// The strongest contrast of any pixel of area against its background: for
// a line of text, the contrast of its ink.
qreal InkContrast(const QImage& image, const QRect& area)
{
    const QColor background = Background(image, area);
    qreal strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, ContrastRatio(image.pixelColor(x, y), background));
    return strongest;
}

}  // namespace

class LookTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QPalette desktop_;

    // Runs open, which shows a dialog of the window (and may wait for it),
    // checks the dialog that then stands in front and closes it.
    void CheckDialog(const std::function<void()>& open)
    {
        bool checked = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top != &W() && top->isVisible() && qobject_cast<QDialog*>(top))
                        dialog = top;
            }
            QVERIFY(dialog);
            // A transient child of the game's window: compositors put it
            // over the game.
            QVERIFY(dialog->windowHandle());
            QCOMPARE(dialog->windowHandle()->transientParent(), W().windowHandle());
            // The window's light colours, not the desktop's dark ones.
            const QPalette& colours = dialog->palette();
            QCOMPARE(colours.color(QPalette::Window), ClassicWindowPalette().color(QPalette::Window));
            QVERIFY(ContrastRatio(colours.color(QPalette::WindowText), colours.color(QPalette::Window)) >= 4.5);
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                const QPalette& own = button->palette();
                QVERIFY(ContrastRatio(own.color(QPalette::ButtonText), own.color(QPalette::Button)) >= 4.5);
            }
            checked = true;
            dialog->close();
        });
        open();
        QTRY_VERIFY(checked);
    }

private slots:
    void initTestCase()
    {
        desktop_ = QApplication::palette();
        QApplication::setPalette(DarkScheme());
    }
    void cleanupTestCase() { QApplication::setPalette(desktop_); }
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void menuItemsAreReadableUnderADarkScheme_data();
    void menuItemsAreReadableUnderADarkScheme();
    void menuBarAndMenusShareTheWindowsColours();
    void everyDialogStandsOverTheGameInItsColours();
    void aidsSayWhatTheyCost_data();
    void aidsSayWhatTheyCost();
    void pauseSaysHowToGoOn();
    void tipLevelsStandOutUnderADarkScheme();
    void smallScreenKeepsTextReadable_data();
    void smallScreenKeepsTextReadable();
};

void LookTest::menuItemsAreReadableUnderADarkScheme_data()
{
    QTest::addColumn<QString>("menu");
    for (const char* menu : {"GameMenu", "MoveMenu", "SettingsMenu", "DifficultyMenu", "SourceMenu", "HelpMenu"})
        QTest::newRow(menu) << menu;
}

// Every item, enabled or not, ticked or not, stands out from the menu at
// 4.5:1 or more; an unticked check box still shows.
void LookTest::menuItemsAreReadableUnderADarkScheme()
{
    QFETCH(QString, menu);
    auto* shown = rig->Child<QMenu>(menu.toLatin1().constData());
    QVERIFY(shown);
    shown->popup(W().mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QImage image = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Light, as the window and its menu bar are.
    QVERIFY(Background(image, image.rect()).lightness() > 200);
    int disabled = 0;
    for (QAction* action : shown->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        disabled += !action->isEnabled();
        const QRect item = shown->actionGeometry(action);
        const qreal contrast = InkContrast(image, item);
        QVERIFY2(contrast >= 4.5, qPrintable(QString("%1: %2").arg(action->text()).arg(contrast)));
    }
    if (menu == "MoveMenu")
        QVERIFY(disabled > 0);  // "Rückgängig" and "Wiederholen" at the start
    shown->close();
}

// Under a dark scheme the tip's note stays dark on light and the board's
// marks keep their colours: the frame around the area, the rings inside
// the cells.
void LookTest::tipLevelsStandOutUnderADarkScheme()
{
    auto* note = rig->Child<QWidget>("TipNote");
    const QColor vermilion(213, 94, 0);
    const QColor purple(170, 51, 119);
    const QColor blue(0, 114, 178);
    for (int level = 1; level <= 3; ++level) {
        Press(Qt::Key_H);
        QVERIFY(note->isVisible());
        const QImage shown = note->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(Background(shown, shown.rect()).lightness() > 200);
        const qreal contrast = InkContrast(shown, shown.rect());
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        const QImage board = Grab();
        const QRect run = CellRect(W(), 2, 1).united(CellRect(W(), 4, 1));
        QVERIFY(CountPixels(board, run, Exactly(vermilion)) > 0);
        QCOMPARE(CountPixels(board, CellInterior(W(), 2, 1), Exactly(purple)) > 0, level >= 2);
        QCOMPARE(CountPixels(board, CellInterior(W(), 3, 1), Exactly(blue)) > 0, level == 3);
    }
}

void LookTest::menuBarAndMenusShareTheWindowsColours()
{
    auto* bar = rig->Child<QMenuBar>("MenuBar");
    const QColor window = ClassicWindowPalette().color(QPalette::Window);
    QCOMPARE(bar->palette().color(QPalette::Window), window);
    for (QMenu* menu : bar->findChildren<QMenu*>())
        QCOMPARE(menu->palette().color(QPalette::Window), window);
    // A context menu made later comes up the same.
    QMenu* later = rig->Child<QLineEdit>("Edit1")->createStandardContextMenu();
    later->ensurePolished();
    QCOMPARE(later->palette().color(QPalette::Window), window);
    delete later;
}

void LookTest::everyDialogStandsOverTheGameInItsColours()
{
    CheckDialog([&] { rig->Child<QAction>("HelpAction")->trigger(); });
    CheckDialog([&] { rig->Child<QAction>("AboutAction")->trigger(); });
    CheckDialog([&] {
        CodeDialog dialog(2, &W());
        dialog.exec();
    });
    CheckDialog([&] { rig->Child<QAction>("EnterPuzzleAction")->trigger(); });
    CheckDialog([&] { AskAboutSavedFile(&W()); });
    CheckDialog([&] { ShowStoreProblem(&W(), "Die gespeicherten Daten waren beschädigt."); });
    CheckDialog([&] { MakeCongratulationBox(&W())->exec(); });
    CheckDialog([&] { rig->Child<QAction>("PrintAction")->trigger(); });
}

void LookTest::aidsSayWhatTheyCost_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("cost");
    // The costs as the clock charges them, in whole minutes.
    const auto minutes = [](Aid aid) {
        const int whole = qRound(AidPenalty(aid) * 1440);
        return whole == 1 ? QString("1 Minute") : QString("%1 Minuten").arg(whole);
    };
    QTest::newRow("Hilfe geben") << "D5" << minutes(Aid::Eliminate);
    QTest::newRow("Feld ausfüllen") << "D1" << minutes(Aid::FillOneCell);
    QTest::newRow("korrekte Einträge") << "CB1" << minutes(Aid::ShowCorrect);
    QTest::newRow("mögliche Werte") << "CB2" << "Kostet nichts";
    QTest::newRow("Lösung zeigen") << "D6" << "keine Zeit";
}

void LookTest::aidsSayWhatTheyCost()
{
    QFETCH(QString, control);
    QFETCH(QString, cost);
    const QString tip = rig->Child<QWidget>(control.toLatin1().constData())->toolTip();
    QVERIFY2(tip.contains(cost), qPrintable(tip));
    // A sentence on what it does before what it costs.
    QVERIFY2(tip.indexOf('.') < tip.indexOf(cost), qPrintable(tip));
}

void LookTest::pauseSaysHowToGoOn()
{
    const QImage playing = Grab();
    W().Pause();
    const QImage paused = Grab();
    // The cover's small line stands on a dark band with white letters.
    const QColor band(64, 64, 64);
    const QRect board = W().boardGeometry().cellOutline(1, 1).united(W().boardGeometry().cellOutline(9, 9));
    QRect found;
    for (int y = board.top(); y <= board.bottom(); ++y)
        for (int x = board.left(); x <= board.right(); ++x)
            if (paused.pixelColor(x, y) == band)
                found |= QRect(x, y, 1, 1);
    QVERIFY(found.isValid());
    QVERIFY(found.top() > board.center().y());
    QVERIFY(CountPixels(paused, found, Exactly(White)) > 50);
    QVERIFY(ContrastRatio(White, band) >= 4.5);
    QVERIFY(CountPixels(playing, found, Exactly(band)) < Area(found) / 10);
}

void LookTest::smallScreenKeepsTextReadable_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("face");
    // 0.8: a 1024 x 600 screen. A wide face makes the rules text shrink.
    QTest::newRow("1024x600") << 0.8 << QString();
    QTest::newRow("1024x600, wide face") << 0.8 << QString("DejaVu Sans Mono");
    QTest::newRow("smaller still, wide face") << 0.65 << QString("DejaVu Sans Mono");
}

void LookTest::smallScreenKeepsTextReadable()
{
    QFETCH(qreal, scale);
    QFETCH(QString, face);
    auto* rules = rig->Child<RulesText>("M1");
    if (!face.isEmpty()) {
        QFont wide(face);
        wide.setPixelSize(12);
        rules->setFontRange(wide, 12, 9);
    }
    W().resize(W().SizeFor(scale));
    QTRY_VERIFY(qAbs(W().scale() - scale) < 0.05);
    QVERIFY2(QFontInfo(rules->font()).pixelSize() >= 8, qPrintable(QString::number(rules->font().pixelSize())));
    // What does not fit then is reached by scrolling.
    QVERIFY(rules->textFits() || rules->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded);
    for (const char* control : {"D2", "D5", "D1", "CB1", "CB2", "D6", "L7"})
        QVERIFY2(QFontInfo(rig->Child<QWidget>(control)->font()).pixelSize() >= 8, control);

    // The menu bar shrinks with the game, never below 8 pixels.
    auto* bar = rig->Child<QMenuBar>("MenuBar");
    const int desktop = QFontInfo(QApplication::font("QMenuBar")).pixelSize();
    const int shown = QFontInfo(bar->font()).pixelSize();
    QVERIFY2(shown < desktop || desktop * scale < 8.5, qPrintable(QString("%1 of %2").arg(shown).arg(desktop)));
    QVERIFY(shown >= 8);
    QVERIFY(qAbs(shown - std::max(8.0, desktop * W().scale())) <= 1);

    // Back at full size, the desktop's own.
    W().resize(W().SizeFor(1.0));
    QTRY_COMPARE(QFontInfo(bar->font()).pixelSize(), desktop);
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
