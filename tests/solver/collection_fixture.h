// Collections as lines, for the tests of the checker and of the command that
// runs it: a small sound collection with known line numbers, and the
// helpers that spoil a line or read a file.
#pragma once

#include "checker.h"
#include "example_puzzle.h"
#include "generator.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace trepix::solver::test {

// A sound collection of ten puzzles: the example as puzzle 10, then nine
// generated ones, listed from 10 down to 1. Puzzle n's header is on line
// 2 + (10 - n) * 19; its solution rows follow, then its mask rows.
inline std::vector<std::string> SoundCollection()
{
    std::vector<std::string> rows(trepix::test::ExampleSolution.begin(), trepix::test::ExampleSolution.end());
    rows.insert(rows.end(), trepix::test::ExampleMask.begin(), trepix::test::ExampleMask.end());
    const std::vector<NumberedPuzzle> keep = {{10, trepix::test::PuzzleOfRows(rows)}};
    auto puzzles = GeneratePuzzles(7, 9, keep);
    puzzles.insert(puzzles.end(), keep.begin(), keep.end());
    std::vector<std::string> lines;
    std::istringstream text(CollectionText(puzzles));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

inline int HeaderLine(int number) { return 2 + (10 - number) * 19; }
inline int SolutionRowLine(int number, int row) { return HeaderLine(number) + row; }
inline int MaskRowLine(int number, int row) { return HeaderLine(number) + 9 + row; }

inline std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// Replaces line `line`, numbered from 1.
inline void Set(std::vector<std::string>& lines, int line, std::string text) { lines[line - 1] = std::move(text); }

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace trepix::solver::test
