// The game's own colours: the classic light look of white panels, black
// text and light button faces, whatever colour scheme the desktop hands Qt.
#pragma once

#include <QPalette>

namespace trepix {

// Every role of every colour group set, so that nothing of the desktop's
// scheme shows through a widget that carries it.
QPalette ClassicPalette();

}  // namespace trepix
