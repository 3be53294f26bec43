// Where everything on the board lies, in the pixels of the board's view: the
// cells, the candidates inside them, the navy frame, and the place of the
// entry box beside a cell. Every drawing position, hit test and box placement
// derives from this one value.
#pragma once

#include "cells.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace trepix {

class BoardGeometry {
public:
    // The side of a cell and the inset and pitch of the candidates at scale 1.
    static constexpr int BaseCellSize = 68;
    static constexpr int BaseCandidateInset = 5;
    static constexpr int BaseCandidateSlot = 16;
    static constexpr int BaseFrameWidth = 3;

    // The board in a view of the given size: centred across, five pixels
    // (at scale 1) above the centre. Scale 1 is the classic board.
    explicit BoardGeometry(const QSize& view, qreal scale = 1.0);

    // The same board with its top-left corner moved to origin, for a board
    // found on a screenshot rather than laid out in a view.
    BoardGeometry movedTo(const QPoint& origin) const;

    qreal scale() const { return scale_; }
    int cellSize() const { return cellSize_; }
    int boardSide() const { return BoardSide * cellSize_; }
    // The board's top-left corner: the left and top edge of cell [1, 1].
    QPoint origin() const { return origin_; }
    int BoardLeft() const { return origin_.x(); }
    int BoardTop() const { return origin_.y(); }

    // The cell under a point. Off the board the column or row is 0 or less
    // (left, above) or 10 or more (right, below).
    Cell CellAt(const QPoint& at) const;
    Cell CellAt(int x, int y) const { return CellAt(QPoint(x, y)); }

    // Cell [col, row] as one step of the board's pitch: its left and top
    // edges, cellSize() square.
    QRect cellRect(int col, int row) const;
    // The square a cell is drawn as: one pixel more each way, so that
    // neighbouring cells share their one-pixel outline.
    QRect cellOutline(int col, int row) const;
    // The cell inside its outline.
    QRect cellInterior(int col, int row) const;
    // The top-left corner of candidate n (1..9): 1 2 3 on the first line,
    // 4 5 6 on the second, 7 8 9 on the third.
    QPoint candidateOrigin(int col, int row, int n) const;
    QRect candidateSlot(int col, int row, int n) const;
    // The navy frame's outer edge; the frame is frameWidth() pixels wide
    // and its inner pixel covers the board's outermost outline.
    QRect frameRect() const;
    int frameWidth() const;

    // Where the entry box of the given size goes for a cell whose rectangle
    // (cellRect, in the coordinates of the box's parent) is cell: at scale 1,
    // 21 pixels left of the cell and, for a box 41 high, 55 pixels below its
    // top, so that it covers the lower strip of the cell. Where that would
    // cross the right or bottom edge of the parent's area, the box moves back
    // inside by the overshoot.
    QPoint entryBoxPlace(const QRect& cell, const QSize& box, const QSize& area) const;

private:
    int scaled(int pixels) const;

    qreal scale_;
    int cellSize_;
    QPoint origin_;
};

}  // namespace trepix
