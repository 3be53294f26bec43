// Timing of the puzzle logic the player waits for: setting up a new game and
// the candidate elimination aid.
#include "board_fill.h"
#include "builtin_puzzles.h"
#include "game.h"

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace trepix
