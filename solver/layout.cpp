/*
 * Derives the line and run tables from the black cells in one pass, so that a cell's index leads
 * through runOf to the run it lies in for each direction.
 */
#include "layout.h"

namespace trepix::solver {

Layout::Layout(const std::array<bool, CellCount>& blackCells)
    : black(blackCells)
{
    for (int k = 0; k < Side; ++k) {
        for (int j = 0; j < Side; ++j) {
            lines[k][j] = static_cast<std::uint8_t>(k * Side + j);
            lines[Side + k][j] = static_cast<std::uint8_t>(j * Side + k);
        }
    }
    for (auto& pair : runOf)
        pair = {-1, -1};
    for (int line = 0; line < 2 * Side; ++line) {
        const int direction = line < Side ? 0 : 1;
        Run run;
        run.line = line;
        auto close = [&] {
            if (run.length > 0) {
                // The run is not stored yet, so runs.size() is the index it is about to get.
                for (int j = 0; j < run.length; ++j)
                    runOf[run.cells[j]][direction] = static_cast<int>(runs.size());
                runs.push_back(run);
            }
            run.length = 0;
        };
        for (int j = 0; j < Side; ++j) {
            const int cell = lines[line][j];
            if (black[cell])
                close();
            else
                run.cells[run.length++] = static_cast<std::uint8_t>(cell);
        }
        // A run that ends at the board's edge meets no black cell, so it is closed here.
        close();
    }
}

}  // namespace trepix::solver
