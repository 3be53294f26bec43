// The editor's verdict: on every complete puzzle of the collection as a
// player enters it, on the boards a player passes through while typing a
// puzzle in row by row, on random partial boards, and how soon a search
// stops once the next change cancels it. Times per board are reported as
// median, 95th percentile and maximum in milliseconds.
#include "builtin_puzzles.h"
#include "checker.h"
#include "verdict.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace trepix;
using namespace trepix::solver;
using Clock = std::chrono::steady_clock;

// Puzzles typed in for the typing boards, and taken apart for the random
// ones: a sparse board can take the editor's whole limit of branchings,
// seconds, so a handful keeps the run within minutes.
constexpr std::size_t TypedPuzzles = 3;
constexpr std::size_t RandomPuzzles = 10;

Puzzle EnteredOf(const Puzzle& puzzle)
{
    Puzzle entered;
    for (int i = 0; i < CellCount; ++i) {
        entered.black[static_cast<std::size_t>(i)] = puzzle.IsBlack(i);
        if (puzzle.shown[static_cast<std::size_t>(i)] != 0)
            entered.shown[static_cast<std::size_t>(i)] = puzzle.solution[static_cast<std::size_t>(i)];
    }
    return entered;
}

const std::vector<Puzzle>& Collection()
{
    static const std::vector<Puzzle> puzzles = [] {
        std::vector<Puzzle> list;
        for (const auto& entry : ReadCollection(BuiltinPuzzleList()).puzzles)
            list.push_back(EnteredOf(entry.puzzle));
        return list;
    }();
    return puzzles;
}

// Every board met while typing a puzzle in cell by cell, row by row:
// the first k cells as entered, the rest still empty and white.
const std::vector<Puzzle>& TypingBoards()
{
    static const std::vector<Puzzle> boards = [] {
        std::vector<Puzzle> list;
        for (std::size_t p = 0; p < TypedPuzzles; ++p) {
            const Puzzle& full = Collection()[p];
            Puzzle board;
            for (int i = 0; i < CellCount; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (!full.black[at] && full.shown[at] == 0)
                    continue;  // typing an empty cell changes nothing
                board.black[at] = full.black[at];
                board.shown[at] = full.shown[at];
                list.push_back(board);
            }
        }
        return list;
    }();
    return boards;
}

// Random partial boards: a collection puzzle's layout with each of its
// clues and givens kept with a chance of one half, and the same with a
// random layout of about a quarter black cells and random digits.
const std::vector<Puzzle>& RandomBoards()
{
    static const std::vector<Puzzle> boards = [] {
        std::mt19937 random(2026);
        std::vector<Puzzle> list;
        for (std::size_t p = 0; p < RandomPuzzles; ++p) {
            const Puzzle& full = Collection()[p];
            Puzzle kept = full;
            for (auto& digit : kept.shown)
                if (random() % 2 == 0)
                    digit = 0;
            list.push_back(kept);
            Puzzle wild;
            for (int i = 0; i < CellCount; ++i) {
                wild.black[static_cast<std::size_t>(i)] = random() % 4 == 0;
                if (random() % 6 == 0)
                    wild.shown[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(random() % 9 + 1);
            }
            list.push_back(wild);
        }
        return list;
    }();
    return boards;
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

void Judged(benchmark::State& state, const std::vector<Puzzle>& boards)
{
    std::vector<double> milliseconds;
    long gaveUp = 0;
    for (auto _ : state) {
        for (const Puzzle& board : boards) {
            const auto start = Clock::now();
            const Verdict verdict = Judge(board, nullptr, EditorNodeLimit);
            milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            gaveUp += verdict.kind == VerdictKind::Undecided ? 1 : 0;
            benchmark::DoNotOptimize(verdict);
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p95_ms"] = Percentile(milliseconds, 0.95);
    state.counters["max_ms"] = Percentile(milliseconds, 1.0);
    state.counters["gave_up"] = benchmark::Counter(static_cast<double>(gaveUp), benchmark::Counter::kAvgIterations);
}

void BM_VerdictOnCompletePuzzles(benchmark::State& state) { Judged(state, Collection()); }
BENCHMARK(BM_VerdictOnCompletePuzzles)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_VerdictWhileTyping(benchmark::State& state) { Judged(state, TypingBoards()); }
BENCHMARK(BM_VerdictWhileTyping)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VerdictOnRandomPartialBoards(benchmark::State& state) { Judged(state, RandomBoards()); }
BENCHMARK(BM_VerdictOnRandomPartialBoards)->Unit(benchmark::kMillisecond)->Iterations(1);

// The slowest random board, cancelled 1 ms into its search as the next
// change does: how long until the search has stopped.
void BM_CancelStopsTheSearch(benchmark::State& state)
{
    const Puzzle* slowest = nullptr;
    double slowestMs = -1;
    for (const Puzzle& board : RandomBoards()) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Judge(board, nullptr, EditorNodeLimit));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms > slowestMs) {
            slowestMs = ms;
            slowest = &board;
        }
    }
    std::vector<double> milliseconds;
    for (auto _ : state) {
        std::atomic<bool> cancel{false};
        std::thread search([&] { benchmark::DoNotOptimize(Judge(*slowest, &cancel)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto start = Clock::now();
        cancel = true;
        search.join();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["uncancelled_ms"] = slowestMs;
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["max_ms"] = Percentile(milliseconds, 1.0);
}
BENCHMARK(BM_CancelStopsTheSearch)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
