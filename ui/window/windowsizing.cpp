/*
 * Turns sizes into one scale, set by the tighter of width and height, and places rectangles by
 * centring them.
 */
#include "window/windowsizing.h"

#include "panel/scaledlayout.h"

#include <algorithm>

namespace trepix {

qreal ScaleToFit(const QSize& clientSize)
{
    return std::min(qreal(clientSize.width()) / ClassicWidth, qreal(clientSize.height()) / ClassicHeight);
}

QSize FittingClientSize(const QSize& availableArea, const QSize& frame)
{
    // A 1024x600 area less a 16x48 frame leaves 1008x552; height decides, 552/661 = 0.835, giving
    // 738x552.
    const qreal scale = std::clamp(ScaleToFit(availableArea - frame), SmallestWindowScale, qreal(1.0));
    return QSize(qRound(ClassicWidth * scale), qRound(ClassicHeight * scale));
}

QRect GameRect(const QRect& area, qreal scale)
{
    QRect content(QPoint(0, 0), ScaledLayout::scaled(QRect(0, 0, ClassicWidth, ClassicHeight), scale).size());
    content.moveCenter(area.center());
    // Content taller than the area would centre with its top cut off; this makes it overflow below
    // instead.
    content.moveTop(std::max(area.top(), content.top()));
    return content;
}

QPoint CentredPlace(const QSize& size, const QRect& free, bool scaledDown)
{
    QRect place(QPoint(0, 0), scaledDown ? size + FrameAllowance : size);
    place.moveCenter(free.center());
    return place.topLeft();
}

}  // namespace trepix
