// Opening a lesson of the puzzle school, as the player waits for it: the
// school made from the shipped positions (the first time the school opens),
// the dialog made and shown, a lesson chosen in the list (its example and a
// first position in a drawn order and disguise, both boards drawn), and the
// school's own part of that alone. Runs on Qt's offscreen platform unless
// another is chosen. Target: a lesson open within 100 ms.
#include "builtin_school.h"
#include "dialogs/schooldialog.h"
#include "school.h"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace trepix;

std::span<const std::string_view> Lines()
{
    return {BuiltinSchoolLines, static_cast<std::size_t>(BuiltinSchoolLineCount)};
}

void SchoolMade(benchmark::State& state)
{
    StdRandomSource random(1);
    for (auto _ : state) {
        School school(Lines(), random);
        benchmark::DoNotOptimize(school.LessonCount());
    }
}
BENCHMARK(SchoolMade)->Unit(benchmark::kMillisecond);

// The school's part of opening a lesson: a new order, the first position
// in its disguise, its step and tip.
void LessonOpenedInTheSchool(benchmark::State& state)
{
    StdRandomSource random(2);
    School school(Lines(), random);
    const int lesson = static_cast<int>(state.range(0));
    for (auto _ : state) {
        school.Open(lesson);
        benchmark::DoNotOptimize(school.PracticeTip().levels.size());
    }
}
BENCHMARK(LessonOpenedInTheSchool)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// "Rätselschule…" chosen: the dialog made and on screen with its first lesson.
void DialogShown(benchmark::State& state)
{
    StdRandomSource random(3);
    School school(Lines(), random);
    for (auto _ : state) {
        SchoolDialog dialog(school);
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.isVisible());
    }
}
BENCHMARK(DialogShown)->Unit(benchmark::kMillisecond);

// A lesson chosen in the list of a dialog on screen, drawn.
void LessonChosenInTheDialog(benchmark::State& state)
{
    StdRandomSource random(4);
    School school(Lines(), random);
    SchoolDialog dialog(school);
    dialog.show();
    QApplication::processEvents();
    auto* lessons = dialog.findChild<QListWidget*>(QStringLiteral("SchoolLessons"));
    const int lesson = static_cast<int>(state.range(0));
    for (auto _ : state) {
        lessons->setCurrentRow(lesson == 0 ? 1 : 0);
        lessons->setCurrentRow(lesson);
        dialog.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(LessonChosenInTheDialog)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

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
