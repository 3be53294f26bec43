// The entry box's field for screen readers, with all of its text. Qt's own
// interface for a line edit tells its text attributes as empty runs, from
// which Orca reads a field's line without its last character: "12345678"
// for all nine candidates. Here the text is one run with no attributes.
#pragma once

#include <QAccessible>

class QLineEdit;

namespace trepix {

// Gives field this interface; call before anything of it reaches a screen
// reader (they keep the first interface they get).
void MakeReadableField(QLineEdit* field);
// The factory for fields given it (access/accessiblefactories.h installs it).
QAccessibleInterface* EntryFieldAccessibleFactory(const QString& className, QObject* object);

}  // namespace trepix
