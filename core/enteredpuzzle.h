// A puzzle as a player brings it from paper: the black layout, the clues on
// black cells and the given digits on white ones, nothing of its solution.
//
// Its text form is nine lines, one per row from the top, of nine cells each
// from the left:
//   .      an empty white cell
//   1..9   a white cell with that digit given
//   #      a black cell
//   #1..#9 a black cell showing that clue (the digit right after the #)
// Blanks and tabs may stand between cells; lines may end in LF or CR LF, the
// last one needs no line break, and lines holding nothing but blanks are
// passed over wherever they stand.
#pragma once

#include "cells.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trepix {

struct EnteredPuzzle {
    // Cells by index, row by row from the top left (cells.h).
    std::array<bool, BoardCells> black{};
    // A clue on a black cell, a given digit on a white one; 0 for nothing.
    std::array<std::uint8_t, BoardCells> shown{};

    bool IsBlack(const Cell& cell) const { return black[static_cast<std::size_t>(cell.Index())]; }
    int Shown(const Cell& cell) const { return shown[static_cast<std::size_t>(cell.Index())]; }
    // Whether every cell holds what a cell can: digits 0..9 only.
    bool IsValid() const;

    friend bool operator==(const EnteredPuzzle&, const EnteredPuzzle&) = default;
};

// The text form, lines ending in "\n", cells two characters wide with one
// blank between them and no blank at the end of a line.
std::string EnteredPuzzleText(const EnteredPuzzle& puzzle);

struct EnteredPuzzleReading {
    std::optional<EnteredPuzzle> puzzle;
    // Where the text went wrong, 1-based, counted in characters; 0 when read.
    int line = 0;
    int column = 0;
    // One German line (UTF-8) naming the line and the column; empty when read.
    std::string problem;
};

// Reads the text form; any text, of any bytes, gives a puzzle or one line.
EnteredPuzzleReading ReadEnteredPuzzle(std::string_view text);

}  // namespace trepix
