// The board on screen: a widget that paints a board state through the
// renderer and reports mouse presses. It only reads the board.
//
// It also carries the keyboard cursor: the arrow keys move it over the 81
// cells and stop at the edges; Enter, Space or a digit ask for the entry
// box on the cursor's cell. The cursor is drawn only once the keyboard has
// been used on the board and only while the board has the focus; a mouse
// press hides it again, so a player who uses the mouse sees the board as
// ever, and moves it to the cell pressed.
#pragma once

#include "board.h"
#include "board/boardgeometry.h"
#include "board/boardrenderer.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

#include <optional>
#include <string>
#include <vector>

namespace trepix {

class BoardView final : public QWidget {
    Q_OBJECT

public:
    // The view shows board, which must outlive it.
    BoardView(const Board& board, QWidget* parent = nullptr);

    const Board& board() const { return board_; }

    // Draws the board now and tells a listening screen reader which cells
    // changed what they say.
    void showChanges();

    // The options the player has chosen; the cursor is the view's own.
    const BoardDisplay& display() const { return display_; }
    // Takes effect at the next paint.
    void setDisplay(const BoardDisplay& display);
    // What is drawn: the options, with the cursor when it shows and the
    // tip's marks unless the game is paused.
    BoardDisplay shownDisplay() const;

    // The level of a tip whose marks the board shows, and what kind of tip
    // it is; nothing for none. Takes effect at the next paint; its cells say
    // so to screen readers.
    void setTip(std::optional<TipLevel> tip, TipKind kind = TipKind::Step);
    const std::optional<TipLevel>& tip() const { return tip_; }

    Cell cursor() const { return cursor_; }
    // Moves the cursor to a cell of the board (clamped to 1..9).
    void setCursor(const Cell& at);
    // Whether the cursor is drawn now.
    bool cursorShown() const;
    // Hides the cursor until the keyboard is next used on the board.
    void hideCursor();
    // A board that shows its cursor always, for the mouse as for the
    // keyboard, focused or not: the editor's.
    void setCursorAlwaysShown(bool on)
    {
        cursorAlwaysShown_ = on;
        update();
    }

    // The field that edits the cursor's cell: to screen readers it lies in
    // that cell, so that going from the cell to the field and back leaves
    // and enters nothing, and only the field or the cell is said.
    void setCellEditor(QWidget* editor) { cellEditor_ = editor; }
    QWidget* cellEditor() const { return cellEditor_; }

    // Marks a cell an aid has just filled: a green ring that fades out over
    // FillMarkMilliseconds, driven by fillFade (a test may set its time).
    // The mark goes at once when the cell changes again or another game
    // comes, and it does not show while the game is paused.
    static constexpr int FillMarkMilliseconds = 2000;
    void markFilled(const Cell& at);
    QVariantAnimation* fillFade() const { return fillFade_; }

    // Covers the board while the game is paused; the keys of the board do
    // nothing then, and screen readers are told.
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    // The board's scale: 1 is the classic board, 68 pixels a cell.
    qreal scale() const { return scale_; }
    // Takes effect at the next paint.
    void setScale(qreal scale) { scale_ = scale; }

    // The board laid out in the view as it is now.
    BoardGeometry boardGeometry() const;

    // The view's picture for a size in logical pixels on a screen with the
    // given pixel ratio.
    QImage render(const QSize& size, qreal devicePixelRatio) const;

signals:
    // A mouse button went down at a point of the view. Any button counts; a
    // double click counts as a second press (QWidget's default).
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& at);
    // Enter or Space (text empty) or a digit (text that digit) on the
    // cursor's cell.
    void cellActivated(const Cell& at, const QString& text);
    void cursorMoved(const Cell& at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void announceCursor();

    const Board& board_;
    BoardDisplay display_;
    qreal scale_ = 1.0;
    Cell cursor_{1, 1};
    QPointer<QWidget> cellEditor_;
    bool keyboardUsed_ = false;
    bool cursorAlwaysShown_ = false;
    bool paused_ = false;
    std::optional<TipLevel> tip_;
    TipKind tipKind_ = TipKind::Step;
    // The filled cell with the notes it was filled with.
    std::optional<Cell> filled_;
    std::string filledNotes_;
    QVariantAnimation* fillFade_ = nullptr;
    // What each cell last said to a screen reader, row by row.
    std::vector<QString> spoken_;
    BoardRenderer renderer_;
};

}  // namespace trepix
