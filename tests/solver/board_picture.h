// Small boards for the solver tests, drawn as 9 rows of 9 characters:
//   '#' black cell, 'A'..'I' black cell with the clue 1..9,
//   '.' open white cell, '1'..'9' white cell with that given digit.
// Rows left out are all black.
#pragma once

#include "puzzle.h"

#include <initializer_list>
#include <string_view>

namespace trepix::solver::test {

inline Puzzle Picture(std::initializer_list<std::string_view> rows)
{
    Puzzle problem;
    problem.black.fill(true);
    int r = 0;
    for (const auto row : rows) {
        for (int c = 0; c < Side; ++c) {
            const char ch = row[c];
            const int cell = r * Side + c;
            if (ch >= 'A' && ch <= 'I') {
                problem.shown[cell] = static_cast<std::uint8_t>(ch - 'A' + 1);
            } else if (ch == '.') {
                problem.black[cell] = false;
            } else if (ch >= '1' && ch <= '9') {
                problem.black[cell] = false;
                problem.shown[cell] = static_cast<std::uint8_t>(ch - '0');
            }
        }
        ++r;
    }
    return problem;
}

inline Digits DigitsOf(std::string_view digits)
{
    Digits set = 0;
    for (const char ch : digits)
        set |= Bit(ch - '0');
    return set;
}

}  // namespace trepix::solver::test
