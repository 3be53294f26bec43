/*
 * Drives the deductions over one board until it is solved, stuck or broken. Solve calls Apply from
 * the easiest deduction upwards and goes back to the easiest after each success, while Apply hands
 * the conclusions of the matching step forms to the board. Both share contradiction_, which is
 * never cleared once set and stops further work.
 */
#include "logical_solver.h"

#include <algorithm>

namespace trepix::solver {

namespace {

// Indexed by the Deduction's value, so the order must follow the enum.
constexpr std::array<std::string_view, DeductionCount> DeductionNames = {
    "row-column", "run-range", "required-digits", "sets", "run-combinations", "line-combinations",
};
constexpr std::array<std::string_view, GradeCount> GradeNames = {"gentle", "moderate", "tough", "hard"};

}  // namespace

std::string_view DeductionName(Deduction deduction)
{
    return DeductionNames[static_cast<int>(deduction)];
}

Grade GradeOf(Deduction hardest)
{
    switch (hardest) {
    case Deduction::RowColumn:
    case Deduction::RunRange:
        return Grade::Gentle;
    case Deduction::RequiredDigits:
        return Grade::Moderate;
    case Deduction::Sets:
        return Grade::Tough;
    case Deduction::RunCombinations:
    case Deduction::LineCombinations:
        return Grade::Hard;
    }
    return Grade::Hard;
}

std::string_view GradeName(Grade grade)
{
    // Grades count from 1 and the names from 0; ParseGrade adds the 1 back.
    return GradeNames[static_cast<int>(grade) - 1];
}

std::optional<Grade> ParseGrade(std::string_view name)
{
    for (int g = 0; g < GradeCount; ++g)
        if (GradeNames[g] == name)
            return static_cast<Grade>(g + 1);
    return std::nullopt;
}

// contradiction_ is initialised from board_, so board_ must stay declared before it in the class.
LogicalSolver::LogicalSolver(const Puzzle& puzzle) : board_(puzzle), contradiction_(board_.CluesRepeat()) {}

bool LogicalSolver::Restrict(int cell, Digits allowed)
{
    Digits& cand = board_.Candidates()[cell];
    const Digits reduced = cand & allowed;
    if (reduced == cand)
        return false;
    cand = reduced;
    if (reduced == 0)
        contradiction_ = true;
    return true;
}

bool LogicalSolver::Solved() const
{
    if (contradiction_)
        return false;
    for (int i = 0; i < CellCount; ++i)
        if (!board_.Lines().black[i] && !IsSingle(board_.Candidates()[i]))
            return false;
    // One candidate in each white cell is not enough: two cells may hold digits that clash.
    return !board_.Clash();
}

bool LogicalSolver::Apply(Deduction deduction)
{
    if (contradiction_)
        return false;
    bool progress = false;
    const auto apply = [&](const Conclusion& conclusion) {
        contradiction_ |= !board_.Take(conclusion, progress);
        return !contradiction_;
    };
    for (int f = 0; f < StepFormCount && !contradiction_; ++f)
        if (const auto form = static_cast<StepForm>(f); DeductionOf(form) == deduction)
            board_.Each(form, apply);
    // A contradiction counts as progress, so Solve still credits the deduction that found it
    // before its loop ends.
    return progress || contradiction_;
}

LogicalResult LogicalSolver::Solve(Deduction strongest)
{
    LogicalResult result;
    while (!contradiction_) {
        bool open = false;
        for (int i = 0; i < CellCount && !open; ++i)
            open = !board_.Lines().black[i] && !IsSingle(board_.Candidates()[i]);
        if (!open)
            break;
        bool progress = false;
        // Progress ends this loop and the next round starts at 0 again: if 0 and 1 fail and 2
        // succeeds, 0 is tried next. This keeps hardest from naming a deduction that an easier one
        // could have replaced at that point.
        for (int d = 0; d <= static_cast<int>(strongest) && !progress; ++d) {
            if (Apply(static_cast<Deduction>(d))) {
                progress = true;
                ++result.uses[d];
                result.hardest = std::max(result.hardest, static_cast<Deduction>(d));
            }
        }
        if (!progress)
            break;
    }
    result.solved = Solved();
    // A clash between single candidates is a contradiction too, even when no deduction reported
    // one.
    result.contradiction = contradiction_ || (!result.solved && board_.Clash());
    for (int i = 0; i < CellCount; ++i) {
        const Digits cand = board_.Candidates()[i];
        if (board_.Lines().black[i])
            result.grid[i] = static_cast<std::uint8_t>(board_.ClueDigit(i));
        else
            result.grid[i] = static_cast<std::uint8_t>(IsSingle(cand) ? LowestDigit(cand) : 0);
    }
    return result;
}

LogicalResult SolveLogically(const Puzzle& puzzle, Deduction strongest)
{
    LogicalSolver solver(puzzle);
    return solver.Solve(strongest);
}

}  // namespace trepix::solver
