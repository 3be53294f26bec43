// The positions of the puzzle school and the whole puzzles of its lessons,
// compiled into the program from school.txt, which trepix-puzzles school
// writes (tools/README.md). Each line is a position line (solver's
// schoolpositions.h), a line "whole FORM CODE" (a puzzle whose hardest step
// is that form, by its code), a comment starting with '#', or empty.
#pragma once

#include <string_view>

namespace trepix {

extern const std::string_view BuiltinSchoolLines[];
extern const int BuiltinSchoolLineCount;

}  // namespace trepix
