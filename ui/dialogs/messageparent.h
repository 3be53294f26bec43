// Which window a message of the game stands over. A modal dialog (the print
// preview, Qt's print dialog, the editor, the code dialog) blocks every
// other window of the program while it is open: a message over the game's
// window would show in front but take no key until clicked. A message
// therefore goes over the window the player is at when it appears.
#pragma once

class QMessageBox;
class QWidget;

namespace trepix {

// The modal dialog on top when one is open, else the active window, else
// fallback's window (the game's window).
QWidget* MessageParent(QWidget* fallback);

// Shows box over its parent, window-modal, and gives it the keyboard:
// Return, Escape and Space answer it at once. Returns at once.
void OpenMessage(QMessageBox& box);

}  // namespace trepix
