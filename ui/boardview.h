// The board on screen: a widget that paints a board state through the
// renderer and reports mouse presses. It only reads the board.
#pragma once

#include "board.h"
#include "boardgeometry.h"
#include "boardrenderer.h"

#include <QImage>
#include <QWidget>

namespace trepix {

class BoardView final : public QWidget {
    Q_OBJECT

public:
    // The view shows board, which must outlive it.
    BoardView(const Board& board, QWidget* parent = nullptr);

    const BoardDisplay& display() const { return display_; }
    // Takes effect at the next paint.
    void setDisplay(const BoardDisplay& display) { display_ = display; }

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const Board& board_;
    BoardDisplay display_;
    qreal scale_ = 1.0;
    BoardRenderer renderer_;
};

}  // namespace trepix
