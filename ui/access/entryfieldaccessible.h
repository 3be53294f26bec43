// The entry box's field for screen readers, with all of its text. Qt's own
// interface for a line edit tells its text attributes as empty runs, from
// which Orca reads a field's line without its last character: "12345678"
// for all nine candidates. Here the text is one run with no attributes.
#pragma once

#include <QAccessible>

class QLineEdit;

namespace trepix {

// Gives field this interface; call before anything of it reaches a screen
// reader (they keep the first interface they get). With within, screen
// readers find the field inside that widget, wherever it lies among the
// widgets; within a board, inside the cursor's cell, which the field edits
// (the board names it as its cell editor): going from the cell to the
// field and back they then leave and enter nothing, and say only the field
// or the cell, not "Spielfeld, Tabelle mit 9 Zeilen …" each time.
void MakeReadableField(QLineEdit* field, QWidget* within = nullptr);
// The factory for fields given it (access/accessiblefactories.h installs it).
QAccessibleInterface* EntryFieldAccessibleFactory(const QString& className, QObject* object);

}  // namespace trepix
