#include "board.h"

namespace trepix {

void ClearGrid(IntGrid& grid)
{
    for (auto& column : grid)
        column.fill(0);
}

void ClearNotes(NotesGrid& grid)
{
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            grid[c][r].clear();
}

std::int32_t ValueOfNotes(std::string_view text)
{
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text[0] - '0';
    return 0;
}

void Board::StoreNotes(int col, int row, std::string_view text)
{
    const std::string_view kept = text.substr(0, MaxNotesLength);
    Notes[col][row].assign(kept);
    Entry[col][row] = ValueOfNotes(kept);
}

bool Board::IsSolved() const
{
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            if (Kind[c][r] == ckFree && Entry[c][r] != Solution[c][r])
                return false;
    return true;
}

bool Board::IsOpen(int col, int row) const
{
    return col >= 1 && col <= 9 && row >= 1 && row <= 9 && Notes[col][row] != FixedNotes &&
           Solution[col][row] != 0;
}

bool Board::CommitEntry(int col, int row, std::string_view text)
{
    if (text.empty() || text == FixedNotes || !IsOpen(col, row))
        return false;
    StoreNotes(col, row, text);
    return true;
}

}  // namespace trepix
