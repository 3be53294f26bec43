#include "board/boardgeometry.h"

#include <QtMath>

#include <algorithm>

namespace trepix {

namespace {

// Division rounding toward minus infinity, so that points left of or above
// the board give columns and rows below 1.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

BoardGeometry::BoardGeometry(const QSize& view, qreal scale)
    : scale_(scale), cellSize_(std::max(1, qRound(BaseCellSize * scale)))
{
    origin_ = QPoint((view.width() - boardSide()) / 2, (view.height() - boardSide()) / 2 - scaled(5));
}

BoardGeometry BoardGeometry::movedTo(const QPoint& origin) const
{
    BoardGeometry moved = *this;
    moved.origin_ = origin;
    return moved;
}

int BoardGeometry::scaled(int pixels) const
{
    return qRound(pixels * scale_);
}

Cell BoardGeometry::CellAt(const QPoint& at) const
{
    return {FloorDiv(at.x() - origin_.x(), cellSize_) + 1, FloorDiv(at.y() - origin_.y(), cellSize_) + 1};
}

QRect BoardGeometry::cellRect(int col, int row) const
{
    return QRect(origin_.x() + (col - 1) * cellSize_, origin_.y() + (row - 1) * cellSize_, cellSize_,
                 cellSize_);
}

QRect BoardGeometry::cellOutline(int col, int row) const
{
    return cellRect(col, row).adjusted(0, 0, 1, 1);
}

QRect BoardGeometry::cellInterior(int col, int row) const
{
    return cellOutline(col, row).adjusted(1, 1, -1, -1);
}

QPoint BoardGeometry::candidateOrigin(int col, int row, int n) const
{
    const int slot = scaled(BaseCandidateSlot);
    return cellRect(col, row).topLeft() + QPoint(scaled(BaseCandidateInset) + (n - 1) % 3 * slot,
                                                 scaled(BaseCandidateInset) + (n - 1) / 3 * slot);
}

QRect BoardGeometry::candidateSlot(int col, int row, int n) const
{
    const int slot = scaled(BaseCandidateSlot);
    return QRect(candidateOrigin(col, row, n), QSize(slot, slot));
}

QRect BoardGeometry::frameRect() const
{
    // At scale 1 three pixels centred on the line one pixel outside the
    // board; wider frames grow outwards.
    const int outside = frameWidth() - 1;
    const int side = boardSide() + 1 + 2 * outside;
    return QRect(origin_ - QPoint(outside, outside), QSize(side, side));
}

int BoardGeometry::frameWidth() const
{
    return std::max(1, scaled(BaseFrameWidth));
}

QPoint BoardGeometry::entryBoxPlace(const QRect& cell, const QSize& box, const QSize& area) const
{
    int left = cell.left() - scaled(21);
    int top = cell.top() + 2 * cellSize_ - box.height() - scaled(40);
    // At the right-most column and the bottom row the box would stick out
    // and hide its commit button: keep it wholly inside.
    left = std::min(left, area.width() - box.width());
    top = std::min(top, area.height() - box.height());
    return {left, top};
}

}  // namespace trepix
