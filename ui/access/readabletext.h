// A rich text view that a screen reader reads line by line: the arrow keys
// move a text cursor through it, and screen readers get its text as shown,
// line for line, with the marks Qt keeps around tables and paragraphs
// given as line ends.
#pragma once

#include <QAccessible>

class QTextBrowser;

namespace trepix {

void MakeReadable(QTextBrowser* view);
// The factory for views made readable (access/accessiblefactories.h
// installs it).
QAccessibleInterface* ReadableTextAccessibleFactory(const QString& className, QObject* object);

}  // namespace trepix
