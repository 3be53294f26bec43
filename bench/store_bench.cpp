// Timing of the saved data with a long history: a store of 10,000 solved
// games and an unfinished game, read at start-up (Load), read alone
// (ParseStore), written (Save, merge and disk included) and summed up into
// the best times; and what a move costs to keep (SaveGame), with 10 and
// with 10,000 solved games on disk.
#include "aidnames.h"
#include "besttimes.h"
#include "codetext.h"
#include "store.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <iterator>
#include <random>

namespace trepix {
namespace {

constexpr int PuzzleCount = 88;
constexpr int SolvedCount = 10'000;

// Ten thousand games as a long-time player's file would hold them: every
// puzzle solved many times over five years, in any disguise, a fifth of them
// made puzzles, mostly between two minutes and an hour, a third of them with
// aids; and a game left half done.
StoreData LongHistory(int solvedCount = SolvedCount)
{
    std::mt19937 random(20240315);
    std::uniform_int_distribution<int> puzzle(1, PuzzleCount), grade(1, MaxGrade), day(0, 5 * 365 - 1);
    std::lognormal_distribution<double> minutes(2.5, 0.8);
    std::uniform_int_distribution<int> aidCount(0, 2);
    std::bernoulli_distribution withAids(1.0 / 3);
    const QStringList aidNames = AidNames({std::begin(AllAids), std::end(AllAids)});
    StoreData data;
    data.difficulty = 2;
    std::uniform_int_distribution<int> variants(0, Game::AllVariants);
    std::uniform_int_distribution<std::uint32_t> seed;
    std::bernoulli_distribution made(0.2);
    data.solved.reserve(std::size_t(solvedCount));
    for (int i = 0; i < solvedCount; ++i) {
        SolvedGame game;
        game.grade = grade(random);
        game.code = made(random) ? CodeText(PuzzleRef::Made(1, game.grade, seed(random)))
                                 : CollectionCode(puzzle(random), variants(random));
        game.milliseconds = std::min<qint64>(qint64(minutes(random) * 60'000), MaxStoredMilliseconds);
        if (withAids(random))
            for (int a = aidCount(random); a >= 0; --a)
                game.aids.append(aidNames[a]);
        game.date = QDate(2020, 1, 1).addDays(day(random));
        data.solved.push_back(game);
    }
    SavedGame game;
    game.code = CollectionCode(42, Game::VariantTranspose | Game::VariantFlip);
    std::uniform_int_distribution<int> digit(1, 9);
    for (std::size_t i = 0; i < game.notes.size(); ++i)
        game.notes[i] = i % 3 == 0 ? QString::number(digit(random)) : QStringLiteral("1 3 4 8");
    game.elapsedMilliseconds = 754'321;
    game.showCandidates = true;
    data.game = game;
    return data;
}

const StoreData& History()
{
    static const StoreData data = LongHistory();
    return data;
}

// A folder holding the store files written from a history, the long one
// unless another is given.
struct StoreOnDisk {
    explicit StoreOnDisk(const StoreData& data = History())
    {
        QFile file(path);
        const QByteArray bytes = SerializeStore(data);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ok = false;
        size = bytes.size();
        QFile game(path + QStringLiteral(".game"));
        const QByteArray gameBytes = SerializeGame(*data.game);
        if (!game.open(QIODevice::WriteOnly) || game.write(gameBytes) != gameBytes.size())
            ok = false;
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("store.json"));
    qint64 size = 0;
    bool ok = true;
};

void BM_Load(benchmark::State& state)
{
    StoreOnDisk disk;
    if (!disk.ok)
        return state.SkipWithError("cannot write the store file");
    Store store(disk.path, PuzzleCount);
    for (auto _ : state) {
        LoadResult result = store.Load();
        if (!result.problem.isEmpty() || result.data.solved.size() != SolvedCount)
            return state.SkipWithError("the store did not load whole");
        benchmark::DoNotOptimize(result);
    }
    state.counters["file_bytes"] = double(disk.size);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_ParseStore(benchmark::State& state)
{
    const QByteArray bytes = SerializeStore(History());
    for (auto _ : state) {
        std::optional<StoreData> data = ParseStore(bytes, PuzzleCount);
        if (!data)
            return state.SkipWithError("the bytes did not parse");
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ParseStore)->Unit(benchmark::kMillisecond);

void BM_SerializeStore(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SerializeStore(History()));
}
BENCHMARK(BM_SerializeStore)->Unit(benchmark::kMillisecond);

// Save over a file that already holds the same games, as when the player
// saves again: the check of the data, the lock, reading and merging the
// file on disk, writing the new one and renaming it into place.
void BM_Save(benchmark::State& state)
{
    StoreOnDisk disk;
    if (!disk.ok)
        return state.SkipWithError("cannot write the store file");
    Store store(disk.path, PuzzleCount);
    for (auto _ : state) {
        if (!store.Save(History()))
            return state.SkipWithError("Save failed");
    }
    if (store.Written() != History())
        state.SkipWithError("Save merged in games it should have found already there");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// What keeping the game after a move costs, with range(0) solved games on
// disk: the game's own file, written atomically under the lock, each time
// with another cell changed. The time should not depend on the history.
void BM_SaveAfterMove(benchmark::State& state)
{
    const StoreData data = LongHistory(int(state.range(0)));
    StoreOnDisk disk(data);
    if (!disk.ok)
        return state.SkipWithError("cannot write the store file");
    Store store(disk.path, PuzzleCount);
    if (store.Load().data != data)
        return state.SkipWithError("the store did not load whole");
    SavedGame game = *data.game;
    int move = 0;
    for (auto _ : state) {
        game.notes[std::size_t(move % 81)] = QString::number(1 + move % 9);
        ++move;
        if (!store.SaveGame(game))
            return state.SkipWithError("SaveGame failed");
    }
    state.counters["file_bytes"] = double(disk.size);
}
BENCHMARK(BM_SaveAfterMove)->Arg(10)->Arg(SolvedCount)->Unit(benchmark::kMillisecond);

void BM_TimesByPuzzle(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TimesByPuzzle(History().solved));
}
BENCHMARK(BM_TimesByPuzzle)->Unit(benchmark::kMicrosecond);

void BM_TimesByGrade(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TimesByGrade(History().solved));
}
BENCHMARK(BM_TimesByGrade)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trepix
