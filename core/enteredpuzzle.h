// A puzzle as a player brings it from paper, in its text form: the black
// layout, the clues on black cells and the given digits on white ones,
// nothing of its solution.
//
// The text form is nine lines, one per row from the top, of nine cells each
// from the left:
//   .      an empty white cell
//   1..9   a white cell with that digit given
//   #      a black cell
//   #1..#9 a black cell showing that clue (the digit right after the #)
// Blanks and tabs may stand between cells; lines may end in LF or CR LF, the
// last one needs no line break, and lines holding nothing but blanks are
// passed over wherever they stand.
#pragma once

#include "board.h"
#include "puzzle.h"

#include <optional>
#include <string>
#include <string_view>

namespace trepix {

// The text form, lines ending in "\n", cells two characters wide with one
// blank between them and no blank at the end of a line.
std::string EnteredPuzzleText(const Puzzle& puzzle);

struct EnteredPuzzleReading {
    std::optional<Puzzle> puzzle;  // without solution
    // Where the text went wrong, 1-based, counted in characters; 0 when read.
    int line = 0;
    int column = 0;
    // One German line (UTF-8) naming the line and the column; empty when read.
    std::string problem;
};

// Reads the text form; any text, of any bytes, gives a puzzle or one line.
EnteredPuzzleReading ReadEnteredPuzzle(std::string_view text);

// An entered puzzle as a board the game's view can draw: laid out as a game
// lays out a puzzle, with no notes, so that nothing more is drawn in a cell.
// Its solution is not known: any digit makes an open cell white.
Board DrawnBoardOf(Puzzle puzzle);

}  // namespace trepix
