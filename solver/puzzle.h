// A puzzle of the collection (its full solution and its mask) and what the
// player sees of it, in the form the solvers work on.
//
// Cells are numbered by their index 0..80, row by row from the top left, as
// core's cells.h names them.
#pragma once

#include "cells.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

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

using DigitGrid = std::array<std::uint8_t, CellCount>;

// One block of the collection: solution digits 0..9 and mask characters
// '#', 'w' or 's'.
struct Puzzle {
    DigitGrid solution{};
    std::array<char, CellCount> mask{};

    // A cell is black when its solution is 0 or it shows a clue.
    bool IsBlack(int cell) const { return solution[cell] == 0 || mask[cell] == 's'; }
    // The 9 solution rows followed by the 9 mask rows.
    std::vector<std::string> Rows() const;
    // From 9 solution rows and 9 mask rows of 9 characters each.
    static Puzzle FromRows(const std::vector<std::string>& rows);

    int GivenCount() const;
    int ClueCount() const;
    int BlackCount() const;

    bool operator==(const Puzzle&) const = default;
};

// What the player sees: the black layout and the known digits (a clue on a
// black cell, a given digit on a white cell; 0 where nothing is shown).
struct Problem {
    std::array<bool, CellCount> black{};
    DigitGrid shown{};

    static Problem FromPuzzle(const Puzzle& puzzle);
};

// The disguises a new game applies: bit 0 inverts the digits (v -> 10 - v),
// bit 1 transposes, bit 2 flips the rows top to bottom, bit 3 mirrors the
// columns left to right; applied in that order.
Puzzle Disguise(const Puzzle& puzzle, int variant);
inline constexpr int DisguiseCount = 16;
// The same text for a puzzle and each of its 16 disguises.
std::string CanonicalKey(const Puzzle& puzzle);

}  // namespace trepix::solver
