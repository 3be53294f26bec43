// What a player does with a tip, for the tests and the benchmark that walk
// a puzzle tip by tip.
#pragma once

#include "board.h"
#include "stepfinder.h"

#include <string>

namespace trepix::test {

// Types the step's value, or takes the struck digits out of the cell's
// pencil marks (a single digit left is a value).
inline void Follow(Board& board, const solver::Step& step)
{
    for (const solver::Strike& strike : step.strikes) {
        const auto [c, r] = Cell::OfIndex(strike.cell);
        std::string notes = board.Notes[c][r];
        std::erase_if(notes, [&](char ch) { return ch >= '1' && ch <= '9' && (strike.digits & solver::Bit(ch - '0')); });
        board.StoreNotes(c, r, notes);
    }
    if (step.cell >= 0) {
        const auto [c, r] = Cell::OfIndex(step.cell);
        board.StoreNotes(c, r, std::to_string(step.value));
    }
}

}  // namespace trepix::test
