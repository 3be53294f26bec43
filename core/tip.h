// A tip as the game shows it: the cells a step of reasoning concludes
// something about, the cells it rests on and the German sentence that
// explains it. How the step is found is not the game's business: the
// session asks the finder it was given (the solver library's TipFor).
#pragma once

#include "cells.h"

#include <string>
#include <vector>

namespace trepix {

struct TipCell {
    int col = 0;  // 1..BoardSide
    int row = 0;  // 1..BoardSide
    // For a concluded cell: the value it gets, or 0 when candidates are
    // struck from it; then struck holds those digits in ascending order.
    int value = 0;
    std::string struck;

    friend bool operator==(const TipCell&, const TipCell&) = default;
};

struct BoardTip {
    // The step found that a value on the board is wrong (without saying
    // which); then no cell is marked.
    bool wrongEntry = false;
    std::vector<TipCell> concluded;
    std::vector<TipCell> reasons;
    std::string sentence;  // UTF-8

    // The conclusion about a cell; nothing when the tip concludes nothing
    // about it.
    const TipCell* ConclusionAt(int col, int row) const;
    bool IsReason(int col, int row) const;

    friend bool operator==(const BoardTip&, const BoardTip&) = default;
};

}  // namespace trepix
