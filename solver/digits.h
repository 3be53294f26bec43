// Sets of digits, as the solvers keep a cell's candidates, and the board's
// size in the solvers' terms.
//
// Cells are numbered by their index 0..80, row by row from the top left, as
// core's cells.h names them.
#pragma once

#include "cells.h"

#include <bit>
#include <cstdint>

namespace trepix::solver {

inline constexpr int Side = BoardSide;
inline constexpr int CellCount = BoardCells;

// A set of digits 1..9: bit d stands for digit d.
using Digits = std::uint16_t;
inline constexpr Digits AllDigits = 0x3FE;
constexpr Digits Bit(int digit) { return static_cast<Digits>(1u << digit); }
constexpr int CountDigits(Digits set)
{
    // Bits counted in pairs, nibbles, bytes: no call into the runtime where
    // the processor's own count is not assumed.
    unsigned x = set;
    x -= (x >> 1) & 0x5555u;
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return static_cast<int>((x + (x >> 8)) & 0x1Fu);
}
// Whether a set holds exactly one digit: a white cell with one candidate
// left holds that digit.
constexpr bool IsSingle(Digits set) { return set != 0 && (set & (set - 1)) == 0; }
// The smallest digit of a non-empty set.
constexpr int LowestDigit(Digits set) { return std::countr_zero(set); }
// The digits lo..hi as a set (empty when lo > hi); 1 <= lo, hi <= 9.
constexpr Digits DigitRange(int lo, int hi)
{
    return lo > hi ? Digits{0} : static_cast<Digits>((2u << hi) - (1u << lo));
}

}  // namespace trepix::solver
