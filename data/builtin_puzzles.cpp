#include "builtin_puzzles.h"

#include <string>
#include <vector>

namespace trepix {

const PuzzleList& BuiltinPuzzleList()
{
    static const PuzzleList list = [] {
        std::vector<std::string> lines(BuiltinPuzzleLines, BuiltinPuzzleLines + BuiltinPuzzleLineCount);
        return PuzzleList(std::move(lines));
    }();
    return list;
}

}  // namespace trepix
