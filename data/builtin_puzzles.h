// The puzzle collection the game ships with, compiled into the program.
#pragma once

#include "puzzlelist.h"

#include <string_view>

namespace trepix {

extern const std::string_view BuiltinPuzzleLines[];
extern const int BuiltinPuzzleLineCount;

// The shipped collection as a PuzzleList, built on first use.
const PuzzleList& BuiltinPuzzleList();

}  // namespace trepix
