// The clock for screen readers: the "Spielzeit" with the time in words as
// its name, the time as shown as its value.
#pragma once

#include <QAccessible>

namespace trepix {

// The factory for the clock's label (access/accessiblefactories.h installs
// it).
QAccessibleInterface* ClockAccessibleFactory(const QString& className, QObject* object);

}  // namespace trepix
