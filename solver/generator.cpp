/*
 * Makes puzzles by trial and rejection: each attempt draws a layout, has it filled, adds clues,
 * thins the givens and keeps the result only if its grade comes out as wanted. A failed step drops
 * the whole attempt and starts over with a new layout. All random choices draw on the one
 * generator state, so changing the number or order of draws changes every later puzzle of a seed.
 * The batch function repeats this until it has enough distinct puzzles, and the text function
 * writes them out.
 */
#include "generator.h"

#include "exact_solver.h"
#include "puzzlelist.h"

#include <algorithm>

namespace trepix::solver {

namespace {

// Black cells per board: from a fifth to a third of the 81 cells.
constexpr int MinBlack = 16;
constexpr int MaxBlack = 27;
// Black cells that show a clue.
constexpr int MinClues = 2;
constexpr int MaxClues = 8;
// Branchings the search for a filling may take before the layout is dropped.
constexpr long FillNodeLimit = 2000;

}  // namespace

Deduction StrongestDeduction(Grade grade)
{
    switch (grade) {
    case Grade::Gentle:
        return Deduction::RunRange;
    case Grade::Moderate:
        return Deduction::RequiredDigits;
    case Grade::Tough:
        return Deduction::Sets;
    case Grade::Hard:
        return Deduction::LineCombinations;
    }
    return Deduction::LineCombinations;
}

// Shuffling all cell indices and blackening the first count of them gives exactly that many
// distinct black cells, with no redraws.
std::array<bool, CellCount> Generator::RandomLayout()
{
    std::array<int, CellCount> cells{};
    for (int i = 0; i < CellCount; ++i)
        cells[i] = i;
    rng_.Shuffle(cells);
    std::array<bool, CellCount> black{};
    const int count = rng_.Between(MinBlack, MaxBlack);
    for (int k = 0; k < count; ++k)
        black[cells[k]] = true;
    return black;
}

// Must run on a complete filling, where 0 marks just the black cells. Fewer clues than wanted
// result when too few black cells have a digit free.
void Generator::AddClues(Puzzle& puzzle)
{
    std::vector<int> blacks;
    for (int i = 0; i < CellCount; ++i)
        if (puzzle.solution[i] == 0)
            blacks.push_back(i);
    rng_.Shuffle(blacks);
    const int wanted = rng_.Between(MinClues, MaxClues);
    int added = 0;
    for (const int cell : blacks) {
        if (added == wanted)
            break;
        const int row = cell / Side;
        const int col = cell % Side;
        Digits used = 0;
        for (int j = 0; j < Side; ++j) {
            used |= Bit(puzzle.solution[row * Side + j]);
            used |= Bit(puzzle.solution[j * Side + col]);
        }
        // Cells without a digit put Bit(0) into used; AllDigits lacks that bit, so it drops out
        // here. With 1 to 7 seen in the row and column, free is {8, 9}.
        const Digits free = AllDigits & ~used;
        if (free == 0)
            continue;
        std::vector<int> digits;
        for (int d = 1; d <= Side; ++d)
            if (free & Bit(d))
                digits.push_back(d);
        // The clue goes into solution too, so a later clue in the same row or column finds it in
        // used and cannot repeat it.
        puzzle.solution[cell] = static_cast<std::uint8_t>(digits[rng_.Below(static_cast<int>(digits.size()))]);
        puzzle.shown[cell] = puzzle.solution[cell];
        ++added;
    }
}

// Each given is tried once: it stays out if the puzzle is still solved without it, else it is
// restored from solution.
void Generator::ThinGivens(Puzzle& puzzle, Deduction strongest)
{
    std::vector<int> givens;
    for (int i = 0; i < CellCount; ++i)
        if (!puzzle.black[i] && puzzle.shown[i] != 0)
            givens.push_back(i);
    rng_.Shuffle(givens);
    for (const int cell : givens) {
        puzzle.shown[cell] = 0;
        if (!SolveLogically(puzzle, strongest).solved)
            puzzle.shown[cell] = puzzle.solution[cell];
    }
}

Puzzle Generator::Make(Grade grade)
{
    // A negative limit and no cancel flag leave TryMake no way to return empty, so the dereference
    // holds; the call lasts until an attempt succeeds.
    return *TryMake(grade, -1);
}

std::optional<Puzzle> Generator::TryMake(Grade grade, long maxAttempts, const std::atomic<bool>* cancel)
{
    for (long tried = 0; maxAttempts < 0 || tried < maxAttempts; ++tried) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        ++attempts_;
        Puzzle puzzle;
        puzzle.black = RandomLayout();
        ExactSolver filler(puzzle);
        const auto filling = filler.FindRandom(rng_, FillNodeLimit);
        // Empty both when the layout has no filling and when the search ran out of branchings.
        if (!filling)
            continue;
        // Every white cell given, to be thinned.
        puzzle.solution = *filling;
        puzzle.shown = *filling;
        AddClues(puzzle);
        ThinGivens(puzzle, StrongestDeduction(grade));
        // Thinning only caps the deductions, so a puzzle thinned for Hard may need nothing beyond
        // RunRange; solving again shows what it really takes.
        const LogicalResult result = SolveLogically(puzzle);
        if (!result.solved || GradeOf(result.hardest) != grade)
            continue;
        if (CountSolutions(puzzle, 2) != 1)
            continue;  // cannot happen while the deductions are sound
        return puzzle;
    }
    return std::nullopt;
}

std::vector<NumberedPuzzle> GeneratePuzzles(std::uint64_t seed, int count,
                                            const std::vector<NumberedPuzzle>& keep,
                                            std::optional<Grade> grade)
{
    Generator generator(seed);
    std::set<std::string> seen;
    for (const auto& kept : keep)
        seen.insert(CanonicalKey(kept.puzzle));
    std::vector<NumberedPuzzle> made;
    for (int number = 1; number <= count; ++number) {
        // Number 1 gets grade value 1, and number GradeCount + 1 starts again at 1.
        const Grade wanted = grade.value_or(static_cast<Grade>(1 + (number - 1) % GradeCount));
        for (;;) {
            Puzzle puzzle = generator.Make(wanted);
            // insert reports false for a key already present, from keep or from this batch; the
            // same number is then tried again.
            if (seen.insert(CanonicalKey(puzzle)).second) {
                made.push_back({number, puzzle});
                break;
            }
        }
    }
    return made;
}

std::string CollectionText(std::vector<NumberedPuzzle> puzzles)
{
    std::sort(puzzles.begin(), puzzles.end(),
              [](const NumberedPuzzle& a, const NumberedPuzzle& b) { return a.number > b.number; });
    std::string text = std::to_string(puzzles.size()) + "\n";
    for (const auto& entry : puzzles) {
        text += "[" + std::to_string(entry.number) + "\n";
        for (const auto& row : BlockRows(entry.puzzle))
            text += row + "\n";
    }
    return text + "[\n";
}

}  // namespace trepix::solver
