#include "verdict.h"

#include "exact_solver.h"
#include "grades.h"
#include "layout.h"
#include "logical_solver.h"
#include "rng.h"
#include "wording.h"

#include <algorithm>

namespace trepix::solver {

namespace {

// The exact count's first budget of branchings, and the random tries
// between its runs.
constexpr long FirstBudget = 2048;
constexpr int RandomTries = 8;
// Random tries in the same order every time: a board gets the same verdict.
constexpr std::uint64_t RandomSeed = 29;

using wording::CellPlace;
using wording::LineName;

// Two equal digits shown in one row or column: two givens, a given and a
// clue, or two clues.
std::optional<Verdict> LineClash(const Puzzle& problem, const Layout& layout)
{
    for (int line = 0; line < 2 * Side; ++line) {
        std::array<int, Side + 1> first{};
        first.fill(-1);
        for (const int cell : layout.lines[line]) {
            const int digit = problem.shown[cell];
            if (digit == 0)
                continue;
            if (first[digit] < 0) {
                first[digit] = cell;
                continue;
            }
            const int other = first[digit];
            Verdict verdict;
            verdict.kind = VerdictKind::Clash;
            verdict.cells = {Cell::OfIndex(other), Cell::OfIndex(cell)};
            const std::string d = std::to_string(digit);
            if (!problem.black[other] && !problem.black[cell]) {
                verdict.line = "Widerspruch: zwei " + d + " in " + LineName(line) + ".";
            } else {
                const int clue = problem.black[other] ? other : cell;
                verdict.line = "Widerspruch: Hinweis " + d + " in " + CellPlace(Cell::OfIndex(clue)) + " und eine " + d +
                               (line < Side ? " in seiner Zeile." : " in seiner Spalte.");
            }
            return verdict;
        }
    }
    return std::nullopt;
}

// A run whose given digits lie too far apart to be consecutive.
std::optional<Verdict> RunClash(const Puzzle& problem, const Layout& layout)
{
    for (const Run& run : layout.runs) {
        int low = 10;
        int high = 0;
        int lowCell = -1;
        int highCell = -1;
        for (int j = 0; j < run.length; ++j) {
            const int cell = run.cells[static_cast<std::size_t>(j)];
            const int digit = problem.shown[cell];
            if (digit == 0)
                continue;
            if (digit < low) {
                low = digit;
                lowCell = cell;
            }
            if (digit > high) {
                high = digit;
                highCell = cell;
            }
        }
        if (lowCell < 0 || high - low < run.length)
            continue;
        const Cell from = Cell::OfIndex(run.cells[0]);
        const Cell to = Cell::OfIndex(run.cells[static_cast<std::size_t>(run.length - 1)]);
        const bool inRow = run.line < Side;
        Verdict verdict;
        verdict.kind = VerdictKind::Clash;
        verdict.cells = {Cell::OfIndex(lowCell), Cell::OfIndex(highCell)};
        verdict.line = "Widerspruch: die " +
                       wording::RunPlace(run.line, inRow ? from.col : from.row, inRow ? to.col : to.row) + " hat " +
                       std::to_string(run.length) + " Felder und kann " + std::to_string(low) + " und " +
                       std::to_string(high) + " nicht zugleich halten.";
        return verdict;
    }
    return std::nullopt;
}

}  // namespace

Verdict Judge(const Puzzle& entered, const std::atomic<bool>* cancel, long nodeLimit)
{
    // Judged as entered: a solution it may hold is not read, and a digit no
    // cell can hold counts as none.
    Puzzle problem;
    problem.black = entered.black;
    for (int i = 0; i < CellCount; ++i)
        problem.shown[i] = static_cast<std::uint8_t>(entered.shown[i] <= 9 ? entered.shown[i] : 0);
    const Layout layout(problem.black);
    if (auto clash = LineClash(problem, layout))
        return *clash;
    if (auto clash = RunClash(problem, layout))
        return *clash;

    // A board that leaves much open, as while a puzzle is typed in, can
    // hold the exact search in a corner of no solution for long, while
    // random tries find two solutions at once. So the exact count runs with
    // a budget that doubles, and between its runs random tries as long as
    // it look for two different solutions.
    ExactSolver solver(problem, ExactSolver::Reach::Matching);
    Rng rng(RandomSeed);
    std::optional<DigitGrid> tried;
    std::optional<std::pair<DigitGrid, DigitGrid>> two;
    long spent = 0;
    int count = 0;
    for (long budget = FirstBudget;; budget *= 2) {
        if (nodeLimit > 0)
            budget = std::min(budget, std::max(1L, nodeLimit - spent));
        count = solver.Count(2, cancel, budget);
        spent += solver.Nodes();
        if (!solver.Stopped())
            break;
        if (cancel && cancel->load(std::memory_order_relaxed))
            return Verdict{};
        if (nodeLimit > 0 && spent >= nodeLimit) {
            Verdict undecided;
            undecided.kind = VerdictKind::Undecided;
            undecided.line = "Noch nicht entschieden: zu viel ist offen, um die Lösungen zu zählen.";
            return undecided;
        }
        for (int i = 0; i < RandomTries && !two; ++i) {
            long tryBudget = std::max(1L, budget / RandomTries);
            if (nodeLimit > 0) {
                if (spent >= nodeLimit)
                    break;
                tryBudget = std::min(tryBudget, nodeLimit - spent);
            }
            const auto found = solver.FindRandom(rng, tryBudget, cancel);
            spent += solver.Nodes();
            if (!found)
                continue;
            if (!tried)
                tried = found;
            else if (*found != *tried)
                two.emplace(*tried, *found);
        }
        if (two)
            break;
    }
    Verdict verdict;
    if (two || count >= 2) {
        const DigitGrid& a = two ? two->first : solver.Solutions()[0];
        const DigitGrid& b = two ? two->second : solver.Solutions()[1];
        int cell = 0;
        while (cell < CellCount - 1 && a[cell] == b[cell])
            ++cell;
        verdict.kind = VerdictKind::Several;
        verdict.cells = {Cell::OfIndex(cell)};
        verdict.digits[0] = std::min(a[cell], b[cell]);
        verdict.digits[1] = std::max(a[cell], b[cell]);
        verdict.line = "Mehrere Lösungen – zum Beispiel in " + CellPlace(verdict.cells[0]) + ": " +
                       std::to_string(verdict.digits[0]) + " oder " + std::to_string(verdict.digits[1]) + ".";
        return verdict;
    }
    if (count == 0) {
        verdict.kind = VerdictKind::NoSolution;
        verdict.line = "Keine Lösung.";
        return verdict;
    }
    verdict.puzzle = problem;
    verdict.puzzle->solution = solver.Solutions()[0];
    const LogicalResult reasoned = SolveLogically(problem);
    if (reasoned.solved) {
        verdict.kind = VerdictKind::Unique;
        verdict.grade = static_cast<int>(GradeOf(reasoned.hardest));
        verdict.line =
            std::string("Eindeutig, mit Überlegung lösbar – Schwierigkeit: ") + trepix::GradeName(verdict.grade) + ".";
    } else {
        verdict.kind = VerdictKind::ByTrying;
        verdict.line = "Eindeutig, aber nur mit Probieren lösbar.";
    }
    return verdict;
}

}  // namespace trepix::solver
