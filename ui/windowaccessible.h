// The window as screen readers expect a desktop application's: the game's
// window a real top-level window (with its active state), and the plain
// panels inside it unnamed panes, which a screen reader passes over instead
// of taking one for a window of its own.
#pragma once

namespace trepix {

// Makes QAccessible build these for every window and panel; safe to call
// more than once.
void InstallWindowAccessibility();

}  // namespace trepix
