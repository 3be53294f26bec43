#include "boardview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace trepix {

BoardView::BoardView(const Board& board, QWidget* parent) : QWidget(parent), board_(board)
{
    // Every paint covers the whole view.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

BoardGeometry BoardView::boardGeometry() const
{
    return BoardGeometry(size(), scale_);
}

QImage BoardView::render(const QSize& size, qreal devicePixelRatio) const
{
    return renderer_.render(board_, display_, BoardGeometry(size, scale_), size, devicePixelRatio,
                            logicalDpiY());
}

void BoardView::paintEvent(QPaintEvent*)
{
    // Composed off screen and copied in one step, so repaints do not flicker.
    QPainter painter(this);
    painter.drawImage(0, 0, render(size(), devicePixelRatioF()));
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->modifiers(),
                 QPoint(qFloor(event->position().x()), qFloor(event->position().y())));
}

}  // namespace trepix
