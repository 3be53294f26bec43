// A tip as the game shows it, in levels: first where to look (a frame around
// a row, a column or a run), then what changes (the cells marked, no digit
// said), then why (the cells a step of reasoning concludes something about,
// the cells it rests on and the sentence that explains it). The player's own
// mistakes come first, in levels of their own. How a tip is found is not the
// game's business: the session asks the finder it was given (the solver
// library's TipFor).
#pragma once

#include "board.h"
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
    // For a cell whose pencil marks lack its own digit: that digit.
    int missing = 0;

    friend bool operator==(const TipCell&, const TipCell&) = default;
};

// A frame around the cells from (col1, row1) to (col2, row2): a row, a
// column or a run of one of them.
struct TipArea {
    int col1 = 0;
    int row1 = 0;
    int col2 = 0;
    int row2 = 0;

    bool Contains(int col, int row) const { return col >= col1 && col <= col2 && row >= row1 && row <= row2; }

    friend bool operator==(const TipArea&, const TipArea&) = default;
};

// What one level of a tip shows and says.
struct TipLevel {
    std::string sentence;  // UTF-8
    std::vector<TipArea> areas;      // where to look
    std::vector<TipCell> changing;   // cells marked without a digit: what changes, or where a mistake is
    std::vector<TipCell> concluded;  // what follows, with its digits
    std::vector<TipCell> reasons;    // what it rests on

    // The conclusion about a cell; nothing when the level concludes nothing
    // about it.
    const TipCell* ConclusionAt(int col, int row) const;
    const TipCell* ChangingAt(int col, int row) const;
    bool IsReason(int col, int row) const;
    bool InArea(int col, int row) const;

    friend bool operator==(const TipLevel&, const TipLevel&) = default;
};

enum class TipKind {
    Step,             // a step of reasoning
    WrongValue,       // a value of the player's is wrong
    StruckCandidate,  // a cell's pencil marks lack its digit
    Nothing,          // no step of reasoning is left; costs nothing
};

struct BoardTip {
    TipKind kind = TipKind::Nothing;
    // From the vaguest to the full step: three, or one where there is no
    // more to say.
    std::vector<TipLevel> levels;

    // Whether asking for it costs time: every tip but Nothing.
    bool Costs() const { return kind != TipKind::Nothing; }
    int LevelCount() const { return static_cast<int>(levels.size()); }

    friend bool operator==(const BoardTip&, const BoardTip&) = default;
};

// Makes the step of level on board, as the player would: types each value
// and takes the struck digits out of the cells' pencil marks (a single digit
// left is a value).
void ApplyTipStep(Board& board, const TipLevel& level);

// A board on which no open cell holds a wrong value and no pencil marks lack
// their cell's digit.
bool IsErrorFree(const Board& board);

}  // namespace trepix
