// Plays a board towards its solution the way a player types digits: every
// free cell that has a solution digit gets that digit as its notes (and so
// as its Entry), except the cells the caller leaves open. Givens, clues and
// black cells without clue are never written.
#pragma once

#include "board.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace trepix::test {

// leaveOpen(col, row) is asked once for each cell that could be filled,
// column by column and top to bottom within a column.
inline void FillSolutionExcept(Board& board, const std::function<bool(int col, int row)>& leaveOpen)
{
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            if (board.Kind[c][r] == ckFree && board.Solution[c][r] > 0 && !leaveOpen(c, r))
                board.StoreNotes(c, r, std::to_string(board.Solution[c][r]));
}

// open lists the cells as {col, row}.
inline void FillSolutionExcept(Board& board, std::initializer_list<std::pair<int, int>> open)
{
    FillSolutionExcept(board, [open](int c, int r) {
        return std::find(open.begin(), open.end(), std::pair{c, r}) != open.end();
    });
}

// The open cell that comes after skip others, row by row from the top
// left, as {col, row}; {0, 0} when there are not that many.
inline std::pair<int, int> OpenCell(const Board& board, int skip = 0)
{
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (board.IsOpen(c, r) && skip-- == 0)
                return {c, r};
    return {0, 0};
}

// A game in mid-play, as the benchmarks time it: every third fillable cell
// (in the order above) holds its value, the others keep their notes.
inline void FillEveryThirdCell(Board& board)
{
    FillSolutionExcept(board, [n = 0](int, int) mutable { return n++ % 3 != 0; });
}

}  // namespace trepix::test
