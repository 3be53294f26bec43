// Best times from the solved games: per puzzle and per grade.
#pragma once

#include "storeformat.h"

#include <vector>

namespace trepix {

// Best times. They read the solved games only; RecordSolved just appends.
struct PuzzleTimes {
    QString code;    // the puzzle, by PuzzleOfCode: a collection puzzle without disguises
    int puzzle = 0;  // its number in the collection; 0 for a made puzzle
    qint64 bestMilliseconds = 0;
    int timesSolved = 0;
    friend bool operator==(const PuzzleTimes&, const PuzzleTimes&) = default;
};
struct GradeTimes {
    int grade = 0;
    qint64 bestMilliseconds = 0;
    qint64 meanMilliseconds = 0;  // rounded to the nearest millisecond, halves up
    int timesSolved = 0;
    friend bool operator==(const GradeTimes&, const GradeTimes&) = default;
};

void RecordSolved(StoreData& data, SolvedGame game);
// One entry per puzzle solved at least once, however disguised: the
// collection's by ascending number, then the made ones by code.
std::vector<PuzzleTimes> TimesByPuzzle(const std::vector<SolvedGame>& solved);
// One entry per grade with at least one solved game, by ascending grade,
// and one for the games without a grade (NoGrade) after them.
std::vector<GradeTimes> TimesByGrade(const std::vector<SolvedGame>& solved);

}  // namespace trepix
