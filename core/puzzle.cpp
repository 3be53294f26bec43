/*
 * Checks and counts the cells of a puzzle and carries it through its disguises. Disguise moves
 * each cell by DisguisedCell and changes its digits by DisguisedDigit. CanonicalKey writes out all
 * 16 disguises and keeps the smallest text, so puzzles that differ only by disguise share one key.
 */
#include "puzzle.h"

#include <algorithm>

namespace trepix {

bool Puzzle::HasSolution() const
{
    // A black cell must repeat its clue, or 0 without one; an unknown solution fails at the first
    // white cell.
    for (int cell = 0; cell < BoardCells; ++cell)
        if (IsBlack(cell) ? solution[cell] != shown[cell] : solution[cell] < 1 || solution[cell] > 9)
            return false;
    return true;
}

bool Puzzle::IsValid() const
{
    return std::all_of(shown.begin(), shown.end(), [](std::uint8_t digit) { return digit <= 9; });
}

int Puzzle::GivenCount() const
{
    int count = 0;
    for (int cell = 0; cell < BoardCells; ++cell)
        count += !IsBlack(cell) && shown[cell] != 0 ? 1 : 0;
    return count;
}

int Puzzle::ClueCount() const
{
    int count = 0;
    for (int cell = 0; cell < BoardCells; ++cell)
        count += IsBlack(cell) && shown[cell] != 0 ? 1 : 0;
    return count;
}

int Puzzle::BlackCount() const
{
    return static_cast<int>(std::count(black.begin(), black.end(), true));
}

Cell DisguisedCell(Cell cell, int variants)
{
    // Transposing comes first: column 2, row 3 with transpose and flip goes to column 3, row 2,
    // then row 8. Flipping first would end at column 7, row 2.
    if (variants & DisguiseTranspose)
        cell = {cell.row, cell.col};
    if (variants & DisguiseFlip)
        cell.row = BoardSide + 1 - cell.row;
    if (variants & DisguiseMirror)
        cell.col = BoardSide + 1 - cell.col;
    return cell;
}

int DisguisedDigit(int digit, int variants)
{
    // An empty cell's 0 would otherwise become 10; 3 turns into 7 and 5 stays.
    return (variants & DisguiseInvert) && digit != 0 ? 10 - digit : digit;
}

Puzzle Disguise(const Puzzle& puzzle, int variants)
{
    Puzzle out;
    for (const Cell cell : AllCells) {
        const auto from = static_cast<std::size_t>(cell.Index());
        const auto to = static_cast<std::size_t>(DisguisedCell(cell, variants).Index());
        out.black[to] = puzzle.black[from];
        out.shown[to] = static_cast<std::uint8_t>(DisguisedDigit(puzzle.shown[from], variants));
        out.solution[to] = static_cast<std::uint8_t>(DisguisedDigit(puzzle.solution[from], variants));
    }
    return out;
}

std::string CanonicalKey(const Puzzle& puzzle)
{
    std::string best;
    for (int variants = 0; variants < DisguiseCount; ++variants) {
        const Puzzle disguised = Disguise(puzzle, variants);
        std::string key;
        for (int cell = 0; cell < BoardCells; ++cell) {
            // Three characters per cell: an unshown white 7 gives "7.0". All keys are equally
            // long, so they compare place by place.
            key += static_cast<char>('0' + disguised.solution[cell]);
            key += disguised.black[cell] ? '#' : '.';
            key += static_cast<char>('0' + disguised.shown[cell]);
        }
        if (best.empty() || key < best)
            best = key;
    }
    return best;
}

}  // namespace trepix
