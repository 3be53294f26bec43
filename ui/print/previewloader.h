// Finds and opens the printing module when the player first prints.
#pragma once

#include "print/previewbridge.h"

#include <QString>
#include <QStringList>

namespace trepix {

// The folders the module is looked for in: the program's own (as built),
// the private folder of the program's libraries below the prefix it runs
// from, and that folder where it was to be installed.
QStringList PrintModuleFolders();

// The module's entry point, loaded from the first of folders that holds it;
// nothing when none does. Once loaded, the module stays.
ShowPrintPreviewFunction LoadPrintPreview(const QStringList& folders = PrintModuleFolders());

// The module's file name, without folder.
QString PrintModuleFileName();

}  // namespace trepix
