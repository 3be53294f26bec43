#include "boardgeometry.h"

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

CellPos BoardGeometry::CellAt(const QPoint& at) const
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
    // Three pixels centred on the line one pixel outside the board.
    return QRect(origin_ - QPoint(2, 2), QSize(boardSide() + 5, boardSide() + 5));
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
