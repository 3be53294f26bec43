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

}  // namespace trepix
