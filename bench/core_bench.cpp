// Timing of the puzzle logic the player waits for: setting up a new game,
// the candidate elimination aid, and undo and redo.
#include "board_fill.h"
#include "builtin_puzzles.h"
#include "game.h"
#include "history.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace trepix {
namespace {

void BM_StartNewGame(benchmark::State& state)
{
    StdRandomSource random(12345);
    Game game(BuiltinPuzzleList(), random);
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.StartNewGame());
        benchmark::DoNotOptimize(game.board);
    }
}
BENCHMARK(BM_StartNewGame)->Unit(benchmark::kMicrosecond);

// A board in mid-game: every third open cell holds its value, the others
// their pencil marks.
Board MidGameBoard(Game& game)
{
    game.StartNewGame();
    test::FillEveryThirdCell(game.board);
    return game.board;
}

void BM_CopyBoard(benchmark::State& state)
{
    StdRandomSource random(12345);
    Game game(BuiltinPuzzleList(), random);
    const Board start = MidGameBoard(game);
    for (auto _ : state) {
        game.board = start;
        benchmark::DoNotOptimize(game.board);
    }
}
BENCHMARK(BM_CopyBoard)->Unit(benchmark::kMicrosecond);

// Includes restoring the board each time; BM_CopyBoard shows that share.
void BM_EliminateCandidates(benchmark::State& state)
{
    StdRandomSource random(12345);
    Game game(BuiltinPuzzleList(), random);
    const Board start = MidGameBoard(game);
    for (auto _ : state) {
        game.board = start;
        game.EliminateCandidates();
        benchmark::DoNotOptimize(game.board);
    }
}
BENCHMARK(BM_EliminateCandidates)->Unit(benchmark::kMicrosecond);

// The steps undo and redo are timed on, both on a mid-game board: a value
// typed into the first open cell that has none, or an elimination sweep.
enum class StepKind { TypedValue, Sweep };

// Fills history with 1,000 steps that go from the mid-game board to the
// board after the step and back in turn: every step changes the same cells,
// as many as cells says. Leaves board as the last step left it.
History HistoryOfOneStep(StepKind kind, Board& board, benchmark::State& state)
{
    StdRandomSource random(12345);
    Game game(BuiltinPuzzleList(), random);
    const Board start = MidGameBoard(game);
    if (kind == StepKind::Sweep) {
        game.EliminateCandidates();
    } else {
        bool typed = false;
        for (int c = 1; c <= 9 && !typed; ++c)
            for (int r = 1; r <= 9 && !typed; ++r)
                if (game.board.IsOpen(c, r) && game.board.Entry[c][r] == 0)
                    typed = game.board.CommitEntry(c, r, std::to_string(game.board.Solution[c][r]));
    }
    int cells = 0;
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            cells += start.Notes[c][r] != game.board.Notes[c][r] ? 1 : 0;
    state.counters["cells"] = cells;
    History history;
    for (int k = 0; k < 500; ++k) {
        history.Record(start, game.board);
        history.Record(game.board, start);
    }
    board = start;
    return history;
}

// Takes one step per iteration, back (undo) or forward (redo); when the
// steps run out, the other direction brings them back untimed.
void TimeSteps(benchmark::State& state, StepKind kind, bool (History::*step)(Board&, std::vector<Cell>*),
               bool (History::*other)(Board&, std::vector<Cell>*), bool (History::*canStep)() const)
{
    Board board;
    History history = HistoryOfOneStep(kind, board, state);
    for (auto _ : state) {
        if (!(history.*canStep)()) {
            state.PauseTiming();
            while ((history.*other)(board, nullptr)) {
            }
            state.ResumeTiming();
        }
        (history.*step)(board, nullptr);
        benchmark::DoNotOptimize(board);
    }
}

void BM_Undo(benchmark::State& state, StepKind kind)
{
    TimeSteps(state, kind, &History::Undo, &History::Redo, &History::CanUndo);
}
BENCHMARK_CAPTURE(BM_Undo, TypedValue, StepKind::TypedValue);
BENCHMARK_CAPTURE(BM_Undo, Sweep, StepKind::Sweep);

void BM_Redo(benchmark::State& state, StepKind kind)
{
    TimeSteps(state, kind, &History::Redo, &History::Undo, &History::CanRedo);
}
BENCHMARK_CAPTURE(BM_Redo, TypedValue, StepKind::TypedValue);
BENCHMARK_CAPTURE(BM_Redo, Sweep, StepKind::Sweep);

// A whole game of 1,000 recorded steps, as the window records them: a copy
// of the board before each move, the move, then Record. Mostly values typed
// into open cells (some wrong) and pencil marks, every tenth move a filled
// cell and every fortieth a sweep. The counter "bytes" is the history's
// memory at the end of the game.
void BM_RecordGame(benchmark::State& state)
{
    StdRandomSource random(12345);
    Game game(BuiltinPuzzleList(), random);
    std::mt19937 moves(99);
    const auto pick = [&moves](int n) { return static_cast<int>(moves() % static_cast<unsigned>(n)); };
    std::size_t bytes = 0;
    for (auto _ : state) {
        game.StartNewGame();
        History history;
        for (int move = 1, recorded = 0; recorded < 1000; ++move) {
            const Board before = game.board;
            if (move % 40 == 0) {
                game.EliminateCandidates();
            } else if (move % 10 == 0) {
                game.FillOneCell();
            } else {
                const int c = pick(9) + 1, r = pick(9) + 1;
                const int kindOfEntry = pick(10);
                const std::string text = kindOfEntry < 6   ? std::to_string(game.board.Solution[c][r])
                                         : kindOfEntry < 8 ? std::to_string(pick(9) + 1)
                                                           : std::string("1357");
                game.board.CommitEntry(c, r, text);
            }
            recorded += history.Record(before, game.board) ? 1 : 0;
        }
        bytes = history.MemoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trepix
