// "Statistik…" with the records of a long-time player: 10,000 games over
// five years (four in five solved, day's puzzles among them, a third with
// aids), built by a seeded generator. Timed: the statistics computed by the
// flow, and the dialog opened, laid out and painted on Qt's offscreen
// platform, the records copied as the window hands them over.
#include "codetext.h"
#include "dialogs/statisticsdialog.h"
#include "gamerecords.h"
#include "grades.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace trepix {
namespace {

constexpr int Games = 10'000;
const QDate Today(2026, 12, 17);

std::vector<SolvedGame> Records()
{
    std::mt19937 random(20261217);
    std::vector<SolvedGame> records;
    records.reserve(Games);
    const QDate first = Today.addDays(-5 * 365);
    for (int i = 0; i < Games; ++i) {
        const QDate date = first.addDays(qint64(i) * 5 * 365 / Games);
        const int grade = int(random() % GradeCount) + 1;
        const qint64 ms = 120'000 + qint64(random() % 3'480'000);
        QStringList aids;
        if (random() % 3 == 0)
            aids << QStringLiteral("tip");
        const unsigned kind = random() % 10;
        const GameOutcome outcome = kind < 8 ? GameOutcome::Solved : kind == 8 ? GameOutcome::Left
                                                                                : GameOutcome::SolutionShown;
        const QDate day = random() % 4 == 0 ? date : QDate();
        records.emplace_back(CollectionCode(int(random() % 300) + 1, int(random() % 16)), grade, ms, aids, date,
                             outcome, day);
    }
    return records;
}

const std::vector<SolvedGame>& History()
{
    static const std::vector<SolvedGame> records = Records();
    return records;
}

void BM_ComputeStatistics(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeStatistics(History()));
        benchmark::DoNotOptimize(DayStreaks(History(), Today));
    }
}
BENCHMARK(BM_ComputeStatistics)->Unit(benchmark::kMillisecond);

// From the menu to the painted dialog: the records copied, computed, the
// tables filled, and the whole window laid out and drawn once.
void BM_OpenStatistics(benchmark::State& state)
{
    for (auto _ : state) {
        StatisticsDialog dialog(History(), Today, [] {});
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(BM_OpenStatistics)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trepix

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
