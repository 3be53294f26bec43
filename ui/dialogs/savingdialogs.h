// The two dialogs saving brings: what to do with the saved data when saving
// is turned off, and one line about a problem with it.
#pragma once

#include <QString>

class QWidget;

namespace trepix {

enum class SavedFileChoice { Delete, PutAside, Cancel };

// Both stand over the window the player is at (MessageParent), parent
// when none is active.
// Asks whether to delete the saved data or keep it for later; waits for the
// answer.
SavedFileChoice AskAboutSavedFile(QWidget* parent);
// Shows one line and returns at once: the game goes on behind it.
void ShowStoreProblem(QWidget* parent, const QString& line);

}  // namespace trepix
