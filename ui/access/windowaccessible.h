// The window as screen readers expect a desktop application's: the game's
// window a real top-level window (with its active state), and the plain
// panels inside it unnamed panes, which a screen reader passes over instead
// of taking one for a window of its own.
#pragma once

#include <QAccessible>

namespace trepix {

// The factory for the window and its panels (access/accessiblefactories.h
// installs it).
QAccessibleInterface* WindowAccessibleFactory(const QString& className, QObject* object);

}  // namespace trepix
