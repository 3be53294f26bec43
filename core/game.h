// A game: the board state together with setting up a new puzzle, its
// disguises and the aids that help a stuck player.
#pragma once

#include "board.h"
#include "puzzlelist.h"
#include "random.h"

#include <optional>
#include <string>
#include <vector>

namespace trepix {

// The cell "Feld ausfüllen" filled, and the digit it wrote.
struct FilledCell {
    Cell cell;
    int digit = 0;

    friend bool operator==(const FilledCell&, const FilledCell&) = default;
};

// What "Hilfe geben" struck from one cell's notes: digits are the
// characters the notes no longer hold, each as often as it was written there
// (none when only a repeat of a digit went), and value is the cell's value
// now that a single digit is left, else 0.
struct StruckCandidates {
    Cell cell;
    std::string digits;
    int value = 0;

    friend bool operator==(const StruckCandidates&, const StruckCandidates&) = default;
};

class Game {
public:
    // The game reads puzzles from list and draws from random; both must
    // outlive it.
    Game(const PuzzleList& list, RandomSource& random);

    Board board;
    int LastPuzzle = -1;  // number of the puzzle set up last, -1 before the first
    int LastVariants = 0;  // the disguises of that set-up, as Variant bits
    bool Busy = false;    // true only while a set-up is in progress

    // Draws a puzzle other than LastPuzzle, lays it into the board and
    // disguises it by up to four random variants. Returns whether a game was
    // set up; when not, the board and LastPuzzle are left as they were.
    bool StartNewGame();

    // The disguises as bits, applied in this order.
    static constexpr int VariantInvert = DisguiseInvert;
    static constexpr int VariantTranspose = DisguiseTranspose;
    static constexpr int VariantFlip = DisguiseFlip;
    static constexpr int VariantMirror = DisguiseMirror;
    static constexpr int AllVariants = DisguiseCount - 1;
    // Sets up a given puzzle in given disguises, drawing nothing: the game
    // StartNewGame set up when it drew number and these variants. Returns
    // false, changing nothing, for a puzzle without header or variants
    // outside 0..15.
    bool SetUpPuzzle(int number, int variants);

    // Sets up a puzzle as it is: one made in the game or entered rather than
    // taken from the collection. LastPuzzle becomes 0 (no puzzle of the
    // collection) and LastVariants 0; false, changing nothing, when the
    // puzzle's solution is not known.
    bool SetUpPuzzle(const Puzzle& puzzle);

    // Limits the puzzles StartNewGame draws from, e.g. to those of one grade.
    // Numbers outside 1..count of the collection are ignored, and so are
    // repeats; the empty set, or a set with no number left, means every
    // puzzle. With a limit, one draw UniformInt(k) among the k allowed
    // numbers picks the draw-th smallest of them.
    void SetAllowedPuzzles(std::vector<int> numbers);
    const std::vector<int>& AllowedPuzzles() const { return allowed_; }

    // The disguises. InvertDigits changes Solution only (v -> 10 - v, zeros
    // stay); the others rearrange all four grids.
    void InvertDigits();
    void Transpose();      // [c, r] := [r, c]
    void FlipRows();       // [c, 10 - r] := [c, r]
    void MirrorColumns();  // [10 - c, r] := [c, r]

    // Writes the solution into one randomly chosen wrong free cell and
    // returns it; does nothing when fewer than two free cells are wrong.
    std::optional<FilledCell> FillOneCell();
    // One sweep, column by column, striking from every cell's notes the
    // digits its row and column already account for. Returns the cells whose
    // notes changed, in the order of the sweep.
    std::vector<StruckCandidates> EliminateCandidates();
    // Writes every cell's solution digit into its notes and Entry.
    void RevealSolution();

    // The number of puzzles, from line 0: a plain decimal number, where a
    // leading zero still reads as that number ("02" is 2). 0 when the line
    // is anything else (a sign, a blank) or the number is not positive.
    int PuzzleCount() const;

private:
    int DrawPuzzleNumber();
    // Lays out the collection's block whose header is line header.
    void LayOut(int header);
    void Disguise(int variants);
    // Moves every grid's cells where the disguises variants take them.
    void Rearrange(int variants);

    const PuzzleList& list_;
    RandomSource& random_;
    std::vector<int> allowed_;  // ascending and without repeats; empty for every puzzle
    IntGrid scratchInts_{};
    NotesGrid scratchNotes_{};
};

}  // namespace trepix
