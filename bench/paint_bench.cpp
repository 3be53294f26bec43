// Timing of a full repaint of a board in mid-game: composing the off-screen
// image at pixel ratio 1 and 2, and the whole repaint of the paint box into
// the window. Runs on Qt's offscreen platform unless another is chosen;
// QT_SCALE_FACTOR=2 gives the window itself a pixel ratio of 2.
#include "board/boardview.h"
#include "board_fill.h"
#include "builtin_puzzles.h"
#include "gameclock.h"
#include "window/utrepix.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace trepix {
namespace {

// One window with a game in progress: every third open cell holds its
// value, the others their candidates, and correct entries are marked.
class MidGame {
public:
    MidGame() : random_(7), window_(BuiltinPuzzleList(), random_, clock_)
    {
        window_.show();
        // Repaints reach the screen only once the window is exposed.
        if (!QTest::qWaitForWindowExposed(&window_))
            qFatal("the benchmark window was never exposed");
        window_.D2Click();
        test::FillEveryThirdCell(window_.game().board);
        window_.findChild<QCheckBox*>(QStringLiteral("CB1"))->setChecked(true);
        window_.pb1Paint();
    }
    Tftrepix& window() { return window_; }
    BoardView& paintBox() { return *window_.findChild<BoardView*>(QStringLiteral("pb1")); }

private:
    StdRandomSource random_;
    SteadyTimeSource clock_;
    Tftrepix window_;
};

// Lives in main, inside the application's lifetime.
MidGame* midGame = nullptr;

MidGame& Game()
{
    return *midGame;
}

void BM_RenderBoard(benchmark::State& state)
{
    const qreal ratio = static_cast<qreal>(state.range(0));
    const QSize size = Game().paintBox().size();
    for (auto _ : state) {
        QImage image = Game().paintBox().render(size, ratio);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderBoard)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same with the keyboard cursor drawn on a cell in the middle.
void BM_RenderBoardWithCursor(benchmark::State& state)
{
    const qreal ratio = static_cast<qreal>(state.range(0));
    const BoardView& view = Game().paintBox();
    BoardDisplay display = view.display();
    display.cursor = Cell{5, 5};
    const BoardRenderer renderer;
    for (auto _ : state) {
        QImage image = renderer.render(view.board(), display, view.boardGeometry(), view.size(), ratio,
                                       view.logicalDpiY());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderBoardWithCursor)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The paint handler as the game calls it: compose, copy onto the paint box,
// completion test.
void BM_RepaintPaintBox(benchmark::State& state)
{
    state.counters["ratio"] = Game().paintBox().devicePixelRatioF();
    for (auto _ : state)
        Game().window().pb1Paint();
}
BENCHMARK(BM_RepaintPaintBox)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trepix

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    trepix::MidGame game;
    trepix::midGame = &game;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
