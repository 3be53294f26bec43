// A puzzle: its black layout, the clues on black cells, the given digits on
// white cells and, where it is known, the solution. Every puzzle of the game
// takes this shape, whether it comes from the collection, the generator, a
// code or the player's pencil; a board in play is a puzzle laid out with the
// player's entries (board.h).
//
// Cells are numbered by their index 0..80, row by row from the top left, as
// cells.h names them.
#pragma once

#include "cells.h"

#include <array>
#include <cstdint>
#include <string>

namespace trepix {

// A digit for every cell, by index.
using DigitGrid = std::array<std::uint8_t, BoardCells>;

struct Puzzle {
    std::array<bool, BoardCells> black{};
    // A clue on a black cell, a given digit on a white one; 0 for nothing.
    DigitGrid shown{};
    // The solution as the board holds it: every white cell's digit, a black
    // cell's clue, 0 for a black cell without one. All 0 while it is not
    // known, as for a puzzle entered from paper.
    DigitGrid solution{};

    bool IsBlack(int cell) const { return black[static_cast<std::size_t>(cell)]; }
    bool IsBlack(const Cell& cell) const { return IsBlack(cell.Index()); }
    int Shown(const Cell& cell) const { return shown[static_cast<std::size_t>(cell.Index())]; }
    // Whether the solution is known: every white cell holds its digit 1..9
    // in it, every black cell its clue or 0.
    bool HasSolution() const;
    // Whether every cell holds what a cell can: digits 0..9 only.
    bool IsValid() const;

    int GivenCount() const;
    int ClueCount() const;
    int BlackCount() const;

    friend bool operator==(const Puzzle&, const Puzzle&) = default;
};

// The disguises a new game applies, as bits applied in this order: invert
// the digits (v -> 10 - v), transpose ([c, r] := [r, c]), flip the rows top
// to bottom, mirror the columns left to right.
inline constexpr int DisguiseInvert = 1;
inline constexpr int DisguiseTranspose = 2;
inline constexpr int DisguiseFlip = 4;
inline constexpr int DisguiseMirror = 8;
inline constexpr int DisguiseCount = 16;

// Where the disguises move a cell of the board (1..9 in both directions).
Cell DisguisedCell(Cell cell, int variants);
// What they make of a digit: 0 stays 0.
int DisguisedDigit(int digit, int variants);
// The puzzle in disguise, its solution with it.
Puzzle Disguise(const Puzzle& puzzle, int variants);
// The same text for a puzzle and each of its 16 disguises.
std::string CanonicalKey(const Puzzle& puzzle);

}  // namespace trepix
