// Puzzle codes as text, as the files keep them and as the player types
// them into "Rätsel-Code eingeben…". A file holds a code exactly as
// PuzzleCode writes it (capitals, no blanks or hyphens).
#pragma once

#include "puzzlecode.h"

#include <QString>

#include <optional>
#include <utility>

namespace trepix {

// A puzzle's code.
QString CodeText(const PuzzleRef& ref);
// The code of a collection puzzle with its disguises.
QString CollectionCode(int number, int variants = 0);

// ReadPuzzleCode for a code held as text, as typed or as a file holds it.
CodeReading ReadCode(const QString& text, int puzzleCount);
// CodeProblemText, the line for the player about a code that names no
// puzzle.
QString CodeProblemLine(const CodeReading& reading);

// The puzzle a code as the file holds it names, read against a collection
// of puzzleCount puzzles; nothing when it names none this game knows, or is
// not written as the game writes it.
std::optional<PuzzleRef> RefOfCode(const QString& code, int puzzleCount);
// Which puzzle a solved game's code names, whatever its disguises: a
// collection puzzle's code without disguises, else the code itself (a made
// or entered puzzle, or one of a newer Trepix). Best times are kept per this.
QString PuzzleOfCode(const QString& code);
// The collection puzzle a code names, 1..; 0 for any other code.
int CollectionNumberOfCode(const QString& code);
// Both at once: the number (0 for others) and PuzzleOfCode.
std::pair<int, QString> PuzzleOfCodeWithNumber(const QString& code);

}  // namespace trepix
