/*
 * Turns a grade number into a string literal that callers may keep but never free.
 */
#include "grades.h"

namespace trepix {

const char* GradeName(int grade)
{
    switch (grade) {
    case GradeGentle: return "leicht";
    case GradeModerate: return "mittel";
    case GradeTough: return "schwer";
    case GradeHard: return "sehr schwer";
    default: return "Alle";
    }
}

}  // namespace trepix
