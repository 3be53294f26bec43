// The solvers over the whole shipped collection: the exact solver proving
// every puzzle unique, the logical solver solving every puzzle.
#include "builtin_puzzles.h"
#include "checker.h"
#include "exact_solver.h"
#include "logical_solver.h"

#include <benchmark/benchmark.h>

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
