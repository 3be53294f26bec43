// The solvers over the whole shipped collection: the exact solver proving
// every puzzle unique, the logical solver solving every puzzle; and the step
// finder behind "Tipp" on the hardest puzzle.
#include "builtin_puzzles.h"
#include "checker.h"
#include "exact_solver.h"
#include "game.h"
#include "logical_solver.h"
#include "scripted_random.h"
#include "stepfinder.h"
#include "tip_walk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace trepix::solver;

const std::vector<Problem>& CollectionProblems()
{
    static const std::vector<Problem> problems = [] {
        std::vector<Problem> list;
        for (const auto& entry : ReadCollection(trepix::BuiltinPuzzleList()).puzzles)
            list.push_back(Problem::FromPuzzle(entry.puzzle));
        return list;
    }();
    return problems;
}

void BM_ExactSolverProvesCollectionUnique(benchmark::State& state)
{
    const auto& problems = CollectionProblems();
    long nodes = 0;
    for (auto _ : state) {
        for (const Problem& problem : problems) {
            ExactSolver solver(problem);
            const int solutions = solver.Count(2);
            if (solutions != 1)
                state.SkipWithError("a puzzle of the collection is not unique");
            nodes += solver.Nodes();
            benchmark::DoNotOptimize(solutions);
        }
    }
    state.counters["puzzles"] = static_cast<double>(problems.size());
    state.counters["branchings/collection"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(problems.size()));
}
BENCHMARK(BM_ExactSolverProvesCollectionUnique)->Unit(benchmark::kMillisecond);

void BM_LogicalSolverSolvesCollection(benchmark::State& state)
{
    const auto& problems = CollectionProblems();
    for (auto _ : state) {
        for (const Problem& problem : problems) {
            const LogicalResult result = SolveLogically(problem);
            if (!result.solved)
                state.SkipWithError("a puzzle of the collection needs guessing");
            benchmark::DoNotOptimize(result.grid);
        }
    }
    state.counters["puzzles"] = static_cast<double>(problems.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(problems.size()));
}
BENCHMARK(BM_LogicalSolverSolvesCollection)->Unit(benchmark::kMillisecond);

}  // namespace

// "Tipp" on the hardest puzzle of the collection: the one of the highest
// grade whose logical solution needs the most sweeps of the hardest
// deductions. The player follows every tip from the fresh board to the
// solution; each position of that walk is one tip to find. At every
// position the player's pencil marks show everything the tips so far
// concluded, so the finder has to take all of it again, silently, before
// it reaches the next step: the later positions are the dearer ones.
struct TipWalk {
    int puzzle = 0;
    std::vector<trepix::Board> positions;
};

const TipWalk& HardestPuzzleWalk()
{
    static const TipWalk walk = [] {
        TipWalk made;
        std::array<int, DeductionCount + 1> best{};
        for (const auto& entry : ReadCollection(trepix::BuiltinPuzzleList()).puzzles) {
            const LogicalResult result = SolveLogically(Problem::FromPuzzle(entry.puzzle));
            // Grade first, then the sweeps of each deduction from the hardest down.
            std::array<int, DeductionCount + 1> key{static_cast<int>(GradeOf(result.hardest))};
            for (int d = 0; d < DeductionCount; ++d)
                key[d + 1] = result.uses[DeductionCount - 1 - d];
            if (key > best) {
                best = key;
                made.puzzle = entry.number;
            }
        }
        trepix::test::ScriptedRandom random;
        trepix::Game game(trepix::BuiltinPuzzleList(), random);
        game.SetUpPuzzle(made.puzzle, 0);
        trepix::Board board = game.board;
        while (!board.IsSolved()) {
            made.positions.push_back(board);
            const Step step = FindStep(board);
            if (step.outcome != Step::Outcome::Deduced)
                break;
            trepix::test::Follow(board, step);
        }
        return made;
    }();
    return walk;
}

// Every tip of the walk in turn. The counters give the spread over the
// positions: the median and the 95th percentile of one tip, and the worst.
void BM_TipAlongTheHardestPuzzle(benchmark::State& state)
{
    const TipWalk& walk = HardestPuzzleWalk();
    std::vector<std::vector<double>> times(walk.positions.size());
    std::size_t at = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Step step = FindStep(walk.positions[at]);
        times[at].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(step);
        at = (at + 1) % walk.positions.size();
    }
    // Each position's own median, then the spread over positions.
    std::vector<double> perTip;
    for (auto& samples : times) {
        if (samples.empty())
            continue;
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        perTip.push_back(samples[samples.size() / 2]);
    }
    std::sort(perTip.begin(), perTip.end());
    const auto percentile = [&](double p) {
        return perTip[std::min(perTip.size() - 1, static_cast<std::size_t>(p * perTip.size()))];
    };
    state.counters["puzzle"] = walk.puzzle;
    state.counters["tips"] = static_cast<double>(walk.positions.size());
    state.counters["median_ms"] = percentile(0.5);
    state.counters["p95_ms"] = percentile(0.95);
    state.counters["max_ms"] = perTip.back();
}
BENCHMARK(BM_TipAlongTheHardestPuzzle)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The dearest position of the walk alone, repeated: the median and the 95th
// percentile of the repetitions.
void BM_TipAtTheDearestPosition(benchmark::State& state)
{
    const TipWalk& walk = HardestPuzzleWalk();
    static const std::size_t dearest = [&] {
        std::size_t found = 0;
        double longest = 0;
        for (std::size_t i = 0; i < walk.positions.size(); ++i) {
            double best = 1e9;
            for (int round = 0; round < 5; ++round) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(FindStep(walk.positions[i]));
                best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            if (best > longest) {
                longest = best;
                found = i;
            }
        }
        return found;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindStep(walk.positions[dearest]));
    state.counters["position"] = static_cast<double>(dearest);
}
BENCHMARK(BM_TipAtTheDearestPosition)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(20)
    ->ComputeStatistics("p95",
                        [](const std::vector<double>& v) {
                            std::vector<double> sorted = v;
                            std::sort(sorted.begin(), sorted.end());
                            return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(0.95 * sorted.size()))];
                        })
    ->ReportAggregatesOnly(true);
