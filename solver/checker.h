// Reading and checking a puzzle collection file. Every fault is tied to a
// line of the file (numbered from 1, as editors do) and names the puzzle.
#pragma once

#include "digits.h"
#include "puzzle.h"
#include "puzzlelist.h"

#include <string>
#include <string_view>
#include <vector>

namespace trepix::solver {

struct Fault {
    int line = 0;  // 1-based line of the file
    std::string message;
};

struct CollectionPuzzle {
    int number = 0;
    int headerLine = 0;  // 1-based
    Puzzle puzzle;
};

struct Collection {
    int count = 0;  // the count line's number, 0 when it is not one
    std::vector<CollectionPuzzle> puzzles;  // the well-formed blocks, in file order
    std::vector<Fault> faults;
};

// The format only: the count line, one header for every number 1..count,
// complete blocks of 9 solution rows and 9 mask rows, the characters of the
// rows, "w" and "s" only over digits 1..9, the optional closing "[" line.
Collection ReadCollection(const PuzzleList& lines);

// The format and, for every well-formed puzzle, the rules: distinct digits
// in every row and column, consecutive digits in every run, exactly one
// solution, solvable without guessing, and no puzzle equal to another under
// a disguise.
Collection CheckCollection(const PuzzleList& lines);

// The faults of a solution grid against the rules; line numbers are those
// of the solution rows of a block whose header is on headerLine.
std::vector<Fault> CheckRules(const CollectionPuzzle& entry);

// "FILE:LINE: message"
std::string FormatFault(std::string_view file, const Fault& fault);

// Checks the text of a collection file and returns the faults formatted.
std::vector<std::string> CheckCollectionText(std::string_view file, std::string_view text);

}  // namespace trepix::solver
