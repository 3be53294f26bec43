// The game's windows in the game's own colours: the drop-down menus, the
// context menus, the dialogs and message boxes of the game's window come up
// in the classic light palette, as the window and its menu bar do, whatever
// colour scheme the desktop hands Qt. A window of its own takes nothing from
// its parent's palette, so each is given it as it is first polished.
#pragma once

#include <QPalette>

class QWidget;

namespace trepix {

// The classic palette for a window of its own, with greyed-out text dark
// enough to stay readable on it (at least 4.5:1).
QPalette ClassicWindowPalette();

// From now on every window that belongs to window (whose parent chain leads
// to it) is drawn in ClassicWindowPalette; the ones it already has too.
void KeepClassicLook(QWidget* window);

}  // namespace trepix
