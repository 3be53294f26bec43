#include "logical_solver.h"

#include "runfillings.h"

#include <algorithm>
#include <bit>

namespace trepix::solver {

namespace {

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
    return GradeNames[static_cast<int>(grade) - 1];
}

std::optional<Grade> ParseGrade(std::string_view name)
{
    for (int g = 0; g < GradeCount; ++g)
        if (GradeNames[g] == name)
            return static_cast<Grade>(g + 1);
    return std::nullopt;
}

LogicalSolver::LogicalSolver(const Problem& problem)
    : layout_(problem.black)
{
    for (int i = 0; i < CellCount; ++i) {
        if (problem.black[i] && problem.shown[i] != 0) {
            const Digits clue = Bit(problem.shown[i]);
            clueDigits_[i] = problem.shown[i];
            if ((clues_[Layout::RowLine(i)] | clues_[Layout::ColumnLine(i)]) & clue)
                contradiction_ = true;
            clues_[Layout::RowLine(i)] |= clue;
            clues_[Layout::ColumnLine(i)] |= clue;
        }
    }
    for (int i = 0; i < CellCount; ++i) {
        if (problem.black[i])
            cand_[i] = 0;
        else
            cand_[i] = problem.shown[i] != 0 ? Bit(problem.shown[i]) : AllDigits;
    }
}

bool LogicalSolver::Restrict(int cell, Digits allowed)
{
    const Digits reduced = cand_[cell] & allowed;
    if (reduced == cand_[cell])
        return false;
    cand_[cell] = reduced;
    if (reduced == 0)
        contradiction_ = true;
    return true;
}

bool LogicalSolver::Solved() const
{
    if (contradiction_)
        return false;
    for (int i = 0; i < CellCount; ++i)
        if (!layout_.black[i] && !IsSingle(cand_[i]))
            return false;
    return Consistent();
}

bool LogicalSolver::Consistent() const
{
    for (int line = 0; line < 2 * Side; ++line) {
        Digits seen = clues_[line];
        for (const int cell : layout_.lines[line]) {
            if (IsSingle(cand_[cell])) {
                if (seen & cand_[cell])
                    return false;
                seen |= cand_[cell];
            }
        }
    }
    for (const Run& run : layout_.runs)
        if (FeasibleStarts(cand_, run) == 0)
            return false;
    return true;
}

bool LogicalSolver::ApplyRowColumn()
{
    bool progress = false;
    for (int line = 0; line < 2 * Side; ++line) {
        Digits placed = clues_[line];
        for (const int cell : layout_.lines[line]) {
            if (IsSingle(cand_[cell])) {
                if (placed & cand_[cell])
                    contradiction_ = true;
                placed |= cand_[cell];
            }
        }
        for (const int cell : layout_.lines[line])
            if (cand_[cell] != 0 && !IsSingle(cand_[cell]))
                progress |= Restrict(cell, static_cast<Digits>(~placed));
    }
    return progress || contradiction_;
}

bool LogicalSolver::ApplyRunRange()
{
    bool progress = false;
    for (const Run& run : layout_.runs) {
        const unsigned starts = FeasibleStarts(cand_, run);
        if (starts == 0) {
            contradiction_ = true;
            return true;
        }
        const Digits allowed = DigitsOfAnyRange(starts, run.length);
        const Digits sure = DigitsOfEveryRange(starts, run.length);
        for (int j = 0; j < run.length; ++j)
            progress |= Restrict(run.cells[j], allowed);
        // A digit the run must hold that only one of its cells can take.
        for (Digits open = sure; open != 0; open &= open - 1) {
            const Digits digit = static_cast<Digits>(open & -open);
            int holder = -1;
            int count = 0;
            for (int j = 0; j < run.length; ++j) {
                if (cand_[run.cells[j]] & digit) {
                    holder = run.cells[j];
                    ++count;
                }
            }
            if (count == 1)
                progress |= Restrict(holder, digit);
        }
    }
    return progress;
}

bool LogicalSolver::ApplyRequiredDigits()
{
    bool progress = false;
    for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r) {
        const Run& run = layout_.runs[r];
        const unsigned starts = FeasibleStarts(cand_, run);
        const Digits sure = DigitsOfEveryRange(starts, run.length);
        if (starts == 0 || sure == 0)
            continue;
        const int direction = run.line < Side ? 0 : 1;
        for (const int cell : layout_.lines[run.line])
            if (!layout_.black[cell] && layout_.runOf[cell][direction] != r)
                progress |= Restrict(cell, static_cast<Digits>(~sure));
    }
    return progress;
}

bool LogicalSolver::ApplySets()
{
    bool progress = false;
    // Naked sets: k open cells of a line that together hold only k digits.
    for (int line = 0; line < 2 * Side; ++line) {
        std::array<int, Side> open{};
        int n = 0;
        for (const int cell : layout_.lines[line])
            if (cand_[cell] != 0 && !IsSingle(cand_[cell]))
                open[n++] = cell;
        for (unsigned subset = 1; subset < (1u << n); ++subset) {
            const int size = std::popcount(subset);
            if (size < 2 || size >= n)
                continue;
            Digits together = 0;
            for (int j = 0; j < n; ++j)
                if (subset & (1u << j))
                    together |= cand_[open[j]];
            if (CountDigits(together) != size)
                continue;
            for (int j = 0; j < n; ++j)
                if (!(subset & (1u << j)))
                    progress |= Restrict(open[j], static_cast<Digits>(~together));
        }
    }
    // Hidden sets: k digits a run must hold that only k of its cells can take.
    for (const Run& run : layout_.runs) {
        const unsigned starts = FeasibleStarts(cand_, run);
        const Digits sure = DigitsOfEveryRange(starts, run.length);
        if (starts == 0)
            continue;
        Digits placed = 0;
        for (int j = 0; j < run.length; ++j)
            if (IsSingle(cand_[run.cells[j]]))
                placed |= cand_[run.cells[j]];
        const Digits wanted = sure & ~placed;
        for (Digits subset = wanted; subset != 0; subset = (subset - 1) & wanted) {
            const int size = CountDigits(subset);
            if (size < 2)
                continue;
            unsigned holders = 0;
            for (int j = 0; j < run.length; ++j)
                if (cand_[run.cells[j]] & subset)
                    holders |= 1u << j;
            if (std::popcount(holders) != size)
                continue;
            for (int j = 0; j < run.length; ++j)
                if (holders & (1u << j))
                    progress |= Restrict(run.cells[j], subset);
        }
    }
    return progress;
}

bool LogicalSolver::ApplyRunCombinations()
{
    bool progress = false;
    for (const Run& run : layout_.runs) {
        const std::array<Digits, Side> support = RunSupport(cand_, run);
        for (int j = 0; j < run.length; ++j)
            progress |= Restrict(run.cells[j], support[j]);
    }
    return progress;
}

bool LogicalSolver::ApplyLineCombinations()
{
    bool progress = false;
    for (int line = 0; line < 2 * Side; ++line) {
        const LineSupport joint = SupportInLine(cand_, layout_, line, clues_[line]);
        if (joint.runs.size() < 2)
            continue;
        for (std::size_t k = 0; k < joint.runs.size(); ++k) {
            const Run& run = layout_.runs[joint.runs[k]];
            for (int j = 0; j < run.length; ++j)
                progress |= Restrict(run.cells[j], joint.support[k][j]);
        }
    }
    return progress;
}

bool LogicalSolver::Apply(Deduction deduction)
{
    if (contradiction_)
        return false;
    switch (deduction) {
    case Deduction::RowColumn:
        return ApplyRowColumn();
    case Deduction::RunRange:
        return ApplyRunRange();
    case Deduction::RequiredDigits:
        return ApplyRequiredDigits();
    case Deduction::Sets:
        return ApplySets();
    case Deduction::RunCombinations:
        return ApplyRunCombinations();
    case Deduction::LineCombinations:
        return ApplyLineCombinations();
    }
    return false;
}

LogicalResult LogicalSolver::Solve(Deduction strongest)
{
    LogicalResult result;
    while (!contradiction_) {
        bool open = false;
        for (int i = 0; i < CellCount && !open; ++i)
            open = !layout_.black[i] && !IsSingle(cand_[i]);
        if (!open)
            break;
        bool progress = false;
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
    result.contradiction = contradiction_ || (!result.solved && !Consistent());
    for (int i = 0; i < CellCount; ++i) {
        if (layout_.black[i])
            result.grid[i] = clueDigits_[i];
        else
            result.grid[i] = static_cast<std::uint8_t>(IsSingle(cand_[i]) ? LowestDigit(cand_[i]) : 0);
    }
    return result;
}

LogicalResult SolveLogically(const Problem& problem, Deduction strongest)
{
    LogicalSolver solver(problem);
    return solver.Solve(strongest);
}

}  // namespace trepix::solver
