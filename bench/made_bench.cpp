// Making puzzles in the game: the time one made puzzle takes per grade
// (median and 95th percentile over many seeds, as the game draws them), the
// time from "Neues Spiel" to the new board with "neu erzeugt" against the
// collection, and the memory after many made games. Runs the window on Qt's
// offscreen platform unless another is chosen.
#include "builtin_puzzles.h"
#include "gameclock.h"
#include "madepuzzle.h"
#include "rng.h"
#include "puzzlemaker.h"
#include "window/utrepix.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace trepix {
namespace {

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * double(values.size() - 1) + 0.5)];
}

// Resident memory in MB, from /proc.
double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void MakingPerGrade(int seeds)
{
    solver::Rng draw(88);
    for (int grade = 1; grade <= GradeCount; ++grade) {
        std::vector<double> ms;
        for (int i = 0; i < seeds; ++i) {
            const PuzzleRef ref = PuzzleRef::Made(NewestMadeVersion, grade, static_cast<std::uint32_t>(draw.Next()));
            const auto start = std::chrono::steady_clock::now();
            const auto made = solver::MakePuzzle(ref);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!made)
                std::printf("no puzzle for %s\n", PuzzleCode(ref).c_str());
        }
        std::printf("making a puzzle, grade %d (%s), %d seeds: median %.1f ms, 95th percentile %.1f ms\n", grade,
                    GradeName(grade), seeds, Percentile(ms, 0.5), Percentile(ms, 0.95));
    }
}

// "Neues Spiel" to the new board on screen, with the next made puzzle
// ready as the game keeps it; games counts the games timed. Before each,
// the window waits a moment, as while a player looks at the finished
// board, in both modes alike: otherwise the collection's games would be
// timed back to back, with everything in the caches, and the made ones
// right after the maker's thread worked through them.
void NewGames(Tftrepix& window, bool made, int games, std::vector<double>& ms)
{
    auto* maker = window.findChild<PuzzleMaker*>();
    for (int i = 0; i < games; ++i) {
        if (made)
            while (maker->Kept() == 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QTest::qWait(20);
        const PuzzleRef before = *window.session().Current();
        QElapsedTimer timer;
        timer.start();
        window.D2Click();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (*window.session().Current() == before)
            std::printf("the new game was not there at once\n");
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace trepix

int main(int argc, char** argv)
{
    using namespace trepix;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 100;
    const int games = argc > 2 ? std::atoi(argv[2]) : 1000;
    MakingPerGrade(seeds);

    StdRandomSource random(7);
    SteadyTimeSource clock;
    Tftrepix window(BuiltinPuzzleList(), random, clock);
    window.SetPuzzleGrades(BuiltinPuzzleGrades());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the benchmark window was never exposed");
    for (const bool made : {false, true}) {
        if (made)
            window.findChild<QAction*>(QStringLiteral("MadeAnewAction"))->trigger();
        std::vector<double> ms;
        NewGames(window, made, 50, ms);
        std::printf("\"Neues Spiel\" to the new board, %s: median %.2f ms, 95th percentile %.2f ms\n",
                    made ? "neu erzeugt" : "aus der Sammlung", Percentile(ms, 0.5), Percentile(ms, 0.95));
    }
    std::vector<double> ignored;
    NewGames(window, true, 10, ignored);
    const double after10 = ResidentMegabytes();
    NewGames(window, true, games - 10, ignored);
    std::printf("resident memory after 10 made games %.1f MB, after %d: %.1f MB\n", after10, games,
                ResidentMegabytes());
    return 0;
}
