// The window as a whole: its controls, start-up, new games, the clock, closing
// and the congratulation.
#include "window_support.h"

#include "board_fill.h"
#include "dialogs/congratulation.h"
#include "dialogs/savingdialogs.h"
#include "look/fonts.h"
#include "message_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace trepix;
using namespace trepix::test;

namespace {

constexpr double Second = 1.0 / 86400.0;

QString Caption(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Rig> rig;

    // Shows the window and waits until it is active, which starts the
    // first game.
    void ShowAndActivate()
    {
        rig->window.show();
        QVERIFY(QTest::qWaitForWindowActive(&rig->window));
    }

private slots:
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup() { rig.reset(); }

    void controls_data();
    void controls();
    void windowAndSettings();
    void rulesText();
    void facesAreTheOnesQtWouldPick_data();
    void facesAreTheOnesQtWouldPick();
    void menuBarInTheDesktopsOwnFont();
    void tabOrder();
    void firstShowStartsExactlyOneGame();
    void newGameTwiceGivesTwoPuzzles();
    void clockCountsFromTheGameStartWithPenalties();
    void clockAcrossMidnightShowsTheTruePlayingTime();
    void clockTicksTouchOnlyTheLabel();
    void quickNewGamesKeepTheClockTicking();
    void closingWithTheEntryBoxOpenOnlyHidesIt();
    void congratulationComesOnceAndTheLabelKeepsItsLastTick();
    void noCongratulationWhileTheClockIsStopped();
    void congratulationBoxTextAndButtons();
    void congratulationBoxClosesWithEnterAndEsc_data();
    void congratulationBoxClosesWithEnterAndEsc();
    void realCongratulationIsShownModally();
    void messageOverAModalDialogTakesItsKeys_data();
    void messageOverAModalDialogTakesItsKeys();
};

void WindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("growsToFit");

    // P9 lies below the menu bar, which the test adds to its top.
    QTest::newRow("P9") << "P9" << "ftrepix" << QRect(0, 0, 884, 661) << "" << 11 << false << false;
    QTest::newRow("P3") << "P3" << "P9" << QRect(0, 0, 884, 661) << "" << 11 << false << false;
    QTest::newRow("P10") << "P10" << "P3" << QRect(0, 0, 201, 661) << "" << 13 << false << false;
    QTest::newRow("pb1") << "pb1" << "P3" << QRect(201, 0, 683, 661) << "" << 11 << false << false;
    QTest::newRow("L7") << "L7" << "P10" << QRect(64, 62, 64, 16) << "00:00:00" << 13 << true
                        << true;
    QTest::newRow("M1") << "M1" << "P10" << QRect(8, 88, 193, 313) << "" << 12 << false << false;
    QTest::newRow("D2") << "D2" << "P10" << QRect(40, 24, 113, 25) << "Neues Spiel" << 13 << false
                        << false;
    QTest::newRow("D5") << "D5" << "P10" << QRect(40, 400, 113, 25) << "Hilfe geben" << 13 << false
                        << false;
    QTest::newRow("D1") << "D1" << "P10" << QRect(40, 432, 113, 25) << "Feld ausfüllen" << 13
                        << false << false;
    QTest::newRow("CB1") << "CB1" << "P10" << QRect(32, 472, 137, 17) << "korrekte Einträge" << 13
                         << false << false;
    QTest::newRow("CB2") << "CB2" << "P10" << QRect(32, 494, 129, 17) << "mögliche Werte" << 13
                         << false << false;
    QTest::newRow("D6") << "D6" << "P10" << QRect(40, 520, 113, 25) << "Lösung zeigen" << 13
                        << false << false;
    QTest::newRow("Panel1") << "Panel1" << "P3" << QRect(248, 264, 137, 41) << "" << 11 << false
                            << false;
}

void WindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);
    QFETCH(bool, growsToFit);

    auto* w = rig->window.findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->parentWidget()->objectName(), parent);
    const int menuBar = parent == "ftrepix" ? rig->Child<QWidget>("MenuBar")->height() : 0;
    QVERIFY(menuBar >= 0);
    QCOMPARE(w->pos(), place.topLeft() + QPoint(0, menuBar));
    QCOMPARE(w->height(), place.height());
    if (growsToFit) {
        QVERIFY(w->width() >= place.width());
        QVERIFY(w->fontMetrics().horizontalAdvance(caption) <= w->width());
    } else {
        QCOMPARE(w->width(), place.width());
    }
    QCOMPARE(Caption(w), caption);
    QCOMPARE(w->font().pixelSize(), fontPixels);
    QCOMPARE(w->font().bold(), bold);
    // "Verdana" where it is installed, else the nearest sans-serif face.
    const QString face = QFontInfo(w->font()).family();
    QVERIFY2(face == "Verdana" || face == "DejaVu Sans" || fontPixels == 11, qPrintable(face));
}

void WindowTest::windowAndSettings()
{
    Tftrepix& w = rig->window;
    QCOMPARE(w.objectName(), QString("ftrepix"));
    QCOMPARE(w.windowTitle(), QString("Trepix"));
    // The classic size where the screen has room for it; resizable and
    // maximisable, down to half that size.
    const int menuBar = rig->Child<QWidget>("MenuBar")->height();
    QVERIFY(menuBar > 10);
    QCOMPARE(w.size(), QSize(884, 661 + menuBar));
    QCOMPARE(w.scale(), 1.0);
    QCOMPARE(w.minimumSize(), QSize(442, 331 + menuBar));
    QVERIFY(w.maximumSize().width() > 4000 && w.maximumSize().height() > 4000);
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QCOMPARE(w.palette().color(QPalette::Window), w.palette().color(QPalette::Button));

    for (const char* panel : {"P9", "P3", "P10"}) {
        auto* frame = rig->Child<QFrame>(panel);
        QCOMPARE(frame->frameShape(), QFrame::NoFrame);
        QVERIFY(frame->autoFillBackground());
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(Qt::white));
    }
    auto* box = rig->Child<QFrame>("Panel1");
    QVERIFY(box->isHidden());
    QCOMPARE(box->frameShadow(), QFrame::Raised);
    QCOMPARE(box->palette().color(QPalette::Window), QColor(0, 255, 255));

    QVERIFY(!rig->Child<QCheckBox>("CB1")->isChecked());
    QVERIFY(rig->Child<QCheckBox>("CB2")->isChecked());

    auto* memo = rig->Child<QPlainTextEdit>("M1");
    QCOMPARE(memo->frameShape(), QFrame::NoFrame);
    QVERIFY(!memo->isReadOnly());
    QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::white));

    auto* timer = rig->Child<QTimer>("Timer1");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 200);
    QVERIFY(!timer->isActive());
    QVERIFY(!w.ClockRunning());

    // Before the first activation nothing has been drawn from the puzzles.
    QCOMPARE(w.game().LastPuzzle, -1);
    QVERIFY(!w.game().Busy);
    QCOMPARE(rig->random.intDraws, 0);

    // Centred on the screen.
    const QRect screen = QApplication::primaryScreen()->geometry();
    QVERIFY(qAbs(w.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(w.geometry().center().y() - screen.center().y()) <= 1);
}

void WindowTest::rulesText()
{
    const QStringList expected = {
        "Es gibt weiße \"Straßen\" ",
        "aus bis zu neun Feldern. ",
        "In ihnen werden ",
        "aufeinanderfolgende Ziffern ",
        "eingetragen, allerdings nicht ",
        "unbedingt in der natürlichen ",
        "Reihenfolge. ",
        "",
        "Weiße Ziffern auf schwarzen ",
        "Feldern besagen, dass sie ",
        "selbst in der jeweiligen Zeile ",
        "oder Spalte nicht vorkommen ",
        "dürfen.",
        "",
        "Im 9x9-Quadrat sind in jeder ",
        "Zeile und in jeder Spalte die ",
        "Ziffern verschieden.",
        "",
        "Die freien Felder sind mit ",
        "der Maus anzuklicken und ",
        "der Wert einzutragen.",
    };
    QCOMPARE(rig->Child<QPlainTextEdit>("M1")->toPlainText().split('\n'), expected);
}

void WindowTest::facesAreTheOnesQtWouldPick_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("face");  // the face the game was drawn in
    QTest::newRow("board") << GameFont(45) << "Verdana";
    QTest::newRow("clock, bold") << GameFont(13, true) << "Verdana";
    QTest::newRow("form") << FormFont(FormPixels) << "MS Sans Serif";
}

// A font names its face alone where it is missing and DejaVu Sans stands
// in (sparing Qt the lookup of both in fontconfig's fallbacks), and comes
// out as the very face that asking for both gives.
void WindowTest::facesAreTheOnesQtWouldPick()
{
    QFETCH(QFont, font);
    QFETCH(QString, face);
    const QStringList installed = QFontDatabase::families();
    const bool missing = !installed.contains(face, Qt::CaseInsensitive);
    if (missing && installed.contains("DejaVu Sans", Qt::CaseInsensitive))
        QCOMPARE(font.families(), QStringList{"DejaVu Sans"});
    else
        QCOMPARE(font.families(), (QStringList{face, "DejaVu Sans"}));
    QFont both = font;
    both.setFamilies({face, "DejaVu Sans"});
    QCOMPARE(QFontInfo(font).family(), QFontInfo(both).family());
    QCOMPARE(QFontInfo(font).pixelSize(), QFontInfo(both).pixelSize());
    QCOMPARE(QFontInfo(font).bold(), QFontInfo(both).bold());
}

// The menu bar takes nothing of the window's font, not even its style
// hint: it is the desktop's font as other programs show it.
void WindowTest::menuBarInTheDesktopsOwnFont()
{
    const QFont desktop = QApplication::font("QMenuBar");
    const QFont bar = rig->Child<QWidget>("MenuBar")->font();
    QCOMPARE(bar.styleHint(), desktop.styleHint());
    QCOMPARE(bar.families(), desktop.families());
    QCOMPARE(QFontInfo(bar).family(), QFontInfo(desktop).family());
    QCOMPARE(QFontInfo(bar).pixelSize(), QFontInfo(desktop).pixelSize());
}

void WindowTest::tabOrder()
{
    ShowAndActivate();
    // The board follows "Lösung zeigen"; the hidden entry box is skipped.
    const QStringList forward = {"CB1", "CB2", "D2", "D5", "D1", "D6", "pb1", "CB1"};
    rig->Child<QWidget>("CB1")->setFocus(Qt::OtherFocusReason);
    QStringList seen = {rig->window.focusWidget()->objectName()};
    for (qsizetype i = 1; i < forward.size(); ++i) {
        QTest::keyClick(rig->window.focusWidget(), Qt::Key_Tab);
        seen << rig->window.focusWidget()->objectName();
    }
    QCOMPARE(seen, forward);

    QTest::keyClick(rig->window.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(rig->window.focusWidget()->objectName(), QString("pb1"));
    QTest::keyClick(rig->window.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(rig->window.focusWidget()->objectName(), QString("D6"));
}

void WindowTest::firstShowStartsExactlyOneGame()
{
    rig->random.ints = {1};  // puzzle 2
    // The game is there as soon as show() returns, before the desktop has
    // had any chance to activate the window: compositors that never
    // activate a new window still get a game.
    rig->window.show();
    QVERIFY(QApplication::activeWindow() != &rig->window);
    QCOMPARE(rig->window.game().LastPuzzle, 2);
    QVERIFY(QTest::qWaitForWindowActive(&rig->window));
    QCOMPARE(rig->window.game().LastPuzzle, 2);
    QCOMPARE(rig->random.intDraws, 1);
    QCOMPARE(rig->random.realDraws, 4);
    QVERIFY(rig->window.ClockRunning());
    QCOMPARE(rig->window.game().board.Solution[2][1], 10 - ExampleDigit(2, 1));

    // Another window takes the focus and gives it back: no new game.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    rig->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig->window));

    // Nor after a modal message box closes.
    QMessageBox box(QMessageBox::NoIcon, "Trepix", "x", QMessageBox::Ok, &rig->window);
    QTimer::singleShot(0, &box, [&box] { box.accept(); });
    box.exec();
    rig->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig->window));

    // Nor when the window is hidden and shown again (as some desktops do on
    // minimising) or maximised.
    rig->window.hide();
    rig->window.show();
    rig->window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->window));

    QCOMPARE(rig->random.intDraws, 1);
    QCOMPARE(rig->random.realDraws, 4);
    QCOMPARE(rig->window.game().LastPuzzle, 2);
}

void WindowTest::newGameTwiceGivesTwoPuzzles()
{
    rig->random.ints = {0};  // the first game plays puzzle 1
    ShowAndActivate();
    QCOMPARE(rig->window.game().LastPuzzle, 1);
    const int first = rig->window.game().board.Solution[2][1];

    // The generator offers puzzle 1 again: it is drawn anew.
    rig->random.ints = {0, 1, 1, 0};
    auto* newGame = rig->Child<QPushButton>("D2");
    QTest::mouseClick(newGame, Qt::LeftButton);
    QCOMPARE(rig->window.game().LastPuzzle, 2);
    const int second = rig->window.game().board.Solution[2][1];
    QTest::mouseClick(newGame, Qt::LeftButton);
    QCOMPARE(rig->window.game().LastPuzzle, 1);
    QCOMPARE(rig->window.game().board.Solution[2][1], first);
    QVERIFY(first != second);
    QCOMPARE(rig->random.intDraws, 5);
}

void WindowTest::clockCountsFromTheGameStartWithPenalties()
{
    rig->time.now = 0.3;
    ShowAndActivate();
    auto* label = rig->Child<QLabel>("L7");
    QCOMPARE(rig->window.StartTime(), 0.3);
    rig->window.Timer1Timer();
    QCOMPARE(label->text(), QString("00:00:00"));

    rig->time.Advance(3 * Minute + 20.4 * Second);
    rig->window.Timer1Timer();
    QCOMPARE(label->text(), QString("00:03:20"));

    // A penalty shows at the next tick, whether or not the clock runs.
    rig->window.ApplyPenalty(PenaltyFillOneCell);
    QCOMPARE(label->text(), QString("00:03:20"));
    rig->window.Timer1Timer();
    QCOMPARE(label->text(), QString("00:13:20"));
    rig->window.StopClock();
    QVERIFY(!rig->window.ClockRunning());
    rig->window.ApplyPenalty(PenaltyShowCorrect + PenaltyEliminate);
    QCOMPARE(rig->window.StartTime(), 0.3 - PenaltyFillOneCell - PenaltyShowCorrect - PenaltyEliminate);
    rig->window.Timer1Timer();
    QCOMPARE(label->text(), QString("00:16:20"));

    // A new game starts the clock from zero again.
    QTest::mouseClick(rig->Child<QPushButton>("D2"), Qt::LeftButton);
    QVERIFY(rig->window.ClockRunning());
    QVERIFY(rig->Child<QTimer>("Timer1")->isActive());
    rig->window.Timer1Timer();
    QCOMPARE(label->text(), QString("00:00:00"));
}

void WindowTest::clockAcrossMidnightShowsTheTruePlayingTime()
{
    // The game starts at 23:59:00 on the time source's first day.
    rig->time.now = 41.0 + (23 * 60 + 59) * Minute;
    ShowAndActivate();
    rig->time.Advance(2 * Minute);  // 00:01:00 on the next day
    rig->window.Timer1Timer();
    QCOMPARE(rig->Child<QLabel>("L7")->text(), QString("00:02:00"));
    rig->time.Advance(90 * Minute);
    rig->window.Timer1Timer();
    QCOMPARE(rig->Child<QLabel>("L7")->text(), QString("01:32:00"));
}

void WindowTest::clockTicksTouchOnlyTheLabel()
{
    ShowAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->window));
    QCoreApplication::processEvents();
    PaintCounter board(rig->Child<QWidget>("pb1"));
    PaintCounter label(rig->Child<QWidget>("L7"));

    rig->time.Advance(5 * Second);
    rig->window.Timer1Timer();
    QTRY_VERIFY(label.paints > 0);
    QCoreApplication::processEvents();
    QCOMPARE(rig->Child<QLabel>("L7")->text(), QString("00:00:05"));
    QCOMPARE(board.paints, 0);
}

void WindowTest::quickNewGamesKeepTheClockTicking()
{
    ShowAndActivate();
    auto* label = rig->Child<QLabel>("L7");
    rig->time.Advance(3 * Second);
    rig->window.Timer1Timer();
    QCOMPARE(label->text(), QString("00:00:03"));

    // The player clicks "Neues Spiel" again and again, far quicker than the
    // clock ticks. The real timer must still tick and show each new game's
    // time instead of holding the old game's.
    auto* timer = rig->Child<QTimer>("Timer1");
    QSignalSpy ticks(timer, &QTimer::timeout);
    QDeadlineTimer deadline(5000);
    int games = 0;
    while (ticks.count() < 2 && !deadline.hasExpired()) {
        QTest::mouseClick(rig->Child<QPushButton>("D2"), Qt::LeftButton);
        ++games;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QVERIFY2(ticks.count() >= 2, qPrintable(QString("no tick in %1 new games").arg(games)));
    QVERIFY(games > 2);
    QCOMPARE(label->text(), QString("00:00:00"));
    QVERIFY(timer->isActive());
}

void WindowTest::closingWithTheEntryBoxOpenOnlyHidesIt()
{
    ShowAndActivate();
    auto* box = rig->Child<QFrame>("Panel1");
    box->show();
    QVERIFY(!rig->window.close());
    QVERIFY(box->isHidden());
    QVERIFY(rig->window.isVisible());
    QVERIFY(rig->window.close());
    QVERIFY(!rig->window.isVisible());
}

void WindowTest::congratulationComesOnceAndTheLabelKeepsItsLastTick()
{
    ShowAndActivate();
    auto* label = rig->Child<QLabel>("L7");
    rig->time.Advance(7 * Minute + 3 * Second);
    rig->window.Timer1Timer();
    QCOMPARE(label->text(), QString("00:07:03"));

    // The box is open while the board repaints (for instance when it is
    // dragged across the board): no second message.
    rig->window.whileCongratulating = [this] {
        QVERIFY(!rig->window.ClockRunning());
        rig->window.pb1Paint();
    };
    rig->time.Advance(4 * Second);
    FillSolutionExcept(rig->window.game().board, {});
    rig->window.pb1Paint();
    QCOMPARE(rig->window.congratulations, 1);
    QVERIFY(!rig->window.ClockRunning());
    QCOMPARE(label->text(), QString("00:07:03"));

    // Later repaints, including those of "mögliche Werte", stay quiet; the
    // solved board stays and no new game starts.
    QTest::mouseClick(rig->Child<QCheckBox>("CB2"), Qt::LeftButton);
    rig->window.pb1Paint();
    QCOMPARE(rig->window.congratulations, 1);
    QVERIFY(rig->window.game().board.IsSolved());
    QCOMPARE(rig->random.intDraws, 1);

    // The next game can be congratulated again.
    QTest::mouseClick(rig->Child<QPushButton>("D2"), Qt::LeftButton);
    FillSolutionExcept(rig->window.game().board, {});
    rig->window.pb1Paint();
    QCOMPARE(rig->window.congratulations, 2);
}

void WindowTest::noCongratulationWhileTheClockIsStopped()
{
    // Before the first game the board is all black and counts as solved.
    QVERIFY(rig->window.game().board.IsSolved());
    rig->window.pb1Paint();
    QCOMPARE(rig->window.congratulations, 0);

    ShowAndActivate();
    rig->window.StopClock();
    FillSolutionExcept(rig->window.game().board, {});
    rig->window.pb1Paint();
    QCOMPARE(rig->window.congratulations, 0);
}

void WindowTest::congratulationBoxTextAndButtons()
{
    const auto box = MakeCongratulationBox(&rig->window);
    QCOMPARE(box->text(), QString("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
    QCOMPARE(box->windowTitle(), QString("Trepix"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->buttons().size(), 1);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    QVERIFY(ok);
    QCOMPARE(ok->text().remove('&'), QString("OK"));
    QCOMPARE(box->defaultButton(), ok);
    QCOMPARE(box->escapeButton(), ok);

    // Centred on the screen, even when the window is not.
    rig->window.move(0, 0);
    rig->window.show();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QPoint centre = QApplication::primaryScreen()->geometry().center();
    QVERIFY2((box->geometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QString("%1,%2").arg(box->geometry().center().x()).arg(box->geometry().center().y())));
}

void WindowTest::congratulationBoxClosesWithEnterAndEsc_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void WindowTest::congratulationBoxClosesWithEnterAndEsc()
{
    QFETCH(int, key);
    const auto box = MakeCongratulationBox(&rig->window);
    box->show();
    QVERIFY(QTest::qWaitForWindowActive(box.get()));
    QTest::keyClick(box.get(), Qt::Key(key));
    QVERIFY(!box->isVisible());
    QCOMPARE(box->clickedButton(), box->button(QMessageBox::Ok));
}

void WindowTest::realCongratulationIsShownModally()
{
    FakeTime time;
    ScriptedRandom random;
    UiRandom(random);
    const PuzzleList puzzles = TwoPuzzles();
    Tftrepix window(puzzles, random, time);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Plays the player who reads the message and presses Enter.
    QString shownText;
    bool boardWasSolved = false;
    QTimer player;
    player.setInterval(0);
    connect(&player, &QTimer::timeout, &window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        player.stop();
        shownText = box->text();
        boardWasSolved = window.game().board.IsSolved();
        QTest::keyClick(box, Qt::Key_Return);
    });
    player.start();
    FillSolutionExcept(window.game().board, {});
    window.pb1Paint();  // returns once the player has closed the box
    player.stop();
    QCOMPARE(shownText, QString("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
    QVERIFY(boardWasSolved);
    QVERIFY(!window.ClockRunning());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void WindowTest::messageOverAModalDialogTakesItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A line for the player while a modal dialog of the game is open (the
// print preview, the editor, the code dialog): the window hands it over
// as it always does, and the message stands over that dialog, which
// blocks the game's window, and has the keyboard at once.
void WindowTest::messageOverAModalDialogTakesItsKeys()
{
    QFETCH(int, key);
    ShowAndActivate();
    QDialog dialog(&rig->window);
    dialog.setObjectName(QStringLiteral("ModalDialog"));
    QWidget* parent = nullptr;
    bool active = false;
    bool focused = false;
    bool closed = false;
    QTimer::singleShot(0, &dialog, [&] {
        const auto done = qScopeGuard([&] { dialog.reject(); });
        if (!QTest::qWaitForWindowActive(&dialog))
            return;
        ShowStoreProblem(&rig->window, QStringLiteral("Die gespeicherten Daten ließen sich nicht schreiben."));
        QPointer<QMessageBox> box = test::ShownMessageBox();
        if (!box)
            return;
        parent = box->parentWidget();
        // Activation comes from the window system, a moment later.
        active = QTest::qWaitFor([&] { return box && QApplication::activeWindow() == box; });
        QWidget* focus = QApplication::focusWidget();
        focused = focus && box->isAncestorOf(focus);
        if (focus)
            QTest::keyClick(focus, Qt::Key(key));
        closed = !box || !box->isVisible();
    });
    dialog.exec();
    QCOMPARE(parent, static_cast<QWidget*>(&dialog));
    QVERIFY(active);
    QVERIFY(focused);
    QVERIFY(closed);
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
