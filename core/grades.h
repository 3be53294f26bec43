// The grades of difficulty, from the easiest to the hardest: the hardest
// deduction a person needs to solve a puzzle. Everything that counts,
// names, stores or draws grades takes them from here.
#pragma once

namespace trepix {

inline constexpr int GradeGentle = 1;    // leicht
inline constexpr int GradeModerate = 2;  // mittel
inline constexpr int GradeTough = 3;     // schwer
inline constexpr int GradeHard = 4;      // sehr schwer
// Grades run 1..GradeCount.
inline constexpr int GradeCount = 4;
// The difficulty that draws from every puzzle, whatever its grade.
inline constexpr int AllGrades = 0;
// In place of a grade: a puzzle the player entered that only trying
// solves, which no grade fits. Its solved games are kept with it.
inline constexpr int NoGrade = 0;

constexpr bool IsGrade(int grade)
{
    return grade >= 1 && grade <= GradeCount;
}

// The German name the game shows, as UTF-8: "leicht", "mittel", "schwer",
// "sehr schwer"; "Alle" for AllGrades and anything that is no grade.
const char* GradeName(int grade);

}  // namespace trepix
