// How the game names a cell of the board. A cell is a column and a row, each
// 1..BoardSide, as the board's grids are indexed (Board::Solution[col][row]).
// Where cells are kept in one list (the solver's candidates, a kept game's
// notes, the board's table for screen readers) a cell is its index
// 0..BoardCells-1, row by row from the top left. Index and OfIndex are the
// only conversions between the two.
#pragma once

#include <array>

namespace trepix {

inline constexpr int BoardSide = 9;
inline constexpr int BoardCells = BoardSide * BoardSide;

struct Cell {
    int col = 0;  // 1..BoardSide on the board
    int row = 0;  // 1..BoardSide on the board

    friend constexpr bool operator==(const Cell&, const Cell&) = default;

    constexpr bool OnBoard() const { return col >= 1 && col <= BoardSide && row >= 1 && row <= BoardSide; }
    constexpr int Index() const { return (row - 1) * BoardSide + (col - 1); }
    static constexpr Cell OfIndex(int index) { return {index % BoardSide + 1, index / BoardSide + 1}; }
};

// Every cell of the board in index order: row by row from the top left.
inline constexpr std::array<Cell, BoardCells> AllCells = [] {
    std::array<Cell, BoardCells> cells{};
    for (int index = 0; index < BoardCells; ++index)
        cells[index] = Cell::OfIndex(index);
    return cells;
}();

}  // namespace trepix
