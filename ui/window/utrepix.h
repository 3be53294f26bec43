// The game's one window: it builds the side panel with clock, rules and aid
// controls, the board view, the entry box and the menus, and forwards each
// event to the game controller, then shows what changed. The controller
// plays and saves; drawing, geometry and the entry box's own behaviour live
// in their own classes. The handlers here keep the order of the game's
// actions.
#pragma once

#include "board/boardgeometry.h"
#include "dialogs/savingdialogs.h"
#include "gamecontroller.h"
#include "grades.h"
#include "panel/classiccontrols.h"
#include "panel/scaledlayout.h"
#include "panel/sidepanel.h"
#include "print/printdialog.h"
#include "window/gamemenus.h"
#include "window/windowsizing.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace trepix {

class BoardView;
class EntryBox;
class RulesText;

class Tftrepix : public QWidget {
    Q_OBJECT

public:
    static constexpr int ClientWidth = ClassicWidth;
    static constexpr int ClientHeight = ClassicHeight;
    static constexpr int SidePanelWidth = SidePanel::Width;
    static constexpr int ClockInterval = 200;  // milliseconds between clock ticks
    // The window never gets smaller than this share of its classic size.
    static constexpr qreal SmallestScale = SmallestWindowScale;

    // The window plays puzzles from list, draws from random and reads its
    // clock from time; all three must outlive it.
    Tftrepix(const PuzzleList& list, RandomSource& random, TimeSource& time,
             QWidget* parent = nullptr);
    ~Tftrepix() override;

    Game& game() { return controller_.game(); }
    const Game& game() const { return controller_.game(); }
    const GameSession& session() const { return controller_.session(); }
    const GameMenus& menus() const { return menus_; }

    // The board as laid out in the board view now.
    BoardGeometry boardGeometry() const;

    // How much larger or smaller than its classic size the window's content
    // is drawn: the largest factor at which all of it fits the window.
    qreal scale() const { return scale_; }
    static qreal ScaleFor(const QSize& clientSize) { return ScaleToFit(clientSize); }
    // The client size that fits the available area of the window's screen
    // together with the window's frame: the classic size where it fits,
    // else the same shape scaled down (never below SmallestScale).
    QSize FittingSize() const;
    // The game's area (below the menu bar) that fits an available area
    // together with what the frame and the menu bar add to the window.
    static QSize FittingSize(const QSize& availableArea, const QSize& frame)
    {
        return FittingClientSize(availableArea, frame);
    }
    // The client size at which the game is drawn at scale: the game's area
    // and the menu bar above it.
    QSize SizeFor(qreal scale) const;
    // The part of the window below the menu bar, where the game lies.
    QRect GameArea() const;

    // Takes back the last change to the board, or makes it again. Time
    // penalties stay.
    void Undo();
    void Redo();
    const History& history() const { return session().history(); }

    // The collection's grades, indexed by puzzle number (0 unknown). Without
    // them only "Alle" can be chosen.
    void SetPuzzleGrades(std::vector<int> gradeOfPuzzle);
    // The difficulty new games are drawn from: AllGrades (the classic draw)
    // or a grade. It takes effect with the next game.
    int Difficulty() const { return session().Difficulty(); }
    void SetDifficulty(int grade);
    // Where new games come from: the collection or the generator.
    void SetSource(PuzzleSource source);
    // "Rätsel-Code kopieren" and "Rätsel-Code eingeben…".
    void CopyCode();
    void EnterCode();
    // "Rätsel des Tages": today's puzzle, shown as soon as it is made.
    void PlayDayPuzzle();
    // "Rätsel eingeben…": the editor for a puzzle from paper; its "Spielen"
    // starts the puzzle, "Verwerfen" leaves the game as it was. The clock
    // rests while the editor is open.
    void EnterPuzzle();
    // "Rätselschule…": the lessons, from the school's lines (they outlive
    // the window; without them the school has no lesson). The clock rests
    // while the school is open; its "Ganzes Rätsel" starts a whole puzzle
    // of the lesson as a new game.
    void SetSchoolLines(std::span<const std::string_view> lines) { controller_.SetSchoolLines(lines); }
    void OpenSchool();
    School& school() { return controller_.school(); }
    // "Rätsel als Text kopieren": the puzzle on the board (its black cells,
    // clues and givens, nothing the player wrote) as text.
    void CopyPuzzleText();
    static QString GradeName(int grade) { return QString::fromUtf8(trepix::GradeName(grade)); }

    // Saving. The window keeps the best times, the difficulty and the game
    // in progress in one file, and only while the player wants it: saving is
    // on exactly while that file exists. Off, the window reads and writes no
    // file at all. SetStoreFile names the file (after SetPuzzleGrades, before
    // the window is first shown) and, when it exists, loads it: the first
    // game is then the kept one, if any. now names the day of a solve and a
    // damaged file kept aside; the system clock when empty.
    //
    // With readRunner, only a kept game in a file of its own is read at once
    // and shown first; the rest (the solved games and the choices) is read by
    // a job that readRunner runs off the window's thread, begun once the
    // kept game is on screen (at once without one), and taken over when
    // it is done or as soon as anything needs it ("Bestzeiten…", a solve, a
    // save, a new game, a choice), waiting for the job where need be. Without
    // a kept game the first game waits for it.
    void SetStoreFile(const QString& path, std::function<QDateTime()> now = {}, ReadRunner readRunner = {});
    // The file under the user's data folder.
    static QString DefaultStoreFile();
    bool Saving() const { return controller_.Saving(); }
    // Turns saving on (creating the file) or off (asking first whether to
    // delete the file or to put it aside for later).
    void SetSaving(bool on);
    // What is saved now: empty while saving is off. Read first if it is
    // still being read.
    const StoreData& SavedData();
    // The aids the game on the board has used, by their captions.
    QStringList AidsUsed() const { return Captions(session().AidsUsed()); }
    void ShowBestTimes();
    // "Statistik…": every game recorded (this run's only while saving is
    // off), with "Als CSV speichern…".
    void ShowStatistics();
    void SaveCsv(QWidget* parent);
    // "Drucken…": asks what to print, then shows the print preview or
    // writes a PDF.
    void Print();

    // Pause: the clock stops, the board is covered, the aids rest.
    bool Paused() const { return session().Paused(); }
    void Pause();
    void Resume();

    // The clock. It runs exactly while Timer1 is active.
    double StartTime() const { return session().clock().StartTime(); }
    void StopClock();
    bool ClockRunning() const { return session().ClockRunning(); }
    // Moves the start back by days, running or not; the label shows it at
    // the next tick.
    void ApplyPenalty(double days) { controller_.ApplyPenalty(days); }

    // The cell the entry box edits.
    int SelCol() const { return selCol_; }
    int SelRow() const { return selRow_; }

    // Event handlers.
    void FormCreate();
    void FormActivate();
    // The window is about to close (close button, system menu, Alt+F4).
    void FormClose(QCloseEvent* event);
    void D2Click();
    // Draws the board at once, then runs the completion test.
    void pb1Paint();
    void pb1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void D4Click();
    // Stores text into the selected cell; returns whether the board changed.
    bool CommitEntry(const QString& text);
    void D1Click();
    void D5Click();
    void D6Click();
    void CB1Click();
    // "Tipp": the first level of the next step (or of the player's first
    // mistake) on the board, its cells marked and its sentence shown until
    // the board next changes; again while it is on show, the next level;
    // after the last, it is only announced again, for nothing.
    void TipClick();
    // "Tipp anwenden": with the last level of a step on show, makes it.
    void ApplyTipClick();
    // "Zurück zum letzten fehlerfreien Stand", and what came of it.
    void BackToErrorFreeClick();
    void Timer1Timer();

protected:
    // Shows the congratulation and waits until the player dismisses it.
    virtual void Congratulate();
    // What to do with the saved file when saving is turned off.
    using SavedFileChoice = trepix::SavedFileChoice;
    virtual SavedFileChoice AskAboutSavedFile() { return trepix::AskAboutSavedFile(this); }
    // Tells the player in one line that the saved data was damaged or could
    // not be written.
    virtual void ReportStoreProblem(const QString& line) { ShowStoreProblem(this, line); }

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override { FormClose(event); }

private:
    void BuildControls();
    void SetTabOrder();
    void DisplayOptionsToggled();
    void CompletionTest();
    void ApplyScale(qreal scale);
    void BuildMenus();
    void UpdateActions();
    // Shows what a command of the session changed, beyond the board.
    void Show(SessionChanges changes);
    // After a command: shows it, repaints and keeps the game.
    void Played(SessionChanges changes);
    // After undo or redo: that, and says what it changed.
    void TookBack(const QString& caption, const CommandResult& did);
    // Puts the session's tip on the board and beside it, or takes it away.
    void ShowTip();
    void SyncTimer();
    void ShowGrade();
    void PlaceEntryBox();
    // Shows the kept game, set up again.
    void ShowResumed();
    // Shows a new game on the board, its cursor at the top left.
    void ShowStarted(SessionChanges changes);
    // Shows the difficulty and the source as the controller holds them.
    void ShowChoices();
    void KeepGame();
    // Opens the entry box on a cell, if it is open, with the cell's notes
    // selected, or with typed as its text.
    void OpenEntryBox(const Cell& at, const QString& typed);

    // The game's flow. A child of the window's (findChild reaches its
    // parts), gone before the window's own children.
    GameController controller_;
    // The game solved last, for the congratulation.
    std::optional<SolveRecord> lastSolve_;
    // What "Drucken…" offers first: the last choice of this run.
    PrintChoice printChoice_;
    int selCol_ = 0;
    int selRow_ = 0;
    bool shownOnce_ = false;
    // The tip on show was asked for once more after its last level.
    bool tipRepeated_ = false;
    // What "Zurück zum letzten fehlerfreien Stand" came to, shown over the
    // rules until the board or the tip next changes.
    QString backNote_;
    qreal scale_ = 1.0;
    ScaledLayout layout_;

    QFrame* P9 = nullptr;
    QFrame* P3 = nullptr;
    SidePanel* P10 = nullptr;
    BoardView* pb1 = nullptr;
    QLabel* L7 = nullptr;
    RulesText* M1 = nullptr;
    QPushButton* D2 = nullptr;
    QPushButton* D5 = nullptr;
    QPushButton* D1 = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;
    QPushButton* D6 = nullptr;
    EntryBox* Panel1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* D4 = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* bernehmen1 = nullptr;

    GameMenus menus_;
};

}  // namespace trepix
