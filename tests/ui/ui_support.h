// What the window tests share: a clock and a random source the test drives,
// a two-puzzle collection, and a window that counts its congratulations.
#pragma once

#include "example_puzzle.h"
#include "gameclock.h"
#include "puzzlelist.h"
#include "random.h"
#include "utrepix.h"

#include <QColor>
#include <QEvent>
#include <QObject>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace trepix::test {

constexpr double Minute = 1.0 / 1440.0;  // clock values are fractions of a day

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Gray(128, 128, 128);
const QColor Navy(0, 0, 128);
const QColor Yellow(255, 255, 0);

// Counts paint events of a widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A clock that moves only when the test moves it.
class FakeTime final : public TimeSource {
public:
    double Now() override { return now; }
    void Advance(double days) { now += days; }

    double now = 0.0;
};

// Hands out the draws a test scripts. Unscripted puzzle and cell draws come
// from a fixed-seed generator; unscripted variant draws keep the puzzle as
// written (no mirroring, no inversion).
class FakeRandom final : public RandomSource {
public:
    int UniformInt(int n) override
    {
        ++intDraws;
        if (!ints.empty()) {
            const int v = ints.front();
            ints.pop_front();
            return v;
        }
        return std::uniform_int_distribution<int>(0, n - 1)(fallback_);
    }

    double UniformReal() override
    {
        ++realDraws;
        if (!reals.empty()) {
            const double v = reals.front();
            reals.pop_front();
            return v;
        }
        return 0.99;
    }

    std::deque<int> ints;
    std::deque<double> reals;
    int intDraws = 0;
    int realDraws = 0;

private:
    std::mt19937 fallback_{7};
};

// The example puzzle as number 1 and its digit inversion as number 2.
inline std::string InvertedRow(std::string_view row)
{
    std::string out(row);
    for (char& ch : out)
        if (ch != '0')
            ch = static_cast<char>('0' + 10 - (ch - '0'));
    return out;
}

inline PuzzleList TwoPuzzles()
{
    std::array<std::string, 9> inverted;
    std::array<std::string_view, 9> invertedViews;
    for (std::size_t i = 0; i < 9; ++i) {
        inverted[i] = InvertedRow(ExampleSolution[i]);
        invertedViews[i] = inverted[i];
    }
    return PuzzleList::FromText("2\n" + Block(1, ExampleSolution, ExampleMask) +
                                Block(2, invertedViews, ExampleMask) + "[\n");
}

// The example's solution digit at [col, row].
inline int ExampleDigit(int col, int row)
{
    return ExampleSolution[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] -
           '0';
}

inline char ExampleMaskAt(int col, int row)
{
    return ExampleMask[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
}

// A window whose congratulation only counts (and runs a test's action).
class TestWindow final : public Tftrepix {
public:
    using Tftrepix::Tftrepix;

    int congratulations = 0;
    std::function<void()> whileCongratulating;

protected:
    void Congratulate() override
    {
        ++congratulations;
        if (whileCongratulating)
            whileCongratulating();
    }
};

// A window with its own clock, random source and collection.
struct Rig {
    FakeTime time;
    FakeRandom random;
    PuzzleList puzzles = TwoPuzzles();
    TestWindow window{puzzles, random, time};

    template <typename T>
    T* Child(const char* name)
    {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
};

// Cell [col, row] in paint-box pixels: the 69-pixel square with its outline.
inline QRect CellRect(const Tftrepix& w, int col, int row)
{
    return w.boardGeometry().cellOutline(col, row);
}

// The cell without its outline.
inline QRect CellInterior(const Tftrepix& w, int col, int row)
{
    return w.boardGeometry().cellInterior(col, row);
}

inline int CountPixels(const QImage& image, const QRect& area,
                       const std::function<bool(QColor)>& match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixelColor(x, y)))
                ++count;
    return count;
}

inline std::function<bool(QColor)> Exactly(QColor colour)
{
    return [colour](QColor c) { return c.rgb() == colour.rgb(); };
}

// Text ink of any colour on a white cell: clearly darker than white.
inline bool Dark(QColor c)
{
    return c.red() < 128 && c.green() < 128;
}

}  // namespace trepix::test
