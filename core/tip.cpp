/*
 * Looks up cells in a tip's level, carries out its conclusions on a board and checks a board
 * against its solution. The lookups share one linear search and hand out pointers into the level's
 * own lists, valid only while those lists stay unchanged. Both board functions lean on one
 * convention: two or more digits in a cell's notes are pencil marks, a single one is a value.
 */
#include "tip.h"

#include <algorithm>

namespace trepix {

namespace {

template <typename List>
auto FindAt(const List& cells, int col, int row)
{
    return std::find_if(cells.begin(), cells.end(),
                        [&](const TipCell& cell) { return cell.col == col && cell.row == row; });
}

}  // namespace

const TipCell* TipLevel::ConclusionAt(int col, int row) const
{
    const auto at = FindAt(concluded, col, row);
    return at == concluded.end() ? nullptr : &*at;
}

const TipCell* TipLevel::ChangingAt(int col, int row) const
{
    const auto at = FindAt(changing, col, row);
    return at == changing.end() ? nullptr : &*at;
}

bool TipLevel::IsReason(int col, int row) const
{
    return FindAt(reasons, col, row) != reasons.end();
}

bool TipLevel::InArea(int col, int row) const
{
    return std::any_of(areas.begin(), areas.end(), [&](const TipArea& area) { return area.Contains(col, row); });
}

void ApplyTipStep(Board& board, const TipLevel& level)
{
    for (const TipCell& cell : level.concluded) {
        if (!board.IsOpen(cell.col, cell.row))
            continue;
        if (cell.value != 0) {
            board.StoreNotes(cell.col, cell.row, std::string(1, static_cast<char>('0' + cell.value)));
            continue;
        }
        std::string notes = board.Notes[cell.col][cell.row];
        // With struck "37", the notes "1357" become "15"; with "357" only "1" is left, which is
        // then a value.
        if (notes.size() < 2)
            continue;  // a value or nothing: no pencil marks to strike from
        std::erase_if(notes, [&](char ch) { return cell.struck.find(ch) != std::string::npos; });
        board.StoreNotes(cell.col, cell.row, notes);
    }
}

bool IsErrorFree(const Board& board)
{
    for (const auto [col, row] : AllCells) {
        // Clue cells and cells without a solution digit cannot be wrong, so they are passed over.
        if (board.Kind[col][row] != ckFree || board.Solution[col][row] <= 0)
            continue;
        const int digit = board.Solution[col][row];
        const std::string& notes = board.Notes[col][row];
        // An entry decides alone; pencil marks count only without one. With solution 7, the marks
        // "135" are an error, while empty notes are none.
        if (board.Entry[col][row] != 0) {
            if (board.Entry[col][row] != digit)
                return false;
        } else if (notes.size() >= 2 && notes.find(static_cast<char>('0' + digit)) == std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace trepix
