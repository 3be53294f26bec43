#include "window/utrepix.h"

#include "access/announcer.h"
#include "access/boardaccessible.h"
#include "board/boardview.h"
#include "board/entrybox.h"
#include "dialogs/congratulation.h"
#include "dialogs/messageparent.h"
#include "look/fonts.h"
#include "look/palettes.h"
#include "panel/sidepanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace trepix {

Tftrepix::Tftrepix(const PuzzleList& list, RandomSource& random, TimeSource& time,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      controller_(list, random, time, this)
{
    setObjectName(QStringLiteral("ftrepix"));
    setWindowTitle(QStringLiteral("Trepix"));
    setFont(FormFont(FormPixels));
    setPalette(FormPalette());
    setAutoFillBackground(true);

    BuildControls();
    BuildMenus();
    // Menus and dialogs in the window's light colours, whatever the desktop's.
    KeepClassicLook(this);
    SetTabOrder();
    FormCreate();
}

Tftrepix::~Tftrepix() = default;

void Tftrepix::BuildControls()
{
    P9 = WhitePanel("P9", this);
    P3 = WhitePanel("P3", P9);
    P10 = new SidePanel(P3);
    pb1 = new BoardView(game().board, P3);
    pb1->setObjectName(QStringLiteral("pb1"));
    L7 = P10->clock;
    M1 = P10->rules;
    D2 = P10->newGame;
    D5 = P10->eliminate;
    D1 = P10->fillOneCell;
    CB1 = P10->showCorrect;
    CB2 = P10->showCandidates;
    D6 = P10->revealSolution;
    DisplayOptionsToggled();

    // The game's parts at their classic places; ApplyScale multiplies them
    // out.
    layout_.add(P3, QRect(0, 0, ClientWidth, ClientHeight));
    layout_.add(P10, QRect(0, 0, SidePanelWidth, ClientHeight), SidePanel::PanelPixels);
    layout_.add(pb1, QRect(SidePanelWidth, 0, ClientWidth - SidePanelWidth, ClientHeight));

    Panel1 = new EntryBox(P3, pb1);
    Edit1 = Panel1->edit();
    D4 = Panel1->commitButton();
    PopupMenu1 = Panel1->menu();
    bernehmen1 = Panel1->commitAction();

    // What the controller brings later: a made puzzle, the saved choices
    // read, a line for the player, saving turned off elsewhere.
    connect(&controller_, &GameController::started, this, [this](SessionChanges changes) { ShowStarted(changes); });
    connect(&controller_, &GameController::choicesRead, this, [this] { ShowChoices(); });
    connect(&controller_, &GameController::told, this, [this](const QString& line) { ReportStoreProblem(line); });
    connect(&controller_, &GameController::savingChanged, this, [this] { UpdateActions(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ClockInterval);

    connect(pb1, &BoardView::pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& at) {
                pb1MouseDown(button, modifiers, at.x(), at.y());
            });
    // Enter, Space or a digit on the board's cursor: the box opens there as
    // for a click, a digit becoming its text.
    connect(pb1, &BoardView::cellActivated, this, [this](const Cell& at, const QString& typed) {
        OpenEntryBox(at, typed);
        pb1Paint();
    });
    connect(D2, &QPushButton::clicked, this, [this] { D2Click(); });
    connect(D5, &QPushButton::clicked, this, [this] { D5Click(); });
    connect(D1, &QPushButton::clicked, this, [this] { D1Click(); });
    connect(D6, &QPushButton::clicked, this, [this] { D6Click(); });
    // The board shows what the two boxes say as soon as they change.
    connect(CB1, &QCheckBox::toggled, this, [this] { DisplayOptionsToggled(); });
    connect(CB2, &QCheckBox::toggled, this, [this] { DisplayOptionsToggled(); });
    connect(CB1, &QCheckBox::clicked, this, [this] { CB1Click(); });
    connect(CB2, &QCheckBox::clicked, this, [this] { Played(controller_.SetShowCandidates(CB2->isChecked())); });
    connect(Panel1, &EntryBox::commitRequested, this, [this] { D4Click(); });
    // Esc closes the box as the window's close button does, and the board
    // takes the keys again.
    connect(Panel1, &EntryBox::cancelRequested, this, [this] {
        Panel1->dismiss();
        pb1->setFocus(Qt::OtherFocusReason);
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void Tftrepix::BuildMenus()
{
    menus_ = BuildGameMenus(this, game().PuzzleCount());
    connect(menus_.newGame, &QAction::triggered, this, [this] { D2Click(); });
    connect(menus_.dayPuzzle, &QAction::triggered, this, [this] { PlayDayPuzzle(); });
    connect(menus_.statistics, &QAction::triggered, this, [this] { ShowStatistics(); });
    connect(menus_.undo, &QAction::triggered, this, [this] { Undo(); });
    connect(menus_.redo, &QAction::triggered, this, [this] { Redo(); });
    connect(menus_.tip, &QAction::triggered, this, [this] { TipClick(); });
    connect(menus_.applyTip, &QAction::triggered, this, [this] { ApplyTipClick(); });
    connect(menus_.backToErrorFree, &QAction::triggered, this, [this] { BackToErrorFreeClick(); });
    for (int grade = AllGrades; grade <= GradeCount; ++grade)
        connect(menus_.difficulty[grade], &QAction::triggered, this, [this, grade] { SetDifficulty(grade); });
    connect(menus_.fromCollection, &QAction::triggered, this, [this] { SetSource(PuzzleSource::Collection); });
    connect(menus_.madeAnew, &QAction::triggered, this, [this] { SetSource(PuzzleSource::Made); });
    connect(menus_.copyCode, &QAction::triggered, this, [this] { CopyCode(); });
    connect(menus_.enterCode, &QAction::triggered, this, [this] { EnterCode(); });
    connect(menus_.enterPuzzle, &QAction::triggered, this, [this] { EnterPuzzle(); });
    connect(menus_.school, &QAction::triggered, this, [this] { OpenSchool(); });
    connect(menus_.copyText, &QAction::triggered, this, [this] { CopyPuzzleText(); });
    connect(menus_.saving, &QAction::triggered, this, [this](bool on) { SetSaving(on); });
    connect(menus_.print, &QAction::triggered, this, [this] { Print(); });
    connect(menus_.bestTimes, &QAction::triggered, this, [this] { ShowBestTimes(); });
    connect(menus_.pause, &QAction::triggered, this, [this] { Paused() ? Resume() : Pause(); });
    connect(menus_.quit, &QAction::triggered, this, [this] { close(); });
    UpdateActions();
}

void Tftrepix::SetPuzzleGrades(std::vector<int> gradeOfPuzzle)
{
    controller_.SetPuzzleGrades(std::move(gradeOfPuzzle));
    for (int grade = 1; grade <= GradeCount; ++grade)
        menus_.difficulty[grade]->setEnabled(session().CanChoose(grade));
}

void Tftrepix::SetDifficulty(int grade)
{
    // A grade without puzzles keeps the choice as it was.
    controller_.SetDifficulty(grade);
    menus_.difficulty[session().Difficulty()]->setChecked(true);
}

void Tftrepix::ShowChoices()
{
    menus_.difficulty[session().Difficulty()]->setChecked(true);
    (session().Source() == PuzzleSource::Made ? menus_.madeAnew : menus_.fromCollection)->setChecked(true);
    ShowGrade();
    UpdateActions();
}

void Tftrepix::ShowGrade()
{
    // With a difficulty chosen the title names the grade of the puzzle on
    // the board, as desktops write it ("schwer – Trepix", ending in the
    // application's name, which Qt would otherwise append); the classic game
    // keeps its plain "Trepix".
    const int grade = session().CurrentGrade();
    // The day's puzzle names its day and grade ("Rätsel des Tages,
    // 17.12.2026 – schwer – Trepix"), whatever the difficulty.
    if (const QDate day = controller_.CurrentDay(); day.isValid() && grade > 0)
        setWindowTitle(QStringLiteral("Rätsel des Tages, %1 – %2 – Trepix")
                           .arg(day.toString(QStringLiteral("dd.MM.yyyy")), GradeName(grade)));
    // A puzzle the player entered says so.
    else if (session().Current() && session().Current()->IsEntered())
        setWindowTitle(QStringLiteral("Eigenes Rätsel – Trepix"));
    else
        setWindowTitle(session().Difficulty() != AllGrades && grade > 0 ? GradeName(grade) + QStringLiteral(" – Trepix")
                                                                        : QStringLiteral("Trepix"));
}

void Tftrepix::UpdateActions()
{
    const bool paused = session().Paused();
    menus_.undo->setEnabled(history().CanUndo() && !paused);
    menus_.redo->setEnabled(history().CanRedo() && !paused);
    menus_.tip->setEnabled(session().CanTip());
    menus_.applyTip->setEnabled(session().CanApplyTip());
    menus_.backToErrorFree->setEnabled(!paused && session().ClockRunning());
    menus_.pause->setEnabled(paused || session().ClockRunning());
    menus_.pause->setChecked(paused);
    menus_.copyCode->setEnabled(session().Current().has_value());
    menus_.copyText->setEnabled(session().Current().has_value());
    menus_.saving->setChecked(Saving());
    // Best times are kept only while saving is on.
    menus_.bestTimes->setEnabled(Saving());
}

void Tftrepix::Show(SessionChanges changes)
{
    // What going back came to goes with the next change.
    if ((changes & (BoardChanged | TipChanged)) && !backNote_.isEmpty()) {
        backNote_.clear();
        changes |= TipChanged;
    }
    if (changes & ClockChanged)
        SyncTimer();
    if (changes & PauseChanged) {
        // "korrekte Einträge" costs time, so it rests with the aids.
        const bool paused = session().Paused();
        for (QWidget* aid : {static_cast<QWidget*>(D5), static_cast<QWidget*>(D1), static_cast<QWidget*>(D6),
                             static_cast<QWidget*>(CB1)})
            aid->setEnabled(!paused);
        pb1->setPaused(paused);
    }
    if (changes & PuzzleChanged)
        ShowGrade();
    if (changes & (TipChanged | PauseChanged))
        ShowTip();
    UpdateActions();
}

void Tftrepix::Undo()
{
    TookBack(QStringLiteral("Rückgängig"), controller_.Undo());
}

void Tftrepix::Redo()
{
    TookBack(QStringLiteral("Wiederholen"), controller_.Redo());
}

void Tftrepix::TookBack(const QString& caption, const CommandResult& did)
{
    if (did.changes == NoChange)
        return;
    Played(did.changes);
    // Screen readers hear which cell changed and what it shows now: the
    // cursor may be anywhere.
    Announce(this, SpokenTakeBack(caption, did, game().board, pb1->shownDisplay()));
}

void Tftrepix::Played(SessionChanges changes)
{
    // Shown and drawn at once, the completion test run, and then what is
    // worth keeping kept.
    Show(changes);
    pb1Paint();
    KeepGame();
}

void Tftrepix::Pause()
{
    const SessionChanges changes = controller_.Pause();
    if (changes == NoChange)
        return;
    // The box goes without storing what was typed.
    if (Panel1->isOpen())
        Panel1->dismiss();
    Show(changes);
    pb1->showChanges();
}

void Tftrepix::Resume()
{
    const SessionChanges changes = controller_.Resume();
    if (changes == NoChange)
        return;
    Show(changes);
    pb1->showChanges();
}

void Tftrepix::DisplayOptionsToggled()
{
    BoardDisplay display;
    display.showCorrect = CB1->isChecked();
    display.showCandidates = CB2->isChecked();
    pb1->setDisplay(display);
}

void Tftrepix::SetTabOrder()
{
    // The board comes after the side panel's controls, before the entry box.
    const QList<QWidget*> order = {CB1, CB2, D2, D5, D1, D6, pb1, Edit1, D4};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Tftrepix::FormCreate()
{
    // The window may be resized and maximised; its content scales with it.
    setMinimumSize(SizeFor(SmallestScale));
    resize(FittingSize());
    ApplyScale(ScaleFor(GameArea().size()));
    // The random source arrives seeded; the window only centres itself.
    if (const QScreen* shown = screen() ? screen() : QApplication::primaryScreen())
        move(CentredPlace(size(), shown->availableGeometry(), scale_ < 1.0));
}

QSize Tftrepix::FittingSize() const
{
    const QScreen* shown = screen() ? screen() : QApplication::primaryScreen();
    if (!shown)
        return QSize(ClientWidth, ClientHeight);
    // Once shown, the window manager's real frame; before, an allowance.
    const QSize frame = isVisible() && frameGeometry().size() != size()
                            ? frameGeometry().size() - size()
                            : FrameAllowance;
    const QSize menu(0, menus_.bar->sizeHint().height());
    return FittingSize(shown->availableGeometry().size(), frame + menu) + menu;
}

QSize Tftrepix::SizeFor(qreal scale) const
{
    return QSize(qRound(ClientWidth * scale), qRound(ClientHeight * scale) + menus_.bar->sizeHint().height());
}

QRect Tftrepix::GameArea() const
{
    const int menu = menus_.bar->sizeHint().height();
    return QRect(0, menu, width(), std::max(0, height() - menu));
}

void Tftrepix::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyScale(ScaleFor(GameArea().size()));
}

void Tftrepix::ApplyScale(qreal scale)
{
    // The menu bar's type follows a game drawn smaller; the game then takes
    // the room that leaves.
    if (ScaleMenuBar(menus_.bar, scale))
        scale = ScaleFor(GameArea().size());
    scale_ = scale;
    setFont(FormFont(ScaledLayout::scaled(FormPixels, scale)));
    // The game keeps its shape; what the window has beyond it, around it,
    // shows the form's own colour.
    menus_.bar->setGeometry(0, 0, width(), menus_.bar->sizeHint().height());
    P9->setGeometry(GameRect(GameArea(), scale));
    layout_.apply(scale);
    P10->setScale(scale);
    pb1->setScale(scale);
    Panel1->setScale(scale);
    PlaceEntryBox();
    pb1->update();
}

void Tftrepix::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first game starts as soon as the window is first shown, whether or
    // not the desktop ever activates it. Without a window manager nobody
    // hands out the focus: ask for it, so that typing reaches the window.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        activateWindow();
        // The board holds the first focus: a stray Space then ticks no box.
        pb1->setFocus(Qt::OtherFocusReason);
        FormActivate();
    }
}

void Tftrepix::FormActivate()
{
    // A kept game shows before the rest of the saved data is read. Without
    // one the first game waits for that: it holds the difficulty and the
    // source the game is drawn by, and a file of the oldest format the game.
    // What saving has to tell is told from now on, once the window is on
    // screen: a message that came earlier would have no window to stand
    // over, and a Wayland compositor would put it anywhere.
    const FirstGame first = controller_.StartFirstGame();
    if (first.resumed)
        ShowResumed();
    else if (first.changes != NoChange)
        ShowStarted(first.changes);
}

void Tftrepix::FormClose(QCloseEvent* event)
{
    // An open entry box is closed first, without storing its text; only the
    // next attempt closes the window.
    if (Panel1->isOpen()) {
        Panel1->dismiss();
        event->ignore();
        return;
    }
    // The game in progress with its time to the moment; one not kept ends.
    controller_.KeepWithTime();
    controller_.Closing();
    event->accept();
}

void Tftrepix::D2Click()
{
    // A made puzzle comes as soon as it is made, which the controller tells.
    if (const SessionChanges changes = controller_.NewGame(); changes != NoChange)
        ShowStarted(changes);
}

void Tftrepix::ShowStarted(SessionChanges changes)
{
    pb1->setCursor({1, 1});
    Played(changes);
}

// The entry box

BoardGeometry Tftrepix::boardGeometry() const
{
    return pb1->boardGeometry();
}

void Tftrepix::pb1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // A click on the covered board ends the pause.
    if (session().Paused()) {
        Resume();
        return;
    }
    OpenEntryBox(pb1->boardGeometry().CellAt(x, y), QString());
    pb1Paint();
}

void Tftrepix::OpenEntryBox(const Cell& at, const QString& typed)
{
    // A cell off the board, fixed or black opens nothing, and an open box
    // stays where it is.
    if (!game().board.IsOpen(at.col, at.row))
        return;
    selCol_ = at.col;
    selRow_ = at.row;
    const BoardGeometry geometry = pb1->boardGeometry();
    const QRect cell = geometry.cellRect(at.col, at.row).translated(pb1->pos());
    const QPoint place = geometry.entryBoxPlace(cell, Panel1->size(), P3->size());
    // A screen reader names the field after the cell it edits, as it is.
    Edit1->setAccessibleName(CellDescription(game().board, pb1->display(), at.col, at.row));
    if (!typed.isEmpty()) {
        Panel1->open(place, typed, EntryBox::Selection::None);
        return;
    }
    Panel1->open(place, controller_.NotesText(at));
}

void Tftrepix::PlaceEntryBox()
{
    // An open box stays beside its cell when the board grows or shrinks.
    if (!Panel1->isOpen() || selCol_ < 1 || selRow_ < 1)
        return;
    const BoardGeometry geometry = pb1->boardGeometry();
    const QRect cell = geometry.cellRect(selCol_, selRow_).translated(pb1->pos());
    Panel1->move(geometry.entryBoxPlace(cell, Panel1->size(), P3->size()));
}

void Tftrepix::D4Click()
{
    Panel1->dismiss();
    const QString text = Panel1->text();
    if (!text.isEmpty())
        CommitEntry(text);
    pb1Paint();
    KeepGame();
    // Back to the board, its cursor where it was, for the next move.
    pb1->setFocus(Qt::OtherFocusReason);
}

bool Tftrepix::CommitEntry(const QString& text)
{
    const SessionChanges changes = controller_.CommitEntry(selCol_, selRow_, text);
    Show(changes);
    return changes & BoardChanged;
}

// The clock

void Tftrepix::SyncTimer()
{
    // The tick runs while the clock does. A running tick goes on: restarting
    // it on every new game would hold the label still for as long as the
    // player keeps starting games.
    if (!session().ClockRunning())
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
}

void Tftrepix::StopClock()
{
    controller_.StopClock();
    Timer1->stop();
}

void Tftrepix::Timer1Timer()
{
    L7->setText(QString::fromStdString(session().ClockText()));
}

// The board

void Tftrepix::pb1Paint()
{
    // Drawn now, not later: the completion test below runs with the board
    // already on screen.
    pb1->showChanges();
    CompletionTest();
}

void Tftrepix::CompletionTest()
{
    // A solve is written before the congratulation waits for the player.
    const std::optional<SolveRecord> solved = controller_.CompletionTest();
    if (solved) {
        Timer1->stop();
        lastSolve_ = solved;
    }
    UpdateActions();
    if (solved)
        Congratulate();
}

void Tftrepix::Congratulate()
{
    // The day's puzzle adds the streak and a line to share.
    const QString result = lastSolve_ ? controller_.DayResultLine(*lastSolve_) : QString();
    const Streaks streaks = result.isEmpty() ? Streaks{} : controller_.DayStreaks();
    const auto box = result.isEmpty() ? MakeCongratulationBox(MessageParent(this))
                                      : MakeDayCongratulationBox(MessageParent(this), streaks.current,
                                                                 streaks.longest, result);
    box->exec();
}

}  // namespace trepix
