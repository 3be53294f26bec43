// Undo and redo of the player's changes to the board. During play only the
// values and notes of cells change, so a step keeps just the cells it
// changed, each as its value and notes before and after, in a small record
// of fixed size.
#pragma once

#include "board.h"
#include "cells.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trepix {

class History {
public:
    // Stores the change from before to after as the newest step, dropping
    // the steps that could be redone. Only Entry and Notes are compared (all
    // 11x11 cells); the two boards must be of the same game. Returns whether
    // a step was stored: not when nothing changed (the steps to redo then
    // stay), nor when a changed cell holds notes longer than MaxNotesLength,
    // which StoreNotes never writes; the history is then cleared, as the
    // older steps could not be undone past that change.
    bool Record(const Board& before, const Board& after);

    bool CanUndo() const;
    bool CanRedo() const;

    // Sets the cells of the newest step back to their Entry and Notes before
    // it, as they were stored, and makes the step the next one to redo.
    // board must be as the history left it: after the step. Returns false,
    // leaving board alone, when there is nothing to undo. changed, if given,
    // receives the step's cells, each once, column by column: those whose Entry or Notes
    // it set.
    bool Undo(Board& board, std::vector<Cell>* changed = nullptr);
    // Applies the step undone last again. Returns false, leaving board
    // alone, when there is nothing to redo. changed as for Undo.
    bool Redo(Board& board, std::vector<Cell>* changed = nullptr);

    // Forgets every step, as for a new game; keeps the memory for the next.
    void Clear();

    // The heap memory the history holds, in bytes: the capacity of its
    // containers (the records hold no heap strings).
    std::size_t MemoryBytes() const;

private:
    // A cell's Entry and Notes as stored on the board.
    struct CellState {
        std::int32_t Entry;
        std::uint8_t Length;  // of Notes, at most MaxNotesLength
        std::array<char, MaxNotesLength> Notes;
    };
    struct CellChange {
        std::uint8_t Col;
        std::uint8_t Row;
        CellState Before;
        CellState After;
    };

    static bool TakeCell(const Board& board, int col, int row, CellState& state);
    static void PutCell(Board& board, int col, int row, const CellState& state);

    // The cells of step number step, into changed if given.
    void StepCells(std::size_t step, std::vector<Cell>* changed) const;
    // Where the cells of step number step (from 0) lie in changes_.
    std::size_t StepBegin(std::size_t step) const;
    std::size_t StepEnd(std::size_t step) const { return stepEnds_[step]; }

    std::vector<CellChange> changes_;         // all steps' cells, oldest step first
    std::vector<std::uint32_t> stepEnds_;     // one past each step's last cell in changes_
    std::size_t done_ = 0;                    // steps applied; those from done_ on can be redone
};

}  // namespace trepix
