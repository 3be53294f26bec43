// What the window tests share: a two-puzzle collection, a window that counts
// its congratulations, and a rig of that window with a clock and a random
// source the test drives.
#pragma once

#include "board/boardview.h"
#include "example_puzzle.h"
#include "fake_time.h"
#include "gameclock.h"
#include "puzzlelist.h"
#include "scripted_random.h"
#include "window/utrepix.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <array>
#include <functional>
#include <memory>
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

// The example as a player sees it on paper: black cells, clues and givens.
inline Puzzle ExampleEntered()
{
    Puzzle entered;
    for (const Cell cell : AllCells) {
        const int digit = ExampleDigit(cell.col, cell.row);
        const char mask = ExampleMaskAt(cell.col, cell.row);
        entered.black[static_cast<std::size_t>(cell.Index())] = digit == 0 || mask == 's';
        if (mask != '#')
            entered.shown[static_cast<std::size_t>(cell.Index())] = static_cast<std::uint8_t>(digit);
    }
    return entered;
}

// A window whose congratulation only counts (and runs a test's action).
class TestWindow final : public Tftrepix {
public:
    using Tftrepix::Tftrepix;

    int congratulations = 0;
    std::function<void()> whileCongratulating;
    // Saving: the answer to the question when it is turned off, how often
    // it was asked, and the lines the player was told.
    using Tftrepix::SavedFileChoice;
    SavedFileChoice savedFileAnswer = SavedFileChoice::Cancel;
    int savedFileQuestions = 0;
    QStringList storeProblems;
    // For each line told, whether the window was on screen by then.
    QList<bool> toldOnScreen;

protected:
    void Congratulate() override
    {
        ++congratulations;
        if (whileCongratulating)
            whileCongratulating();
    }
    SavedFileChoice AskAboutSavedFile() override
    {
        ++savedFileQuestions;
        return savedFileAnswer;
    }
    void ReportStoreProblem(const QString& line) override
    {
        storeProblems << line;
        toldOnScreen << (windowHandle() && windowHandle()->isVisible());
    }
};

// A window with its own clock, random source and collection.
// Unscripted puzzle and cell draws come from a fixed-seed generator;
// unscripted variant draws keep the puzzle as written (no mirroring, no
// inversion).
inline ScriptedRandom& UiRandom(ScriptedRandom& random)
{
    random.onFault = [](const std::string& fault) {
        QTest::qFail(("random source: " + fault).c_str(), __FILE__, __LINE__);
    };
    return random.generateInts(7).unscriptedReal(0.99);
}

struct Rig {
    FakeTime time;
    ScriptedRandom random;
    PuzzleList puzzles = TwoPuzzles();
    TestWindow window{puzzles, random, time};

    Rig() { UiRandom(random); }

    template <typename T>
    T* Child(const char* name)
    {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
};

// What the fixtures of the window tests share: a rig with the example
// puzzle as written, shown and active, and short ways into it. Derive a test
// class from it beside QObject and call StartExample() from init().
struct ExampleGame {
    std::unique_ptr<Rig> rig;

    void StartExample()
    {
        rig = std::make_unique<Rig>();
        rig->random.ints = {0};  // the example puzzle as written
        rig->time.now = 0.5;
        rig->window.show();
        QVERIFY(QTest::qWaitForWindowActive(&rig->window));
    }
    Tftrepix& W() { return rig->window; }
    Board& B() { return rig->window.game().board; }
    BoardView* View() { return rig->Child<BoardView>("pb1"); }
    QImage Grab() { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Presses a key in whatever has the keyboard focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// Cell [col, row] in paint-box pixels: the square it is drawn as, with its
// outline.
inline QRect CellRect(const Tftrepix& w, int col, int row)
{
    return w.boardGeometry().cellOutline(col, row);
}

// The cell without its outline.
inline QRect CellInterior(const Tftrepix& w, int col, int row)
{
    return w.boardGeometry().cellInterior(col, row);
}

inline int Area(const QRect& rect)
{
    return rect.width() * rect.height();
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
