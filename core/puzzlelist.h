// The puzzle collection as a list of single-byte text lines:
//   line 0            the number N of puzzles
//   per puzzle        "[n", 9 solution rows, 9 mask rows
//   optionally        a closing "[" line
#pragma once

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

}  // namespace trepix
