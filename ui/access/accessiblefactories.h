// Where the game's own accessible interfaces are made known to Qt: the
// window and its panels, the board's table, the clock, the window's hidden
// note, the notifications, the entry field and the readable help. Every
// widget that has one calls this as it is made; it installs all of them the
// first time and does nothing after.
#pragma once

namespace trepix {

void InstallAccessibleFactories();

}  // namespace trepix
