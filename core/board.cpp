/*
 * Lays a puzzle out as a playable board, takes the player's text into it and tells when it is
 * solved. BoardOf fixes the shown cells; CommitEntry asks IsOpen before StoreNotes writes Notes
 * and Entry together, and IsSolved compares Entry with Solution. StoreNotes checks nothing itself,
 * so its caller must pass a cell inside the grid.
 */
#include "board.h"

namespace trepix {

void ClearGrid(IntGrid& grid)
{
    for (auto& column : grid)
        column.fill(0);
}

void ClearNotes(NotesGrid& grid)
{
    for (const Cell cell : AllCells)
        grid[cell.col][cell.row].clear();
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
    // A black cell without clue is ckFree too, but its Solution and its starting Entry are both 0,
    // so untouched it counts as solved.
    for (const auto [c, r] : AllCells)
        if (Kind[c][r] == ckFree && Entry[c][r] != Solution[c][r])
            return false;
    return true;
}

bool Board::IsOpen(int col, int row) const
{
    // OnBoard has to come first: it keeps the grids from being indexed out of range.
    return Cell{col, row}.OnBoard() && Notes[col][row] != FixedNotes &&
           Solution[col][row] != 0;
}

bool Board::CommitEntry(int col, int row, std::string_view text)
{
    if (text.empty() || text == FixedNotes || !IsOpen(col, row))
        return false;
    StoreNotes(col, row, text);
    return true;
}

Board BoardOf(const Puzzle& puzzle)
{
    Board board;
    for (const Cell cell : AllCells) {
        const auto at = static_cast<std::size_t>(cell.Index());
        const auto [c, r] = cell;
        board.Solution[c][r] = puzzle.solution[at];
        if (puzzle.shown[at] != 0)
            board.Kind[c][r] = puzzle.black[at] ? ckBlackClue : ckGiven;
        board.Notes[c][r] = board.Kind[c][r] == ckFree ? AllCandidates : FixedNotes;
    }
    return board;
}

Puzzle PuzzleOf(const Board& board)
{
    Puzzle puzzle;
    for (const Cell cell : AllCells) {
        const auto at = static_cast<std::size_t>(cell.Index());
        const auto [c, r] = cell;
        const int kind = board.Kind[c][r];
        puzzle.solution[at] = static_cast<std::uint8_t>(board.Solution[c][r]);
        // A black cell without clue has no kind of its own; its Solution of 0 is what marks it.
        puzzle.black[at] = board.Solution[c][r] == 0 || kind == ckBlackClue;
        if (kind == ckGiven || kind == ckBlackClue)
            puzzle.shown[at] = static_cast<std::uint8_t>(board.Solution[c][r]);
    }
    return puzzle;
}

}  // namespace trepix
