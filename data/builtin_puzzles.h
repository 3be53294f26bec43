// The puzzle collection the game ships with, compiled into the program,
// and the grade of each of its puzzles.
#pragma once

#include "grades.h"
#include "puzzlelist.h"

#include <string_view>
#include <vector>

namespace trepix {

extern const std::string_view BuiltinPuzzleLines[];
extern const int BuiltinPuzzleLineCount;

// Written at build time by trepix-puzzles grades from the same collection.
extern const int BuiltinPuzzleGradeTable[];
extern const int BuiltinPuzzleGradeTableSize;

// The shipped collection as a PuzzleList, built on first use.
const PuzzleList& BuiltinPuzzleList();

// The collection's puzzles are graded by the logical solver (solver/), on
// the scale of grades.h.
inline constexpr int BuiltinGradeCount = GradeCount;

// The grade of every shipped puzzle, indexed by puzzle number; entry 0 is no
// puzzle and holds 0. Built on first use.
const std::vector<int>& BuiltinPuzzleGrades();

// The numbers of the shipped puzzles of one grade, ascending; empty for a
// grade outside 1..BuiltinGradeCount.
std::vector<int> BuiltinPuzzlesOfGrade(int grade);

}  // namespace trepix
