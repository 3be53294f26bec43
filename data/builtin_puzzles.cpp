/*
 * Copies the compiled-in tables once into function-local statics, whose initialisation is
 * thread-safe, and hands out references that stay valid until program exit.
 */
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

const std::vector<int>& BuiltinPuzzleGrades()
{
    static const std::vector<int> grades(BuiltinPuzzleGradeTable,
                                         BuiltinPuzzleGradeTable + BuiltinPuzzleGradeTableSize);
    return grades;
}

std::vector<int> BuiltinPuzzlesOfGrade(int grade)
{
    std::vector<int> numbers;
    if (grade < 1 || grade > BuiltinGradeCount)
        return numbers;
    const std::vector<int>& grades = BuiltinPuzzleGrades();
    // The index is the puzzle number, so counting starts past entry 0: grades {0, 2, 1, 2} asked
    // for 2 give 1 and 3.
    for (int number = 1; number < static_cast<int>(grades.size()); ++number)
        if (grades[number] == grade)
            numbers.push_back(number);
    return numbers;
}

}  // namespace trepix
