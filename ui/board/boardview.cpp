#include "board/boardview.h"

#include "access/accessiblefactories.h"
#include "access/announcer.h"
#include "access/boardaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <utility>

namespace trepix {

BoardView::BoardView(const Board& board, QWidget* parent) : QWidget(parent), board_(board)
{
    // Every paint covers the whole view.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab; a click leaves the focus where it is, as the board
    // always did.
    setFocusPolicy(Qt::TabFocus);
    InstallAccessibleFactories();
    // Full for a moment, then fading ever faster.
    fillFade_ = new QVariantAnimation(this);
    fillFade_->setStartValue(1.0);
    fillFade_->setEndValue(0.0);
    fillFade_->setDuration(FillMarkMilliseconds);
    fillFade_->setEasingCurve(QEasingCurve::InQuad);
    connect(fillFade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(fillFade_, &QVariantAnimation::finished, this, [this] {
        filled_.reset();
        update();
    });
}

void BoardView::markFilled(const Cell& at)
{
    filled_ = at;
    filledNotes_ = board_.Notes[at.col][at.row];
    fillFade_->stop();
    fillFade_->start();
    update();
}

void BoardView::showChanges()
{
    repaint();
    // Costs nothing while no assistive technology listens.
    if (!QAccessible::isActive())
        return;
    spoken_.resize(BoardCells);
    for (const Cell cell : AllCells) {
        QString& said = spoken_[static_cast<std::size_t>(cell.Index())];
        QString now = CellDescription(board_, shownDisplay(), cell.col, cell.row);
        if (now == said)
            continue;
        said = std::move(now);
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(cell.Index());
        QAccessible::updateAccessibility(&event);
    }
}

void BoardView::announceCursor()
{
    if (!QAccessible::isActive() || !hasFocus())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(cursor_.Index());
    QAccessible::updateAccessibility(&event);
}

void BoardView::setDisplay(const BoardDisplay& display)
{
    display_ = display;
    display_.cursor.reset();
    display_.tip = nullptr;
    display_.filled.reset();
}

void BoardView::setTip(std::optional<TipLevel> tip, TipKind kind)
{
    tip_ = std::move(tip);
    tipKind_ = kind;
    update();
}

BoardDisplay BoardView::shownDisplay() const
{
    BoardDisplay shown = display_;
    shown.paused = paused_;
    if (cursorShown() && !paused_)
        shown.cursor = cursor_;
    if (tip_ && !paused_) {
        shown.tip = &*tip_;
        shown.tipKind = tipKind_;
    }
    if (filled_ && !paused_ && board_.Notes[filled_->col][filled_->row] == filledNotes_) {
        shown.filled = filled_;
        shown.filledStrength = fillFade_->currentValue().toReal();
    }
    return shown;
}

void BoardView::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        // Said whatever has the focus; back on the board, with the cursor's cell.
        QString line = paused ? QStringLiteral("Pause, weiter mit P") : QStringLiteral("Weiter");
        if (!paused && hasFocus())
            line += QStringLiteral(", ") + CellDescription(board_, shownDisplay(), cursor_.col, cursor_.row);
        Announce(this, line);
    }
}

void BoardView::setCursor(const Cell& at)
{
    const Cell clamped{std::clamp(at.col, 1, BoardSide), std::clamp(at.row, 1, BoardSide)};
    if (clamped == cursor_)
        return;
    cursor_ = clamped;
    update();
    announceCursor();
    emit cursorMoved(cursor_);
}

bool BoardView::cursorShown() const
{
    return cursorAlwaysShown_ || (keyboardUsed_ && hasFocus());
}

void BoardView::hideCursor()
{
    if (keyboardUsed_) {
        keyboardUsed_ = false;
        update();
    }
}

BoardGeometry BoardView::boardGeometry() const
{
    return BoardGeometry(size(), scale_);
}

QImage BoardView::render(const QSize& size, qreal devicePixelRatio) const
{
    return renderer_.render(board_, shownDisplay(), BoardGeometry(size, scale_), size, devicePixelRatio,
                            logicalDpiY());
}

void BoardView::paintEvent(QPaintEvent*)
{
    // Drawn straight into the window's backing store, which Qt composes off
    // screen and shows in one step, so repaints do not flicker; an image of
    // the board's own would only be filled and copied once more (a board's
    // size in memory, touched at every repaint). The painter starts as one
    // on a fresh image does, whatever the widget's pen and font.
    QPainter painter(this);
    painter.setPen(QPen());
    painter.setBrush(Qt::NoBrush);
    painter.setFont(QFont());
    painter.fillRect(rect(), Qt::white);
    renderer_.draw(painter, board_, shownDisplay(), boardGeometry(), logicalDpiY());
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    hideCursor();
    const QPoint at(qFloor(event->position().x()), qFloor(event->position().y()));
    // The hidden cursor follows the click, so that the next key acts where
    // the player last pointed, whatever cell that is.
    if (const Cell cell = boardGeometry().CellAt(at.x(), at.y());
        !paused_ && cell.OnBoard())
        setCursor(cell);
    emit pressed(event->button(), event->modifiers(), at);
}

void BoardView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers held =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9';
    std::optional<Cell> to;
    bool activate = false;
    if (held == Qt::NoModifier && !paused_) {
        switch (event->key()) {
        case Qt::Key_Left: to = Cell{cursor_.col - 1, cursor_.row}; break;
        case Qt::Key_Right: to = Cell{cursor_.col + 1, cursor_.row}; break;
        case Qt::Key_Up: to = Cell{cursor_.col, cursor_.row - 1}; break;
        case Qt::Key_Down: to = Cell{cursor_.col, cursor_.row + 1}; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: activate = true; break;
        default: break;
        }
    }
    // Some keyboard layouts give the digits with Shift.
    if (!to && !activate && !paused_ && digit && (held & ~Qt::ShiftModifier) == Qt::NoModifier)
        activate = true;
    if (!to && !activate) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!keyboardUsed_) {
        keyboardUsed_ = true;
        update();
    }
    if (to)
        setCursor(*to);  // at an edge the cursor stays where it is
    else
        emit cellActivated(cursor_, digit ? text : QString());
}

// Only the cursor depends on the focus: without it, gaining or losing the
// focus repaints nothing (QWidget's own handlers would repaint the board).
void BoardView::focusInEvent(QFocusEvent*)
{
    if (keyboardUsed_)
        update();
    // After Qt has announced the board itself as focused: then the cell.
    QMetaObject::invokeMethod(this, &BoardView::announceCursor, Qt::QueuedConnection);
}

void BoardView::focusOutEvent(QFocusEvent*)
{
    if (keyboardUsed_)
        update();
}

}  // namespace trepix
