// The example puzzle that opens the shipped collection, as collection text.
#pragma once

#include "puzzlelist.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace trepix::test {

inline constexpr std::array<std::string_view, 9> ExampleSolution = {
    "012348900", "451239867", "340021756", "679802340", "568973210",
    "897650034", "980765023", "034186572", "023007680",
};
inline constexpr std::array<std::string_view, 9> ExampleMask = {
    "##w#s####", "ww###s#w#", "######s##", "s##w#####", "s##w#s###",
    "#w#ww####", "####w##w#", "###s####s", "#########",
};

// One puzzle block: header, solution rows, mask rows.
inline std::string Block(int number, const std::array<std::string_view, 9>& solution,
                         const std::array<std::string_view, 9>& mask)
{
    std::string text = "[" + std::to_string(number) + "\n";
    for (auto row : solution)
        text.append(row).append("\n");
    for (auto row : mask)
        text.append(row).append("\n");
    return text;
}

// The puzzle of 9 solution rows and 9 mask rows, read as the game reads a
// block of the collection.
inline Puzzle PuzzleOfRows(const std::vector<std::string>& rows)
{
    std::vector<std::string> lines = {"[1"};
    lines.insert(lines.end(), rows.begin(), rows.end());
    return ReadBlock(PuzzleList(std::move(lines)), 0).puzzle;
}

// The example as a puzzle, with its solution.
inline Puzzle ExamplePuzzle()
{
    std::vector<std::string> rows(ExampleSolution.begin(), ExampleSolution.end());
    rows.insert(rows.end(), ExampleMask.begin(), ExampleMask.end());
    return PuzzleOfRows(rows);
}

}  // namespace trepix::test
