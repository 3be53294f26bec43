// The game's one window: the side panel with clock, rules and aid controls,
// the board, and the small entry box that writes into a cell.
#pragma once

#include "game.h"
#include "gameclock.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMessageBox;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace trepix {

class PaintBox;

struct CellPos {
    int col = 0;
    int row = 0;
};

// The rules shown beside the board, one string per line.
extern const char* const RulesLines[21];

// Where the entry box goes for a cell whose rectangle (in the coordinates of
// the box's parent) is cell: 21 pixels left of the cell and 55 pixels below
// its top for a box 41 high, so that it covers the lower strip of the cell.
// Where that would cross the right or bottom edge of area, the box moves back
// inside by the overshoot.
QPoint EntryBoxPlace(const QRect& cell, const QSize& box, const QSize& area);

class Tftrepix : public QWidget {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 884;
    static constexpr int ClientHeight = 661;
    static constexpr int SidePanelWidth = 201;
    static constexpr int CellSize = 68;
    static constexpr int BoardSide = 9 * CellSize;
    static constexpr int ClockInterval = 200;  // milliseconds between clock ticks

    // The window plays puzzles from list, draws from random and reads its
    // clock from time; all three must outlive it.
    Tftrepix(const PuzzleList& list, RandomSource& random, TimeSource& time,
             QWidget* parent = nullptr);
    ~Tftrepix() override;

    Game& game() { return game_; }
    const Game& game() const { return game_; }

    // Board geometry in paint-box pixels.
    int BoardLeft() const;
    int BoardTop() const;
    // The cell under a paint-box point; off the board the column or row is
    // 0 or less (left, above) or 10 or more (right, below).
    CellPos CellAt(int x, int y) const;

    // The clock. It runs exactly while Timer1 is active.
    double StartTime() const { return startTime_; }
    void StartClock();
    void StopClock();
    bool ClockRunning() const;
    // Moves the start back by days, running or not; the label shows it at
    // the next tick.
    void ApplyPenalty(double days);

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
    void Timer1Timer();

    // The whole board as it is now, composed for a paint box of the given
    // size in logical pixels on a screen with the given pixel ratio.
    QImage RenderBoard(const QSize& size, qreal devicePixelRatio) const;

    // The congratulation shown when a game is solved while the clock runs.
    static std::unique_ptr<QMessageBox> MakeCongratulationBox(QWidget* parent);

protected:
    // Shows the congratulation and waits until the player dismisses it.
    virtual void Congratulate();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildEntryBox();
    void SetTabOrder();
    void CompletionTest();
    void HideEntryBox();
    bool EntryBoxShown() const;
    struct BoardFonts;
    const BoardFonts& Fonts(QPaintDevice* device) const;
    void DrawBoard(QPainter& painter, const QSize& size) const;
    void DrawCell(QPainter& painter, const BoardFonts& fonts, int col, int row, int left, int top,
                  bool showCorrect) const;

    Game game_;
    mutable std::unique_ptr<BoardFonts> boardFonts_;
    TimeSource& time_;
    double startTime_ = 0.0;
    int selCol_ = 0;
    int selRow_ = 0;
    bool activatedOnce_ = false;
    bool shownOnce_ = false;

    QFrame* P9 = nullptr;
    QFrame* P3 = nullptr;
    QFrame* P10 = nullptr;
    PaintBox* pb1 = nullptr;
    QLabel* L7 = nullptr;
    QPlainTextEdit* M1 = nullptr;
    QPushButton* D2 = nullptr;
    QPushButton* D5 = nullptr;
    QPushButton* D1 = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;
    QPushButton* D6 = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* D4 = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* bernehmen1 = nullptr;
};

}  // namespace trepix
