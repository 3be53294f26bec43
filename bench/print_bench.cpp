// Printing 100 made puzzles into a PDF, as "Spiel › Drucken…" does it: the
// wall time from the choice to the file, the peak memory, and how the
// window's thread answers meanwhile (the longest and the 99th percentile
// gap between the ticks of a 10 ms timer on it). Runs on Qt's offscreen
// platform unless another is chosen; the PDF goes into a temporary folder.
//   print_bench [GRADE [KEEP.pdf]]
#include "builtin_puzzles.h"
#include "gameclock.h"
#include "gamesession.h"
#include "grades.h"
#include "print/printflow.h"
#include "random.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace trepix {
namespace {

// The peak and the present resident memory in MB, from /proc.
double StatusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0.0;
}

class FixedPath final : public PrintFlow {
public:
    using PrintFlow::PrintFlow;
    QString path;

protected:
    QString AskPdfPath(QWidget*) override { return path; }
};

void PrintMade(int count, int grade, int perPage, bool solutions, std::uint64_t seed, const QString& keep)
{
    QTemporaryDir folder;
    SteadyTimeSource time;
    StdRandomSource random(seed);
    GameSession session(BuiltinPuzzleList(), random, time);
    QWidget window;
    auto* flow = new FixedPath(session, random, [](const QString& line) { std::printf("told: %s\n", qPrintable(line)); },
                               &window);
    flow->path = folder.filePath(QStringLiteral("made.pdf"));

    // The window's thread: a 10 ms timer whose gaps show how long it waited.
    std::vector<double> gaps;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        gaps.push_back(double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });

    PrintChoice choice;
    choice.what = PrintChoice::What::Made;
    choice.count = count;
    choice.grade = grade;
    choice.sheets = {perPage, solutions, false};
    QEventLoop loop;
    QObject::connect(flow, &PrintFlow::finished, &loop, &QEventLoop::quit);
    const double before = StatusMegabytes("VmRSS:");
    QElapsedTimer wall;
    wall.start();
    sinceTick.start();
    tick.start();
    flow->Start(choice, PrintFlow::Action::Pdf);
    loop.exec();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    tick.stop();
    std::sort(gaps.begin(), gaps.end());
    const double p99 = gaps.empty() ? 0 : gaps[std::size_t(0.99 * double(gaps.size() - 1))];
    std::printf("%d made puzzles (%s), %d to a page%s: %.2f s to the PDF (%lld kB), resident %.1f MB before, peak "
                "%.1f MB; window thread: %zu ticks, gap 99th percentile %.1f ms, longest %.1f ms\n",
                count, GradeName(grade), perPage, solutions ? " with solutions" : "", seconds,
                QFileInfo(folder.filePath(QStringLiteral("made.pdf"))).size() / 1024, before,
                StatusMegabytes("VmHWM:"), gaps.size(), p99, gaps.empty() ? 0 : gaps.back());
    if (!keep.isEmpty())
        QFile::copy(folder.filePath(QStringLiteral("made.pdf")), keep);

    // For comparison, the same timer with nothing else to do for 2 s.
    gaps.clear();
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, &loop, &QEventLoop::quit);
    sinceTick.restart();
    tick.start();
    stop.start(2000);
    loop.exec();
    tick.stop();
    std::sort(gaps.begin(), gaps.end());
    std::printf("the same timer idle: %zu ticks, gap 99th percentile %.1f ms, longest %.1f ms\n", gaps.size(),
                gaps[std::size_t(0.99 * double(gaps.size() - 1))], gaps.back());
}

}  // namespace
}  // namespace trepix

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int grade = argc > 1 ? std::atoi(argv[1]) : trepix::AllGrades;
    // print_bench [GRADE [KEEP.pdf]]: the grade (0 for any) and where to
    // keep a copy of the PDF.
    trepix::PrintMade(100, grade, 6, true, 88, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    return 0;
}
