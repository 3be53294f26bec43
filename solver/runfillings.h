// What the runs can hold, given the candidates of their cells: the ranges
// of consecutive digits a run may take, and the candidates that some
// complete filling of a run, or of all runs of a line together, uses. The
// logical solver and the step finder both reason with these.
#pragma once

#include "layout.h"
#include "digits.h"

#include <array>
#include <bit>
#include <vector>

namespace trepix::solver {

// Every cell's candidates; a white cell with one candidate holds that digit.
using CandidateGrid = std::array<Digits, CellCount>;

// The digits the run's cells hold: those with a single candidate.
Digits HeldDigits(const CandidateGrid& cand, const Run& run);
// The ranges lo..lo+length-1 a run may hold, as bit lo of the result: each
// digit of the range is a candidate of some cell, each cell has a candidate
// in it, and the digits the run holds already lie inside it.
unsigned FeasibleStarts(const CandidateGrid& cand, const Run& run);
// The digits of at least one, or of every, range of starts; both empty when
// starts is.
inline Digits DigitsOfAnyRange(unsigned starts, int length)
{
    // Range lo covers lo..lo+length-1: each start spread over length digits.
    unsigned any = 0;
    for (int k = 0; k < length; ++k)
        any |= starts << k;
    return static_cast<Digits>(any);
}
inline Digits DigitsOfEveryRange(unsigned starts, int length)
{
    // The ranges overlap from the highest start to the end of the lowest.
    if (starts == 0)
        return 0;
    return DigitRange(std::bit_width(starts) - 1, std::countr_zero(starts) + length - 1);
}

// For one run and one range lo..lo+length-1: the candidates of each cell
// that occur in some filling of the run with exactly the digits of the
// range, one per cell. All empty when there is no such filling.
std::array<Digits, Side> RangeSupport(const CandidateGrid& cand, const Run& run, int lo);
// The same over every range: the candidates some complete filling of the
// run uses.
std::array<Digits, Side> RunSupport(const CandidateGrid& cand, const Run& run);

// The runs of a line (by their index in the layout, in order) and, for each,
// the candidates of its cells that some filling of all of them together
// uses, with ranges that do not overlap and leave out the digits of avoid
// (the line's clues).
struct LineSupport {
    std::vector<int> runs;
    std::vector<std::array<Digits, Side>> support;
};
LineSupport SupportInLine(const CandidateGrid& cand, const Layout& layout, int line, Digits avoid);

}  // namespace trepix::solver
