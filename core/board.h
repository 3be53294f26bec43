// The state of a game in progress: the puzzle's solution, the kind of every
// cell, the player's values and the short notes text kept for each cell.
#pragma once

#include "cells.h"
#include "puzzle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trepix {

enum CellKind : std::int32_t {
    ckFree = 0,       // a cell the player fills (also a black cell without clue)
    ckGiven = 1,      // a white cell whose digit is shown from the start
    ckBlackClue = 2,  // a black cell that shows its digit in white
};

// Grids run 0..10 in both directions; 1..9 is the board, 0 and 10 a border
// that no rule reads. The first index is always the column.
inline constexpr int GridSize = BoardSide + 2;
inline constexpr std::size_t MaxNotesLength = 10;
// What a free cell's notes hold at the start of a game, and a fixed cell's.
inline constexpr std::string_view AllCandidates = "123456789";
inline constexpr std::string_view FixedNotes = "-";

template <typename T>
using Grid = std::array<std::array<T, GridSize>, GridSize>;
using IntGrid = Grid<std::int32_t>;
using NotesGrid = Grid<std::string>;

// Sets all 11x11 elements to 0.
void ClearGrid(IntGrid& grid);
// Sets the notes of the cells 1..9 x 1..9 to the empty text.
void ClearNotes(NotesGrid& grid);
// Copies all 11x11 elements.
template <typename T>
void CopyGrid(const Grid<T>& from, Grid<T>& to) { to = from; }

// The value a notes text stands for: a single digit gives that digit, any
// other single character gives 0, and a text of any other length gives 0.
std::int32_t ValueOfNotes(std::string_view text);

struct Board {
    IntGrid Solution{};  // 0: black without clue; 1..9: the cell's digit or clue
    IntGrid Kind{};      // a CellKind
    IntGrid Entry{};     // the player's value, 0 for none
    // "-" for fixed cells, else candidates or a value. Its strings start
    // empty without an initialiser: clang 14 crashes on "{}" for an array
    // of arrays of strings.
    NotesGrid Notes;

    // Stores the first ten characters of text as the cell's notes and sets
    // its Entry by the value rule.
    void StoreNotes(int col, int row, std::string_view text);

    // True when every free cell holds its solution digit.
    bool IsSolved() const;

    // Whether the player may write into the cell: it lies on the board, its
    // notes are not the fixed mark "-" and it is not black without clue.
    bool IsOpen(int col, int row) const;

    // What a commit from the entry box does to the cell: stores text as its
    // notes (first ten characters, value rule). Nothing changes when text is
    // empty or exactly "-" (which would lock the cell against further
    // entries), or when the cell is no longer open, as happens when a new
    // game started while the entry box was shown. Returns whether the board
    // changed.
    bool CommitEntry(int col, int row, std::string_view text);

    // Boards are equal when all four grids are, border cells included.
    friend bool operator==(const Board&, const Board&) = default;
};

// The board a game starts with on puzzle: its solution, a given or a clue
// fixed ("-") where the puzzle shows a digit, every other cell free with all
// candidates and no values.
Board BoardOf(const Puzzle& puzzle);
// The puzzle a board is laid out from: what BoardOf was given.
Puzzle PuzzleOf(const Board& board);

}  // namespace trepix
