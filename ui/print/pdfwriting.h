// Puzzle sheets into a PDF file, written as the saved data is
// (ReplaceFile): into a new file beside it that is renamed onto it once
// whole and on the disk, so that a failure leaves no partial file and the
// chosen file is the only one that ever appears.
#pragma once

#include <QString>

namespace trepix {

class PuzzleSheets;

// Writes every page of sheets into path. Returns an empty text when the
// file is written, else one German line for the player; path is then as it
// was before.
QString WriteSheetsPdf(const PuzzleSheets& sheets, const QString& path);

}  // namespace trepix
