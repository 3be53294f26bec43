// What reading a puzzle from a picture gives: the puzzle as printed (its
// black layout, clues and givens, no solution) with the cells read in
// doubt, or one German line saying why there is none. Plain C++: the
// window, the flow and the picture module share it.
#pragma once

#include "puzzle.h"

#include <optional>
#include <string>
#include <vector>

namespace trepix {

struct PictureReading {
    std::optional<Puzzle> puzzle;
    // The cells (indices 0..80, row by row) whose colour or digit was read
    // in doubt, ascending.
    std::vector<int> doubtful;
    // One German line (UTF-8) when no puzzle was read; empty otherwise.
    std::string problem;
};

// The lines a reading may end in.
namespace picturelines {
inline constexpr char TooLarge[] = "Die Datei ist größer als 100 MB.";
inline constexpr char Damaged[] = "Die Bilddatei ist beschädigt oder unvollständig.";
inline constexpr char NotPicture[] = "Die Datei ist kein Bild im Format PNG, JPEG oder PDF.";
inline constexpr char NoGrid[] = "Im Bild ist kein Rätselgitter zu finden.";
inline constexpr char NotNine[] = "Das Gitter im Bild hat nicht 9 × 9 Felder.";
inline constexpr char NoPdf[] = "Die erste Seite des PDF lässt sich nicht lesen.";
}  // namespace picturelines

}  // namespace trepix
