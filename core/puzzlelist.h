// The puzzle collection as a list of single-byte text lines:
//   line 0            the number N of puzzles
//   per puzzle        "[n", 9 solution rows, 9 mask rows
//   optionally        a closing "[" line
#pragma once

#include "puzzle.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace trepix {

class PuzzleList {
public:
    PuzzleList() = default;
    explicit PuzzleList(std::vector<std::string> lines);

    // Splits text at line feeds; a carriage return before a line feed is
    // dropped, and a final line feed does not start another line.
    static PuzzleList FromText(std::string_view text);

    int LineCount() const;
    // The text of line i; the empty text for an index outside the list.
    const std::string& Line(int i) const;
    // The number of the first line equal to text as a whole, or -1.
    int IndexOf(std::string_view text) const;

private:
    std::vector<std::string> lines_;
};

// A puzzle's block read as the game reads it, forgiving: a solution digit
// is a character 0..9, anything else or a short row gives 0 (a black cell);
// a mask character "#" leaves the cell open, "w" gives its digit, "s" shows
// it as a clue. Characters past the ninth are passed over.
struct CollectionBlock {
    Puzzle puzzle;
    // The cells whose mask row holds none of the three characters there:
    // open, yet they start without candidates.
    std::array<bool, BoardCells> unmarked{};
};

// The block whose header is line header; rows past the end of the list are
// empty.
CollectionBlock ReadBlock(const PuzzleList& list, int header);

// The 9 solution rows followed by the 9 mask rows of a puzzle with its
// solution, as the collection writes them.
std::vector<std::string> BlockRows(const Puzzle& puzzle);

}  // namespace trepix
