// How big the window is and where it goes. The game is laid out for a
// classic client area and drawn at one scale as a whole: the largest at
// which it fits, never larger than classic on a screen too small for it and
// never below half.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace trepix {

inline constexpr int ClassicWidth = 884;
inline constexpr int ClassicHeight = 661;
inline constexpr qreal SmallestWindowScale = 0.5;
// What a window manager adds around the client area, where the window has
// not been shown yet to tell: borders and a title bar.
inline constexpr QSize FrameAllowance(16, 48);

// The largest factor at which the classic area fits clientSize.
qreal ScaleToFit(const QSize& clientSize);
// The game's area that fits an available area together with what the frame
// (and a menu bar) add to it: classic where it fits, else the same shape
// scaled down, never below SmallestWindowScale.
QSize FittingClientSize(const QSize& availableArea, const QSize& frame);
// The game drawn at scale inside area: centred, its top never above the
// area's.
QRect GameRect(const QRect& area, qreal scale);
// Where a window of size goes to stand in the middle of free. A window
// scaled down to fit has no room to spare: it is centred with its frame, so
// that the title bar stays on screen too (a window's position is that of its
// frame).
QPoint CentredPlace(const QSize& size, const QRect& free, bool scaledDown);

}  // namespace trepix
