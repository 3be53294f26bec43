/*
 * Turns puzzles into text rows and back, reduces them to what the player sees, and rearranges them
 * into their disguises. CanonicalKey builds on the other two: it runs each disguise through Rows
 * and keeps the smallest text.
 */
#include "puzzle.h"

#include <algorithm>

namespace trepix::solver {

std::vector<std::string> Puzzle::Rows() const
{
    std::vector<std::string> rows;
    for (int r = 0; r < Side; ++r) {
        std::string row;
        for (int c = 0; c < Side; ++c)
            row += static_cast<char>('0' + solution[r * Side + c]);
        rows.push_back(row);
    }
    for (int r = 0; r < Side; ++r)
        rows.emplace_back(mask.begin() + r * Side, mask.begin() + (r + 1) * Side);
    return rows;
}

Puzzle Puzzle::FromRows(const std::vector<std::string>& rows)
{
    Puzzle puzzle;
    for (int r = 0; r < Side; ++r) {
        for (int c = 0; c < Side; ++c) {
            puzzle.solution[r * Side + c] = static_cast<std::uint8_t>(rows[r][c] - '0');
            puzzle.mask[r * Side + c] = rows[Side + r][c];
        }
    }
    return puzzle;
}

int Puzzle::GivenCount() const
{
    return static_cast<int>(std::count(mask.begin(), mask.end(), 'w'));
}

int Puzzle::ClueCount() const
{
    return static_cast<int>(std::count(mask.begin(), mask.end(), 's'));
}

int Puzzle::BlackCount() const
{
    int count = 0;
    for (int i = 0; i < CellCount; ++i)
        count += IsBlack(i) ? 1 : 0;
    return count;
}

Problem Problem::FromPuzzle(const Puzzle& puzzle)
{
    Problem problem;
    for (int i = 0; i < CellCount; ++i) {
        problem.black[i] = puzzle.IsBlack(i);
        const bool shown = puzzle.mask[i] == 'w' || puzzle.mask[i] == 's';
        // A white cell that is not given gets 0, so its solution digit does not reach the solver.
        problem.shown[i] = shown ? puzzle.solution[i] : 0;
    }
    return problem;
}

Puzzle Disguise(const Puzzle& puzzle, int variant)
{
    Puzzle out = puzzle;
    if (variant & 1) {
        // A 0 marks a black cell and must stay 0; of the others 3 becomes 7 and 5 stays 5.
        for (auto& digit : out.solution)
            if (digit != 0)
                digit = static_cast<std::uint8_t>(10 - digit);
    }
    auto rearrange = [&out](auto target) {
        // Reads from a copy, since writing in place would overwrite cells not yet moved.
        const Puzzle from = out;
        for (int r = 0; r < Side; ++r) {
            for (int c = 0; c < Side; ++c) {
                const int to = target(r, c);
                out.solution[to] = from.solution[r * Side + c];
                out.mask[to] = from.mask[r * Side + c];
            }
        }
    };
    // The order matters: with variant 6, index 2 is transposed to 18 and then flipped to 54, while
    // flipping first would take it to 26.
    if (variant & 2)
        rearrange([](int r, int c) { return c * Side + r; });
    if (variant & 4)
        rearrange([](int r, int c) { return (Side - 1 - r) * Side + c; });
    if (variant & 8)
        rearrange([](int r, int c) { return r * Side + (Side - 1 - c); });
    return out;
}

std::string CanonicalKey(const Puzzle& puzzle)
{
    std::string best;
    // Disguising a disguise gives another of the 16, so each of them yields the same set of texts
    // and the same smallest one.
    for (int variant = 0; variant < DisguiseCount; ++variant) {
        std::string key;
        for (const auto& row : Disguise(puzzle, variant).Rows())
            key += row;
        if (best.empty() || key < best)
            best = key;
    }
    return best;
}

}  // namespace trepix::solver
