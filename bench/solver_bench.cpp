// The solvers over the whole shipped collection: the exact solver proving
// every puzzle unique, the logical solver solving every puzzle; and the step
// finder behind "Tipp" on the hardest puzzle.
#include "builtin_puzzles.h"
#include "checker.h"
#include "exact_solver.h"
#include "fake_time.h"
#include "game.h"
#include "gamesession.h"
#include "logical_solver.h"
#include "scripted_random.h"
#include "stepfinder.h"
#include "stepsentence.h"
#include "tip_walk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace trepix::solver;
using trepix::Puzzle;

const std::vector<Puzzle>& CollectionProblems()
{
    static const std::vector<Puzzle> problems = [] {
        std::vector<Puzzle> list;
        for (const auto& entry : ReadCollection(trepix::BuiltinPuzzleList()).puzzles)
            list.push_back(entry.puzzle);
        return list;
    }();
    return problems;
}

void BM_ExactSolverProvesCollectionUnique(benchmark::State& state)
{
    const auto& problems = CollectionProblems();
    long nodes = 0;
    for (auto _ : state) {
        for (const Puzzle& problem : problems) {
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
        for (const Puzzle& problem : problems) {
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
            const LogicalResult result = SolveLogically(entry.puzzle);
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

namespace {

// The median, the 95th percentile and the worst of one sample a position.
void SetSpread(benchmark::State& state, std::vector<std::vector<double>>& times)
{
    std::vector<double> perPosition;
    for (auto& samples : times) {
        if (samples.empty())
            continue;
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        perPosition.push_back(samples[samples.size() / 2]);
    }
    if (perPosition.empty())
        return;
    std::sort(perPosition.begin(), perPosition.end());
    const auto percentile = [&](double p) {
        return perPosition[std::min(perPosition.size() - 1, static_cast<std::size_t>(p * perPosition.size()))];
    };
    state.counters["positions"] = static_cast<double>(perPosition.size());
    state.counters["median_ms"] = percentile(0.5);
    state.counters["p95_ms"] = percentile(0.95);
    state.counters["max_ms"] = perPosition.back();
}

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// "Tipp" pressed once, twice and three times in the game session, at every
// position of the walk: the time of the press that shows level 1, 2 or 3
// (the argument). Level 1 finds the step with all its levels; 2 and 3 show
// what was found.
void BM_TipLevelInTheSession(benchmark::State& state)
{
    const TipWalk& walk = HardestPuzzleWalk();
    const int level = static_cast<int>(state.range(0));
    trepix::test::ScriptedRandom random;
    trepix::test::FakeTime time;
    std::vector<std::vector<double>> times(walk.positions.size());
    std::size_t at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        trepix::GameSession session(trepix::BuiltinPuzzleList(), random, time);
        session.SetTipFinder(TipFor);
        session.StartPuzzle(trepix::PuzzleRef::Collection(walk.puzzle, 0));
        session.game().board = walk.positions[at];
        for (int shown = 1; shown < level; ++shown)
            session.Tip();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const trepix::CommandResult did = session.Tip();
        times[at].push_back(Milliseconds(start));
        if (session.TipLevelShown() != level)
            state.SkipWithError("the level asked for is not on show");
        benchmark::DoNotOptimize(did);
        at = (at + 1) % walk.positions.size();
    }
    state.counters["level"] = level;
    SetSpread(state, times);
}
// A fixed count: the set-up of each press, which is not timed, costs far
// more than the presses of levels 2 and 3.
BENCHMARK(BM_TipLevelInTheSession)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The search for the player's mistakes, at every position of the walk with
// one planted in the last open cell, so that every cell before it is
// looked at: pencil marks that lack the cell's digit (the argument 0), or a
// wrong value (1). The whole tip is timed, as "Tipp" finds it.
void BM_MistakeSearch(benchmark::State& state)
{
    const TipWalk& walk = HardestPuzzleWalk();
    const bool wrongValue = state.range(0) == 1;
    std::vector<trepix::Board> boards;
    for (trepix::Board board : walk.positions) {
        for (int index = trepix::BoardCells - 1; index >= 0; --index) {
            const auto [c, r] = trepix::Cell::OfIndex(index);
            if (board.Kind[c][r] != trepix::ckFree || board.Solution[c][r] == 0 || board.Entry[c][r] != 0)
                continue;
            const int digit = board.Solution[c][r];
            // Two digits after the cell's own, or the first of them alone.
            const int other = digit % 9 + 1;
            const std::string marks = std::to_string(other) + std::to_string(other % 9 + 1);
            board.StoreNotes(c, r, wrongValue ? marks.substr(0, 1) : marks);
            break;
        }
        boards.push_back(board);
    }
    std::vector<std::vector<double>> times(boards.size());
    std::size_t at = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const trepix::BoardTip tip = TipFor(boards[at]);
        times[at].push_back(Milliseconds(start));
        const trepix::TipKind expected = wrongValue ? trepix::TipKind::WrongValue : trepix::TipKind::StruckCandidate;
        if (tip.kind != expected)
            state.SkipWithError("the planted mistake was not found");
        benchmark::DoNotOptimize(tip);
        at = (at + 1) % boards.size();
    }
    SetSpread(state, times);
}
BENCHMARK(BM_MistakeSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
