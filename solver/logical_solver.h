// The logical solver: solves a problem the way a person does, with pencil
// marks and a fixed list of deductions, never by trying a digit and
// backing out. It reports the hardest deduction it needed, or that it got
// stuck. The deductions (deductions.h) and the grades they define are
// described in solver/README.md.
#pragma once

#include "deductions.h"
#include "digits.h"
#include "grades.h"
#include "puzzle.h"

#include <array>
#include <optional>
#include <string_view>

namespace trepix::solver {

std::string_view DeductionName(Deduction deduction);

// The game's grades (grades.h), named in English for the tools.
enum class Grade { Gentle = GradeGentle, Moderate = GradeModerate, Tough = GradeTough, Hard = GradeHard };
Grade GradeOf(Deduction hardest);
std::string_view GradeName(Grade grade);
std::optional<Grade> ParseGrade(std::string_view name);

struct LogicalResult {
    bool solved = false;
    bool contradiction = false;  // the deductions showed the problem has no solution
    Deduction hardest = Deduction::RowColumn;  // the hardest deduction that made progress
    std::array<int, DeductionCount> uses{};    // sweeps in which each deduction made progress
    DigitGrid grid{};  // digits known at the end (clues on black cells, 0 where open)
};

class LogicalSolver {
public:
    explicit LogicalSolver(const Puzzle& puzzle);

    // Applies one deduction to the whole board once: what every unit of
    // each of its forms concludes, in the order of Deductions::Each.
    // Returns whether it removed any candidate or found the board broken.
    bool Apply(Deduction deduction);
    // Applies the deductions up to strongest until none makes progress,
    // always taking the easiest one that does.
    LogicalResult Solve(Deduction strongest = Deduction::LineCombinations);

    // Narrows a cell's candidates to allowed, as pencil marks a player has
    // already struck do.
    void Limit(int cell, Digits allowed) { Restrict(cell, allowed); }

    Digits Candidates(int cell) const { return board_.Candidates()[cell]; }
    bool Contradiction() const { return contradiction_; }
    bool Solved() const;

private:
    bool Restrict(int cell, Digits allowed);

    Deductions board_;
    bool contradiction_ = false;
};

LogicalResult SolveLogically(const Puzzle& puzzle,
                             Deduction strongest = Deduction::LineCombinations);

}  // namespace trepix::solver
