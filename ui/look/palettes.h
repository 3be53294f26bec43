// The game's own colours, whatever colour scheme the desktop hands Qt: the
// classic light look of white panels, black text and light button faces for
// the form, and the same for the drop-down menus, the context menus, the
// dialogs and message boxes of the game's window. A window of its own takes
// nothing from its parent's palette, so each is given it as it is first
// polished.
#pragma once

#include <QPalette>

class QWidget;

namespace trepix {

// Every role of every colour group set, so that nothing of the desktop's
// scheme shows through a widget that carries it.
QPalette ClassicPalette();

// The form's palette: the classic one, with the form itself and the space
// around a scaled game in the button face.
QPalette FormPalette();

// The classic palette for a window of its own, with greyed-out text dark
// enough to stay readable on it (at least 4.5:1).
QPalette ClassicWindowPalette();

// From now on every window that belongs to window (whose parent chain leads
// to it) is drawn in ClassicWindowPalette; the ones it already has too.
void KeepClassicLook(QWidget* window);

}  // namespace trepix
