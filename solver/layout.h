// The lines and runs of a black layout: the 18 lines (rows 0..8, then
// columns 0..8) and every maximal run of white cells within a line.
#pragma once

#include "digits.h"

#include <array>
#include <vector>

namespace trepix::solver {

struct Run {
    int line = 0;    // 0..8 a row, 9..17 a column
    int length = 0;  // 1..9
    std::array<std::uint8_t, Side> cells{};
};

struct Layout {
    explicit Layout(const std::array<bool, CellCount>& black);

    std::array<bool, CellCount> black{};
    std::array<std::array<std::uint8_t, Side>, 2 * Side> lines{};
    std::vector<Run> runs;
    // For every white cell its row run and its column run; -1 for black cells.
    std::array<std::array<int, 2>, CellCount> runOf{};
    // For every cell its row line and its column line.
    static int RowLine(int cell) { return cell / Side; }
    static int ColumnLine(int cell) { return Side + cell % Side; }
};

}  // namespace trepix::solver
