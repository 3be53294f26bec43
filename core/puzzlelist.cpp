#include "puzzlelist.h"

#include <algorithm>

namespace trepix {

PuzzleList::PuzzleList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

PuzzleList PuzzleList::FromText(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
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

}  // namespace trepix
