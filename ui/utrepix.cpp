#include "utrepix.h"

#include "besttimes.h"
#include "besttimesdialog.h"
#include "boardaccessible.h"
#include "boardview.h"
#include "clocklabel.h"
#include "classicpalette.h"
#include "congratulation.h"
#include "entrybox.h"
#include "gamefont.h"
#include "helpdialog.h"
#include "rulestext.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace trepix {

const char* const RulesLines[21] = {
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

namespace {

const QColor White(255, 255, 255);

// The form's own font height and the side panel's.
constexpr int FormPixels = 11;
constexpr int PanelPixels = 13;
// The rules text starts at 12 pixels and goes no smaller than 9 to fit.
constexpr int RulesPixels = 12;
constexpr int SmallestRulesPixels = 9;
// What a window manager adds around the client area, where the window has
// not been shown yet to tell: borders and a title bar.
const QSize FrameAllowance(16, 48);

// The captions of the aids, as a solved game lists them.
const QString AidEliminate = QStringLiteral("Hilfe geben");
const QString AidFillOneCell = QStringLiteral("Feld ausfüllen");
const QString AidShowCorrect = QStringLiteral("korrekte Einträge");

// Where a store is kept while saving is off, to be taken up again when the
// player turns saving back on.
QString PutAsidePath(const QString& path)
{
    return path + QStringLiteral(".off");
}

QFrame* WhitePanel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, White);
    panel->setPalette(palette);
    return panel;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QCheckBox* CheckBox(const char* name, const QString& caption, bool ticked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(ticked);
    return box;
}

}  // namespace

Tftrepix::Tftrepix(const PuzzleList& list, RandomSource& random, TimeSource& time,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      game_(list, random),
      clock_(time)
{
    setObjectName(QStringLiteral("ftrepix"));
    setWindowTitle(QStringLiteral("Trepix"));
    QFont formFont;
    formFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(FormPixels);
    setFont(formFont);
    // The game's light colours in any desktop colour scheme; the form itself
    // and the space around a scaled game take the button face.
    QPalette palette = ClassicPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        palette.setColor(g, QPalette::Window, palette.color(g, QPalette::Button));
    }
    setPalette(palette);
    setAutoFillBackground(true);

    BuildControls();
    BuildMenus();
    SetTabOrder();
    FormCreate();
}

Tftrepix::~Tftrepix() = default;

void Tftrepix::BuildControls()
{
    P9 = WhitePanel("P9", this);
    P3 = WhitePanel("P3", P9);
    P10 = WhitePanel("P10", P3);
    P10->setFont(GameFont(PanelPixels));

    pb1 = new BoardView(game_.board, P3);
    pb1->setObjectName(QStringLiteral("pb1"));

    L7 = new ClockLabel(QStringLiteral("00:00:00"), P10);
    L7->setObjectName(QStringLiteral("L7"));
    L7->setFont(GameFont(PanelPixels, true));

    M1 = new RulesText(P10);
    M1->setObjectName(QStringLiteral("M1"));
    M1->setFrameShape(QFrame::NoFrame);
    M1->setFocusPolicy(Qt::ClickFocus);
    M1->setTabChangesFocus(true);
    QPalette memoPalette = M1->palette();
    memoPalette.setColor(QPalette::Base, White);
    M1->setPalette(memoPalette);
    QStringList rules;
    for (const char* line : RulesLines)
        rules << QString::fromUtf8(line);
    M1->setPlainText(rules.join(QLatin1Char('\n')));

    D2 = Button("D2", QStringLiteral("Neues Spiel"), P10);
    D5 = Button("D5", QStringLiteral("Hilfe geben"), P10);
    D1 = Button("D1", QStringLiteral("Feld ausfüllen"), P10);
    CB1 = CheckBox("CB1", QStringLiteral("korrekte Einträge"), false, P10);
    CB2 = CheckBox("CB2", QStringLiteral("mögliche Werte"), true, P10);
    D6 = Button("D6", QStringLiteral("Lösung zeigen"), P10);
    ShowDisplayOptions();

    // Every place as designed for the classic window; ApplyScale multiplies
    // them out. Controls whose text would not fit a small place make room.
    using Room = ScaledLayout::Room;
    layout_.add(P3, QRect(0, 0, ClientWidth, ClientHeight));
    layout_.add(P10, QRect(0, 0, SidePanelWidth, ClientHeight), PanelPixels);
    layout_.add(pb1, QRect(SidePanelWidth, 0, ClientWidth - SidePanelWidth, ClientHeight));
    // Like the old label, the clock grows to fit its caption should the face
    // be wider.
    layout_.add(L7, QRect(64, 62, 64, 16), PanelPixels, true, Room::LeftAligned);
    layout_.add(M1, QRect(8, 88, 193, 313));
    layout_.add(D2, QRect(40, 24, 113, 25), 0, false, Room::Centred);
    layout_.add(D5, QRect(40, 400, 113, 25), 0, false, Room::Centred);
    layout_.add(D1, QRect(40, 432, 113, 25), 0, false, Room::Centred);
    layout_.add(CB1, QRect(32, 472, 137, 17), 0, false, Room::LeftAligned);
    layout_.add(CB2, QRect(32, 494, 129, 17), 0, false, Room::LeftAligned);
    layout_.add(D6, QRect(40, 520, 113, 25), 0, false, Room::Centred);

    Panel1 = new EntryBox(P3);
    Edit1 = Panel1->edit();
    D4 = Panel1->commitButton();
    PopupMenu1 = Panel1->menu();
    bernehmen1 = Panel1->commitAction();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ClockInterval);

    connect(pb1, &BoardView::pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& at) {
                pb1MouseDown(button, modifiers, at.x(), at.y());
            });
    // Enter, Space or a digit on the board's cursor: the box opens there as
    // for a click, a digit becoming its text.
    connect(pb1, &BoardView::cellActivated, this, [this](const CellPos& at, const QString& typed) {
        OpenEntryBox(at, typed);
        pb1Paint();
    });
    connect(D2, &QPushButton::clicked, this, [this] { D2Click(); });
    connect(D5, &QPushButton::clicked, this, [this] { D5Click(); });
    connect(D1, &QPushButton::clicked, this, [this] { D1Click(); });
    connect(D6, &QPushButton::clicked, this, [this] { D6Click(); });
    // The board shows what the two boxes say as soon as they change.
    connect(CB1, &QCheckBox::toggled, this, [this] { ShowDisplayOptions(); });
    connect(CB2, &QCheckBox::toggled, this, [this] { ShowDisplayOptions(); });
    connect(CB1, &QCheckBox::clicked, this, [this] { CB1Click(); });
    connect(CB2, &QCheckBox::clicked, this, [this] { pb1Paint(); });
    connect(Panel1, &EntryBox::commitRequested, this, [this] { D4Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void Tftrepix::BuildMenus()
{
    // Above the classic window, in the desktop's own font.
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    menuBar_->setFont(QApplication::font("QMenuBar"));

    QMenu* game = menuBar_->addMenu(QStringLiteral("&Spiel"));
    game->setObjectName(QStringLiteral("GameMenu"));
    newGameAction_ = game->addAction(QStringLiteral("&Neues Spiel"), this, [this] { D2Click(); });
    newGameAction_->setObjectName(QStringLiteral("NewGameAction"));
    newGameAction_->setShortcut(QKeySequence::New);
    undoAction_ = game->addAction(QStringLiteral("&Rückgängig"), this, [this] { Undo(); });
    undoAction_->setObjectName(QStringLiteral("UndoAction"));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = game->addAction(QStringLiteral("&Wiederholen"), this, [this] { Redo(); });
    redoAction_->setObjectName(QStringLiteral("RedoAction"));
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    game->addSeparator();
    // "Alle" is the classic draw from every puzzle; a grade limits it.
    QMenu* difficulty = game->addMenu(QStringLiteral("S&chwierigkeit"));
    difficulty->setObjectName(QStringLiteral("DifficultyMenu"));
    auto* grades = new QActionGroup(difficulty);
    for (int grade = 0; grade <= 4; ++grade) {
        QAction* choice = difficulty->addAction(GradeName(grade), this, [this, grade] { SetDifficulty(grade); });
        choice->setObjectName(QStringLiteral("Difficulty%1").arg(grade));
        choice->setCheckable(true);
        choice->setChecked(grade == 0);
        choice->setEnabled(grade == 0);
        grades->addAction(choice);
        difficultyActions_ << choice;
    }
    savingAction_ = game->addAction(QStringLiteral("Spielstand und Bestzeiten &speichern"));
    savingAction_->setObjectName(QStringLiteral("SavingAction"));
    savingAction_->setCheckable(true);
    connect(savingAction_, &QAction::triggered, this, [this](bool on) { SetSaving(on); });
    bestTimesAction_ = game->addAction(QStringLiteral("Bes&tzeiten…"), this, [this] { ShowBestTimes(); });
    bestTimesAction_->setObjectName(QStringLiteral("BestTimesAction"));
    game->addSeparator();
    pauseAction_ = game->addAction(QStringLiteral("&Pause"), this, [this] { paused_ ? Resume() : Pause(); });
    pauseAction_->setObjectName(QStringLiteral("PauseAction"));
    pauseAction_->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    pauseAction_->setCheckable(true);
    game->addSeparator();
    QAction* quit = game->addAction(QStringLiteral("&Beenden"), this, [this] { close(); });
    quit->setObjectName(QStringLiteral("QuitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* help = menuBar_->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    QAction* rules = help->addAction(QStringLiteral("Spielregeln und &Tasten"), this, [this] {
        HelpDialog dialog(this);
        dialog.exec();
    });
    rules->setObjectName(QStringLiteral("HelpAction"));
    rules->setShortcut(QKeySequence::HelpContents);
    QAction* about = help->addAction(QStringLiteral("Ü&ber Trepix"), this, [this] {
        QMessageBox::about(this, QStringLiteral("Über Trepix"), AboutText());
    });
    about->setObjectName(QStringLiteral("AboutAction"));
    UpdateActions();
}

QString Tftrepix::GradeName(int grade)
{
    return gradeName(grade);
}

void Tftrepix::SetPuzzleGrades(std::vector<int> gradeOfPuzzle)
{
    grades_ = std::move(gradeOfPuzzle);
    for (int grade = 1; grade <= 4; ++grade)
        difficultyActions_[grade]->setEnabled(std::count(grades_.begin(), grades_.end(), grade) > 0);
}

void Tftrepix::SetDifficulty(int grade)
{
    std::vector<int> numbers;
    for (std::size_t n = 1; grade != 0 && n < grades_.size(); ++n)
        if (grades_[n] == grade)
            numbers.push_back(static_cast<int>(n));
    if (grade != 0 && numbers.empty())
        return;  // no puzzle of that grade: the choice stays as it was
    difficulty_ = grade;
    game_.SetAllowedPuzzles(std::move(numbers));
    difficultyActions_[grade]->setChecked(true);
    KeepGame();
}

void Tftrepix::ShowGrade()
{
    // With a difficulty chosen the title names the grade of the puzzle on
    // the board, as desktops write it ("schwer – Trepix", ending in the
    // application's name, which Qt would otherwise append); the classic game
    // keeps its plain "Trepix".
    const int puzzle = game_.LastPuzzle;
    const bool known = difficulty_ != 0 && puzzle > 0 && static_cast<std::size_t>(puzzle) < grades_.size();
    setWindowTitle(known ? GradeName(grades_[static_cast<std::size_t>(puzzle)]) + QStringLiteral(" – Trepix")
                         : QStringLiteral("Trepix"));
}

void Tftrepix::UpdateActions()
{
    undoAction_->setEnabled(history_.CanUndo() && !paused_);
    redoAction_->setEnabled(history_.CanRedo() && !paused_);
    pauseAction_->setEnabled(paused_ || ClockRunning());
    pauseAction_->setChecked(paused_);
    savingAction_->setChecked(Saving());
    // Best times are kept only while saving is on.
    bestTimesAction_->setEnabled(Saving());
}

void Tftrepix::Undo()
{
    if (paused_ || !history_.Undo(game_.board))
        return;
    pb1Paint();
}

void Tftrepix::Redo()
{
    if (paused_ || !history_.Redo(game_.board))
        return;
    pb1Paint();
}

void Tftrepix::Pause()
{
    if (paused_ || !ClockRunning())
        return;
    paused_ = true;
    clock_.Pause();
    Timer1->stop();
    // The box goes without storing what was typed.
    if (Panel1->isOpen())
        Panel1->dismiss();
    SetAidsEnabled(false);
    pb1->setPaused(true);
    pb1->showChanges();
    UpdateActions();
}

void Tftrepix::Resume()
{
    if (!paused_)
        return;
    EndPause();
    clock_.Resume();
    Timer1->start();
    pb1->showChanges();
    UpdateActions();
}

void Tftrepix::EndPause()
{
    paused_ = false;
    SetAidsEnabled(true);
    pb1->setPaused(false);
}

void Tftrepix::SetAidsEnabled(bool enabled)
{
    // "korrekte Einträge" costs time, so it rests with the aids.
    for (QWidget* aid : {static_cast<QWidget*>(D5), static_cast<QWidget*>(D1),
                         static_cast<QWidget*>(D6), static_cast<QWidget*>(CB1)})
        aid->setEnabled(enabled);
}

void Tftrepix::ShowDisplayOptions()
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
    game_.LastPuzzle = -1;
    game_.Busy = false;
    // The random source arrives seeded; the window only centres itself.
    if (const QScreen* shown = screen() ? screen() : QApplication::primaryScreen()) {
        const QRect free = shown->availableGeometry();
        if (scale_ >= 1.0) {
            QRect place(QPoint(0, 0), size());
            place.moveCenter(free.center());
            move(place.topLeft());
        } else {
            // Scaled down to fit, the window has no room to spare: centre
            // it with its frame, so that the title bar stays on screen too
            // (a window's position is that of its frame).
            QRect place(QPoint(0, 0), size() + FrameAllowance);
            place.moveCenter(free.center());
            move(place.topLeft());
        }
    }
}

qreal Tftrepix::ScaleFor(const QSize& clientSize)
{
    return std::min(qreal(clientSize.width()) / ClientWidth, qreal(clientSize.height()) / ClientHeight);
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
    const QSize menu(0, menuBar_->sizeHint().height());
    return FittingSize(shown->availableGeometry().size(), frame + menu) + menu;
}

QSize Tftrepix::SizeFor(qreal scale) const
{
    return QSize(qRound(ClientWidth * scale), qRound(ClientHeight * scale) + menuBar_->sizeHint().height());
}

QRect Tftrepix::GameArea() const
{
    const int menu = menuBar_->sizeHint().height();
    return QRect(0, menu, width(), std::max(0, height() - menu));
}

QSize Tftrepix::FittingSize(const QSize& availableArea, const QSize& frame)
{
    const qreal scale = std::clamp(ScaleFor(availableArea - frame), SmallestScale, qreal(1.0));
    return QSize(qRound(ClientWidth * scale), qRound(ClientHeight * scale));
}

void Tftrepix::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyScale(ScaleFor(GameArea().size()));
}

void Tftrepix::ApplyScale(qreal scale)
{
    scale_ = scale;
    QFont formFont = font();
    formFont.setPixelSize(ScaledLayout::scaled(FormPixels, scale));
    setFont(formFont);
    // The game keeps its shape; what the window has beyond it, around it,
    // shows the form's own colour.
    menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
    const QRect area = GameArea();
    QRect content(QPoint(0, 0), ScaledLayout::scaled(QRect(0, 0, ClientWidth, ClientHeight), scale).size());
    content.moveCenter(area.center());
    content.moveTop(std::max(area.top(), content.top()));
    P9->setGeometry(content);
    layout_.apply(scale);
    M1->setFontRange(GameFont(RulesPixels), ScaledLayout::scaled(RulesPixels, scale),
                     ScaledLayout::scaled(SmallestRulesPixels, scale));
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
    if (!ResumeKeptGame())
        D2Click();
    if (!pendingProblem_.isEmpty())
        ReportStoreProblem(std::exchange(pendingProblem_, QString()));
}

void Tftrepix::closeEvent(QCloseEvent* event)
{
    FormClose(event);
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
    // The game in progress with its time to the moment.
    KeepGame(true);
    event->accept();
}

void Tftrepix::D2Click()
{
    if (!game_.StartNewGame())
        return;
    // A new game is never paused, whatever the last one was.
    if (paused_)
        EndPause();
    history_.Clear();
    aidsUsed_.clear();
    ShowGrade();
    StartClock();
    pb1->setCursor({1, 1});
    pb1Paint();
}

// The entry box

BoardGeometry Tftrepix::boardGeometry() const
{
    return pb1->boardGeometry();
}

void Tftrepix::pb1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // A click on the covered board ends the pause.
    if (paused_) {
        Resume();
        return;
    }
    OpenEntryBox(pb1->boardGeometry().CellAt(x, y), QString());
    pb1Paint();
}

void Tftrepix::OpenEntryBox(const CellPos& at, const QString& typed)
{
    // A cell off the board, fixed or black opens nothing, and an open box
    // stays where it is.
    if (!game_.board.IsOpen(at.col, at.row))
        return;
    selCol_ = at.col;
    selRow_ = at.row;
    const BoardGeometry geometry = pb1->boardGeometry();
    const QRect cell = geometry.cellRect(at.col, at.row).translated(pb1->pos());
    const QPoint place = geometry.entryBoxPlace(cell, Panel1->size(), P3->size());
    // A screen reader names the field after the cell it edits.
    Edit1->setAccessibleName(CellPlace(at.col, at.row));
    if (!typed.isEmpty()) {
        Panel1->open(place, typed, EntryBox::Selection::None);
        return;
    }
    const std::string& notes = game_.board.Notes[at.col][at.row];
    Panel1->open(place, QString::fromLatin1(notes.data(), static_cast<qsizetype>(notes.size())));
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
    // Back to the board, its cursor where it was, for the next move.
    pb1->setFocus(Qt::OtherFocusReason);
}

bool Tftrepix::CommitEntry(const QString& text)
{
    // Notes are single-byte text; a character beyond Latin-1 becomes '?'.
    const QByteArray bytes = text.toLatin1();
    const Board before = game_.board;
    const bool changed = game_.board.CommitEntry(
        selCol_, selRow_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    history_.Record(before, game_.board);
    return changed;
}

// The aids

void Tftrepix::D1Click()
{
    const Board before = game_.board;
    game_.FillOneCell();
    history_.Record(before, game_.board);
    NoteAid(AidFillOneCell);
    ApplyPenalty(PenaltyFillOneCell);  // also when no cell was filled
    pb1Paint();
}

void Tftrepix::D5Click()
{
    const Board before = game_.board;
    game_.EliminateCandidates();
    history_.Record(before, game_.board);
    NoteAid(AidEliminate);
    ApplyPenalty(PenaltyEliminate);
    pb1Paint();
}

void Tftrepix::D6Click()
{
    // Stopped first: the revealed board brings no congratulation.
    StopClock();
    game_.RevealSolution();
    history_.Clear();  // nothing is left to take back
    pb1Paint();
}

void Tftrepix::CB1Click()
{
    if (CB1->isChecked()) {
        ApplyPenalty(PenaltyShowCorrect);
        NoteAid(AidShowCorrect);
    }
    pb1Paint();
}

// The clock

void Tftrepix::StartClock()
{
    clock_.Start();
    // A running tick goes on: restarting it on every new game would hold
    // the label still for as long as the player keeps starting games.
    if (!Timer1->isActive())
        Timer1->start();
}

void Tftrepix::StopClock()
{
    clock_.Stop();
    Timer1->stop();
}

bool Tftrepix::ClockRunning() const
{
    return clock_.Running();
}

void Tftrepix::ApplyPenalty(double days)
{
    clock_.ApplyPenalty(days);
}

void Tftrepix::Timer1Timer()
{
    L7->setText(QString::fromStdString(clock_.Text()));
}

// The board

void Tftrepix::pb1Paint()
{
    // Drawn now, not later: the completion test below runs with the board
    // already on screen.
    pb1->showChanges();
    CompletionTest();
    KeepGame();
}

void Tftrepix::CompletionTest()
{
    UpdateActions();
    if (!game_.board.IsSolved())
        return;
    const bool wasRunning = ClockRunning();
    const double elapsed = clock_.Elapsed();
    StopClock();
    // A solved game is done: nothing is left to take back.
    history_.Clear();
    UpdateActions();
    // Only a game the player solved counts, with the time the clock shows:
    // penalties in, and never after "Lösung zeigen", which stops the clock.
    if (wasRunning && store_) {
        const int grade = GradeOf(game_.LastPuzzle);
        if (grade > 0) {
            const qint64 milliseconds =
                DaysToMilliseconds(elapsed);
            RecordSolved(saved_, SolvedGame{game_.LastPuzzle, grade, milliseconds, aidsUsed_,
                                            now_ ? now_().date() : QDate::currentDate()});
        }
        // Written before the congratulation waits for the player.
        KeepGame(true);
    }
    // The clock is stopped before the message opens, so the message comes
    // once per solved game.
    if (wasRunning)
        Congratulate();
}

void Tftrepix::Congratulate()
{
    const auto box = MakeCongratulationBox(this);
    box->exec();
}

}  // namespace trepix

namespace trepix {

// Saving

QString Tftrepix::DefaultStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/trepix.json");
}

void Tftrepix::SetStoreFile(const QString& path, std::function<QDateTime()> now)
{
    storePath_ = path;
    now_ = std::move(now);
    // Only whether the file is there: nothing is read while saving is off.
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        store_ = OpenStore();
        LoadResult loaded = store_->Load();
        saved_ = std::move(loaded.data);
        if (!loaded.problem.isEmpty())
            TellStoreProblem(loaded.problem);
        SetDifficulty(saved_.difficulty);
    }
    UpdateActions();
}

std::unique_ptr<Store> Tftrepix::OpenStore() const
{
    auto store = std::make_unique<Store>(storePath_, game_.PuzzleCount(), now_);
    // The window saves after every move, and a save takes milliseconds:
    // waiting long for another instance's lock would only freeze the game,
    // and a lock left empty by a crash need not hold off saving for long.
    store->SetLockTimeout(1000);
    store->SetStaleLockTime(10000);
    return store;
}

void Tftrepix::SetSaving(bool on)
{
    if (on == Saving() || storePath_.isEmpty()) {
        UpdateActions();
        return;
    }
    const QString putAside = PutAsidePath(storePath_);
    if (on) {
        QDir().mkpath(QFileInfo(storePath_).absolutePath());
        // What the player put aside when turning saving off comes back.
        if (!QFileInfo::exists(storePath_) && QFileInfo::exists(putAside))
            QFile::rename(putAside, storePath_);
        store_ = OpenStore();
        LoadResult loaded = store_->Load();
        if (!loaded.problem.isEmpty())
            TellStoreProblem(loaded.problem);
        // The game on the board and the difficulty chosen now replace what
        // the file held of them; its best times stay.
        StoreData data = std::move(loaded.data);
        data.difficulty = difficulty_;
        data.game = GameInProgress() && game_.LastPuzzle > 0 ? std::optional(CurrentGame()) : std::nullopt;
        if (!WriteStore(data)) {
            store_.reset();
            TellStoreProblem(QStringLiteral("Das Speichern ließ sich nicht einschalten: „%1“ kann nicht "
                                            "angelegt werden.")
                                 .arg(QDir::toNativeSeparators(storePath_)));
        }
    } else {
        switch (AskAboutSavedFile()) {
        case SavedFileChoice::Cancel:
            break;
        case SavedFileChoice::Delete:
            if (QFile::remove(storePath_) || !QFileInfo::exists(storePath_)) {
                store_.reset();
                saved_ = {};
            } else {
                TellStoreProblem(QStringLiteral("Die gespeicherten Daten konnten nicht gelöscht werden."));
            }
            break;
        case SavedFileChoice::PutAside:
            // Replaces what an earlier "off" put aside and nobody took up.
            QFile::remove(putAside);
            if (QFile::rename(storePath_, putAside)) {
                store_.reset();
                saved_ = {};
            } else {
                TellStoreProblem(QStringLiteral("Die gespeicherten Daten konnten nicht beiseitegelegt werden."));
            }
            break;
        }
    }
    UpdateActions();
}

Tftrepix::SavedFileChoice Tftrepix::AskAboutSavedFile()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Trepix"),
                    QStringLiteral("Spielstand und Bestzeiten nicht mehr speichern?"), QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral("Die gespeicherten Daten können gelöscht oder für später aufbewahrt "
                                          "werden; sie kommen zurück, wenn das Speichern wieder eingeschaltet "
                                          "wird."));
    QPushButton* keep = box.addButton(QStringLiteral("Aufbewahren"), QMessageBox::AcceptRole);
    QPushButton* remove = box.addButton(QStringLiteral("Löschen"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.exec();
    if (box.clickedButton() == keep)
        return SavedFileChoice::PutAside;
    if (box.clickedButton() == remove)
        return SavedFileChoice::Delete;
    return SavedFileChoice::Cancel;
}

void Tftrepix::ReportStoreProblem(const QString& line)
{
    // One line, and the game goes on behind it.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Trepix"), line, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Tftrepix::TellStoreProblem(const QString& line)
{
    // Before the window is shown the line waits for it.
    if (shownOnce_)
        ReportStoreProblem(line);
    else
        pendingProblem_ = line;
}

int Tftrepix::GradeOf(int puzzle) const
{
    if (puzzle < 1 || static_cast<std::size_t>(puzzle) >= grades_.size())
        return 0;
    const int grade = grades_[static_cast<std::size_t>(puzzle)];
    return grade >= 1 && grade <= MaxGrade ? grade : 0;
}

bool Tftrepix::GameInProgress() const
{
    // Solved and revealed games stop the clock; a paused one still counts.
    return ClockRunning() || paused_;
}

SavedGame Tftrepix::CurrentGame() const
{
    SavedGame kept;
    kept.puzzle = game_.LastPuzzle;
    kept.variants = game_.LastVariants;
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col) {
            const std::string& notes = game_.board.Notes[col][row];
            kept.notes[static_cast<std::size_t>((row - 1) * 9 + col - 1)] =
                QString::fromLatin1(notes.data(), static_cast<qsizetype>(notes.size()));
        }
    kept.elapsedMilliseconds =
        DaysToMilliseconds(clock_.Elapsed());
    kept.showCorrect = CB1->isChecked();
    kept.showCandidates = CB2->isChecked();
    kept.aids = aidsUsed_;
    return kept;
}

void Tftrepix::NoteAid(const QString& caption)
{
    if (!aidsUsed_.contains(caption))
        aidsUsed_.append(caption);
}

void Tftrepix::KeepGame(bool withTime)
{
    // Nothing before the first game: a kept game waits to be resumed.
    if (!store_ || game_.LastPuzzle < 1)
        return;
    std::optional<SavedGame> game = GameInProgress() ? std::optional(CurrentGame()) : std::nullopt;
    if (!withTime) {
        // Not written when only the time moved on: a click that changes
        // nothing writes nothing. (The solved games change only with a
        // solve, which writes with the time.)
        std::optional<SavedGame> before = saved_.game;
        if (before && game)
            before->elapsedMilliseconds = game->elapsedMilliseconds;
        if (saved_.difficulty == difficulty_ && before == game)
            return;
    }
    StoreData data = saved_;
    data.difficulty = difficulty_;
    data.game = std::move(game);
    // Told once; the game goes on and the next change tries again.
    if (!WriteStore(data) && !writeFailureTold_) {
        writeFailureTold_ = true;
        TellStoreProblem(QStringLiteral("Spielstand und Bestzeiten konnten nicht gespeichert werden."));
    }
}

bool Tftrepix::WriteStore(const StoreData& data)
{
    if (!store_->Save(data))
        return false;
    saved_ = store_->Written();
    return true;
}

bool Tftrepix::ResumeKeptGame()
{
    if (!store_ || !saved_.game)
        return false;
    const SavedGame kept = *saved_.game;
    if (!game_.SetUpPuzzle(kept.puzzle, kept.variants))
        return false;
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col) {
            const QByteArray notes = kept.notes[static_cast<std::size_t>((row - 1) * 9 + col - 1)].toLatin1();
            // Fixed cells keep their mark, and no open cell is locked by one.
            const std::string_view text(notes.constData(), static_cast<std::size_t>(notes.size()));
            if (game_.board.IsOpen(col, row) && text != FixedNotes)
                game_.board.StoreNotes(col, row, text);
        }
    // A finished board is no game to go on with.
    if (game_.board.IsSolved())
        return false;
    CB1->setChecked(kept.showCorrect);
    CB2->setChecked(kept.showCandidates);
    aidsUsed_ = kept.aids;
    history_.Clear();
    ShowGrade();
    clock_.StartFrom(MillisecondsToDays(kept.elapsedMilliseconds));
    if (!Timer1->isActive())
        Timer1->start();
    Timer1Timer();
    pb1->setCursor({1, 1});
    pb1Paint();
    return true;
}

void Tftrepix::ShowBestTimes()
{
    if (!store_)
        return;
    BestTimesDialog dialog(saved_.solved, this);
    dialog.exec();
}

}  // namespace trepix
