/*
 * Keeps undo and redo as one flat list of cell changes, cut into steps by stepEnds_, with done_
 * counting the steps applied. Record compares two boards and appends a step at done_; Undo and
 * Redo just move done_ by one and write the Before or After states back. They write without
 * checking the board, so it must be exactly as the last recorded, undone or redone step left it.
 */
#include "history.h"

#include <algorithm>

namespace trepix {

bool History::TakeCell(const Board& board, int col, int row, CellState& state)
{
    const std::string& notes = board.Notes[col][row];
    if (notes.size() > MaxNotesLength)
        return false;
    state.Entry = board.Entry[col][row];
    state.Length = static_cast<std::uint8_t>(notes.size());
    std::copy(notes.begin(), notes.end(), state.Notes.begin());
    return true;
}

void History::PutCell(Board& board, int col, int row, const CellState& state)
{
    // The stored notes have no terminator, so Length alone tells where they end.
    board.Notes[col][row].assign(state.Notes.data(), state.Length);
    board.Entry[col][row] = state.Entry;
}

bool History::Record(const Board& before, const Board& after)
{
    constexpr int Cells = GridSize * GridSize;
    const auto differs = [&before, &after](int cell) {
        const int c = cell / GridSize, r = cell % GridSize;
        return before.Entry[c][r] != after.Entry[c][r] || before.Notes[c][r] != after.Notes[c][r];
    };
    // Looks for a difference before touching the history, so an unchanged board costs no redo
    // steps.
    int first = 0;
    while (first < Cells && !differs(first))
        ++first;
    if (first == Cells)
        return false;

    // The board has moved on: the steps undone so far can no longer be redone.
    changes_.resize(StepBegin(done_));
    // With ends {2, 5, 6} and done_ 1, the records shrink to 2 and the ends to {2}.
    stepEnds_.resize(done_);
    for (int cell = first; cell < Cells; ++cell) {
        if (!differs(cell))
            continue;
        const int c = cell / GridSize, r = cell % GridSize;
        CellChange& change = changes_.emplace_back();
        change.Col = static_cast<std::uint8_t>(c);
        change.Row = static_cast<std::uint8_t>(r);
        // By now the redo steps are gone and this step may be half written, so failing here has to
        // empty everything.
        if (!TakeCell(before, c, r, change.Before) || !TakeCell(after, c, r, change.After)) {
            Clear();
            return false;
        }
    }
    stepEnds_.push_back(static_cast<std::uint32_t>(changes_.size()));
    ++done_;
    return true;
}

bool History::CanUndo() const
{
    return done_ > 0;
}

bool History::CanRedo() const
{
    return done_ < stepEnds_.size();
}

bool History::Undo(Board& board, std::vector<Cell>* changed)
{
    if (!CanUndo())
        return false;
    // Lowered first, so that done_ is the index of the step being undone; Redo raises it only
    // after use.
    --done_;
    for (std::size_t k = StepBegin(done_); k < StepEnd(done_); ++k)
        PutCell(board, changes_[k].Col, changes_[k].Row, changes_[k].Before);
    StepCells(done_, changed);
    return true;
}

bool History::Redo(Board& board, std::vector<Cell>* changed)
{
    if (!CanRedo())
        return false;
    for (std::size_t k = StepBegin(done_); k < StepEnd(done_); ++k)
        PutCell(board, changes_[k].Col, changes_[k].Row, changes_[k].After);
    StepCells(done_, changed);
    ++done_;
    return true;
}

void History::StepCells(std::size_t step, std::vector<Cell>* changed) const
{
    if (!changed)
        return;
    changed->clear();
    for (std::size_t k = StepBegin(step); k < StepEnd(step); ++k)
        changed->push_back({changes_[k].Col, changes_[k].Row});
}

void History::Clear()
{
    changes_.clear();
    stepEnds_.clear();
    done_ = 0;
}

std::size_t History::MemoryBytes() const
{
    return changes_.capacity() * sizeof(CellChange) + stepEnds_.capacity() * sizeof(std::uint32_t);
}

std::size_t History::StepBegin(std::size_t step) const
{
    // Reads just the end before it, so step may equal the number of steps, as when Record appends.
    return step == 0 ? 0 : stepEnds_[step - 1];
}

}  // namespace trepix
