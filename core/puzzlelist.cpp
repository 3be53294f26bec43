/*
 * Splits the collection's text into numbered lines and converts puzzles from and to the 18 rows
 * that hold one. IndexOf can find a header line, whose number ReadBlock takes to build the puzzle;
 * BlockRows goes the other way. ReadBlock reports no bad input: missing lines and odd characters
 * become defaults.
 */
#include "puzzlelist.h"

#include <algorithm>

namespace trepix {

PuzzleList::PuzzleList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

PuzzleList PuzzleList::FromText(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        // Without a further line feed, end is npos and substr takes all that is left. "a\n\nb"
        // gives "a", "" and "b": blank lines stay, so that the numbers of later lines hold.
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return PuzzleList(std::move(lines));
}

int PuzzleList::LineCount() const
{
    return static_cast<int>(lines_.size());
}

const std::string& PuzzleList::Line(int i) const
{
    static const std::string empty;
    if (i < 0 || i >= LineCount())
        return empty;
    return lines_[static_cast<std::size_t>(i)];
}

int PuzzleList::IndexOf(std::string_view text) const
{
    const auto it = std::find(lines_.begin(), lines_.end(), text);
    return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

CollectionBlock ReadBlock(const PuzzleList& list, int header)
{
    CollectionBlock block;
    Puzzle& puzzle = block.puzzle;
    for (const Cell cell : AllCells) {
        const auto at = static_cast<std::size_t>(cell.Index());
        const std::string& digits = list.Line(header + cell.row);
        const std::string& mask = list.Line(header + BoardSide + cell.row);
        const auto column = static_cast<std::size_t>(cell.col - 1);
        const char digit = column < digits.size() ? digits[column] : '0';
        const char mark = column < mask.size() ? mask[column] : '\0';
        puzzle.solution[at] = static_cast<std::uint8_t>(digit >= '0' && digit <= '9' ? digit - '0' : 0);
        // An 's' over a 5 gives a black cell that keeps 5 as its solution; a 0 is black under
        // whatever mark.
        puzzle.black[at] = puzzle.solution[at] == 0 || mark == 's';
        if (mark == 'w' || mark == 's')
            puzzle.shown[at] = puzzle.solution[at];
        block.unmarked[at] = mark != '#' && mark != 'w' && mark != 's';
    }
    return block;
}

std::vector<std::string> BlockRows(const Puzzle& puzzle)
{
    std::vector<std::string> rows(2 * BoardSide);
    for (const Cell cell : AllCells) {
        const auto at = static_cast<std::size_t>(cell.Index());
        rows[static_cast<std::size_t>(cell.row - 1)] += static_cast<char>('0' + puzzle.solution[at]);
        // A black cell without a digit gets '#' too; ReadBlock makes it black again from its 0.
        const char mark = puzzle.shown[at] == 0 ? '#' : puzzle.black[at] ? 's' : 'w';
        rows[static_cast<std::size_t>(BoardSide + cell.row - 1)] += mark;
    }
    return rows;
}

}  // namespace trepix
