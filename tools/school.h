// trepix-puzzles school: the positions of the puzzle school, found by
// walking the step finder through the collection's puzzles and made ones.
#pragma once

#include "checker.h"

#include <iosfwd>
#include <vector>

namespace trepix::tools {

struct SchoolOptions {
    int madeCount = 0;     // made puzzles walked besides the collection, per grade from moderate up
    int perLesson = 40;    // positions kept at most for each lesson
    int wholePerLesson = 4;  // whole puzzles kept at most for each lesson
};

// Writes the school's lines (see data/school.txt's head) for the puzzles of
// collection and the made ones to out; the number of positions per lesson
// goes to report. Returns false when a position fails its own check.
bool WriteSchool(const solver::Collection& collection, const SchoolOptions& options, std::ostream& out,
                 std::ostream& report);

}  // namespace trepix::tools
