// The board as it appears on screen, checked pixel by pixel on a grabbed
// image of a fixed board.
#include "window_support.h"

#include "board/boardrenderer.h"
#include "board/boardview.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <memory>
#include <tuple>

using namespace trepix;
using namespace trepix::test;

namespace {

// The smallest rectangle around the pixels of area that match.
QRect BoundingBox(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The game's face at a pixel height, as the board uses it.
QFont BoardFont(int pixels)
{
    QFont font;
    font.setFamilies({"Verdana", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

// Where the ink of text lies relative to the top-left corner of its text
// box, and the box's size (advance width, font height).
struct TextShape {
    QRect ink;
    QSize extent;
};

TextShape ShapeOf(const QString& text, int pixels)
{
    const QFontMetrics metrics(BoardFont(pixels));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(BoardFont(pixels));
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), text);
    }
    return {BoundingBox(image, image.rect(), Dark),
            QSize(metrics.horizontalAdvance(text), metrics.height())};
}

}  // namespace

class BoardPaintTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Rig> rig;

    Tftrepix& W() { return rig->window; }
    Board& B() { return rig->window.game().board; }

    QImage Grab()
    {
        return rig->Child<QWidget>("pb1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    // Every test starts with the example puzzle as written, and a few cells
    // set the way a player could have left them.
    void init()
    {
        rig = std::make_unique<Rig>();
        rig->random.ints = {0};
        rig->window.show();
        QVERIFY(QTest::qWaitForWindowActive(&rig->window));
        QVERIFY(QTest::qWaitForWindowExposed(&rig->window));
        QCOMPARE(W().game().LastPuzzle, 1);
        B().StoreNotes(2, 1, "1");    // correct value
        B().StoreNotes(4, 1, "7");    // wrong value (3 is right)
        B().StoreNotes(6, 1, "159");  // candidates
        B().StoreNotes(7, 1, "");     // nothing left
        B().StoreNotes(3, 2, "x");    // a value that is no digit
        W().pb1Paint();
    }
    void cleanup() { rig.reset(); }

    void cellsByKind();
    void cellOutlinesAreGrayAndShared();
    void navyFrameAroundTheBoard();
    void candidatesSitInTheirSlots();
    void candidatesHideWhenUnticked();
    void givenCellsShowTheirSolutionWhateverTheNotes();
    void correctEntriesOnYellow();
    void emptyBoardBeforeTheFirstGame();
    void sharpOnHighDensityScreens();
    void rendererDrawsIntoAnyPainter();
    void screenShowsWhatRenderMakes_data();
    void screenShowsWhatRenderMakes();
};

void BoardPaintTest::cellsByKind()
{
    const QImage image = Grab();
    const auto count = [&](int c, int r, QColor colour) {
        return CountPixels(image, CellInterior(W(), c, r), Exactly(colour));
    };
    const int interior = Area(CellInterior(W(), 1, 1));

    // Black without clue: black all over.
    QCOMPARE(count(1, 1, Black), interior);
    // Clue: a white digit on black.
    QVERIFY(count(5, 1, White) > 40);
    QVERIFY(count(5, 1, Black) > interior / 2);
    // Given: a navy digit on white, nothing black.
    QVERIFY(count(3, 1, Navy) > 40);
    QCOMPARE(count(3, 1, Black), 0);
    // Values, right or wrong, and a non-digit: large black characters.
    for (const auto& [c, r] : {std::pair{2, 1}, std::pair{4, 1}, std::pair{3, 2}}) {
        QVERIFY2(count(c, r, Black) > 40, qPrintable(QString("%1,%2").arg(c).arg(r)));
        QCOMPARE(count(c, r, Navy), 0);
        QVERIFY(count(c, r, White) > interior / 2);
    }
    // Empty notes: nothing but white.
    QCOMPARE(count(7, 1, White), interior);

    // Large characters (34 points: 45 pixels at 96 dots per inch) are
    // centred by their measured extent, to the pixel.
    for (const auto& [c, r, text] : {std::tuple{2, 1, "1"}, std::tuple{4, 1, "7"},
                                      std::tuple{3, 2, "x"}}) {
        const QRect cell = CellRect(W(), c, r);
        const TextShape shape = ShapeOf(text, 45);
        const int half = W().boardGeometry().cellSize() / 2;
        const QPoint origin(cell.left() + half - shape.extent.width() / 2,
                            cell.top() + half - shape.extent.height() / 2);
        QCOMPARE(BoundingBox(image, CellInterior(W(), c, r), Dark), shape.ink.translated(origin));
    }

    // Given and clue digits too.
    for (const auto& [c, r] : {std::pair{3, 1}, std::pair{4, 1}, std::pair{5, 1}}) {
        const QRect cell = CellInterior(W(), c, r);
        const bool onBlack = c == 5;
        const QRect ink = BoundingBox(image, cell, [onBlack](QColor p) {
            return onBlack ? p.red() > 128 : p.red() < 128;
        });
        QVERIFY(ink.height() > 25);
        QVERIFY2(qAbs(ink.center().x() - cell.center().x()) <= 4 &&
                     qAbs(ink.center().y() - cell.center().y()) <= 5,
                 qPrintable(QString("%1,%2: ink centre %3,%4, cell centre %5,%6")
                                .arg(c).arg(r).arg(ink.center().x()).arg(ink.center().y())
                                .arg(cell.center().x()).arg(cell.center().y())));
    }
}

void BoardPaintTest::cellOutlinesAreGrayAndShared()
{
    const QImage image = Grab();
    // A white cell right of a black one, and white cells among white ones:
    // every edge is one gray line, shared with the neighbour.
    for (const auto& [c, r] : {std::pair{5, 3}, std::pair{3, 2}, std::pair{4, 4}}) {
        const QRect cell = CellRect(W(), c, r);
        const QRect in = CellInterior(W(), c, r);
        const int side = in.width();
        QCOMPARE(CountPixels(image, QRect(cell.left(), in.top(), 1, side), Exactly(Gray)), side);
        QCOMPARE(CountPixels(image, QRect(in.left(), cell.top(), side, 1), Exactly(Gray)), side);
        QCOMPARE(CountPixels(image, QRect(in.left(), cell.bottom(), side, 1), Exactly(Gray)), side);
        QVERIFY(image.pixelColor(cell.left() + 1, cell.top() + 1) != Gray);
    }
}

void BoardPaintTest::navyFrameAroundTheBoard()
{
    const QImage image = Grab();
    // Three pixels of navy around the board: the outer two lie outside it,
    // the inner one covers the board's outermost outline.
    const QRect frame = W().boardGeometry().frameRect();
    const QRect board(W().boardGeometry().origin(), QSize(W().boardGeometry().boardSide(),
                                                          W().boardGeometry().boardSide()));
    QCOMPARE(frame.topLeft(), board.topLeft() - QPoint(2, 2));
    QCOMPARE(frame.bottomRight(), board.bottomRight() + QPoint(3, 3));
    const int left = frame.left() + 2;
    const int top = frame.top() + 2;
    const int right = frame.right() - 2;  // the first pixel column after the board's cells
    const int bottom = frame.bottom() - 2;
    for (int y : {top + 30, top + 300, bottom - 30}) {
        QCOMPARE(image.pixelColor(left - 3, y), White);
        for (int x = left - 2; x <= left; ++x)
            QCOMPARE(image.pixelColor(x, y), Navy);
        QVERIFY(image.pixelColor(left + 1, y) != Navy);
        QVERIFY(image.pixelColor(right - 1, y) != Navy);
        for (int x = right; x <= right + 2; ++x)
            QCOMPARE(image.pixelColor(x, y), Navy);
        QCOMPARE(image.pixelColor(right + 3, y), White);
    }
    for (int x : {left + 30, left + 300, right - 30}) {
        QCOMPARE(image.pixelColor(x, top - 3), White);
        for (int y = top - 2; y <= top; ++y)
            QCOMPARE(image.pixelColor(x, y), Navy);
        for (int y = bottom; y <= bottom + 2; ++y)
            QCOMPARE(image.pixelColor(x, y), Navy);
        QCOMPARE(image.pixelColor(x, bottom + 3), White);
    }
    // The margin around the frame is white.
    QCOMPARE(image.pixelColor(2, 2), White);
    QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), White);
}

void BoardPaintTest::candidatesSitInTheirSlots()
{
    const QImage image = Grab();
    const auto darkIn = [&](const QRect& area) { return CountPixels(image, area, Dark); };

    // "159": ink in slots 1, 5 and 9 only.
    for (int n = 1; n <= 9; ++n) {
        const bool expected = n == 1 || n == 5 || n == 9;
        QVERIFY2((darkIn(W().boardGeometry().candidateSlot(6, 1, n)) > 5) == expected, qPrintable(QString::number(n)));
    }
    // A fresh free cell: all nine, and no ink outside the slots.
    const QRect cell = CellInterior(W(), 9, 2);
    int inSlots = 0;
    for (int n = 1; n <= 9; ++n) {
        const int ink = darkIn(W().boardGeometry().candidateSlot(9, 2, n));
        QVERIFY2(ink > 5, qPrintable(QString::number(n)));
        inSlots += ink;
    }
    QCOMPARE(darkIn(cell), inSlots);
    QCOMPARE(darkIn(CellInterior(W(), 6, 1)),
             darkIn(W().boardGeometry().candidateSlot(6, 1, 1)) + darkIn(W().boardGeometry().candidateSlot(6, 1, 5)) +
                 darkIn(W().boardGeometry().candidateSlot(6, 1, 9)));
    // Each small digit (9 points: 12 pixels) has its text box's top-left
    // corner at its slot's.
    for (int n = 1; n <= 9; ++n) {
        const QRect slot = W().boardGeometry().candidateSlot(9, 2, n);
        const TextShape shape = ShapeOf(QString::number(n), 12);
        QCOMPARE(BoundingBox(image, slot, Dark), shape.ink.translated(slot.topLeft()));
    }
    // Small digits: black, and none taller than a slot.
    const QRect one = BoundingBox(image, W().boardGeometry().candidateSlot(9, 2, 1), Dark);
    QVERIFY(one.height() <= 14);
    QVERIFY(CountPixels(image, cell, Exactly(Black)) > 9);
}

void BoardPaintTest::candidatesHideWhenUnticked()
{
    auto* possible = rig->Child<QCheckBox>("CB2");
    PaintCounter counter(rig->Child<QWidget>("pb1"));
    possible->click();
    // Redrawn at once, not later.
    QCOMPARE(counter.paints, 1);
    QVERIFY(!possible->isChecked());

    QImage image = Grab();
    const int interior = Area(CellInterior(W(), 1, 1));
    QCOMPARE(CountPixels(image, CellInterior(W(), 6, 1), Exactly(White)), interior);
    QCOMPARE(CountPixels(image, CellInterior(W(), 9, 2), Exactly(White)), interior);
    // Values stay.
    QVERIFY(CountPixels(image, CellInterior(W(), 2, 1), Exactly(Black)) > 40);

    possible->click();
    image = Grab();
    QVERIFY(CountPixels(image, CellInterior(W(), 9, 2), Dark) > 40);
    // No penalty for this box.
    QCOMPARE(W().StartTime(), rig->time.now);
}

void BoardPaintTest::givenCellsShowTheirSolutionWhateverTheNotes()
{
    const QImage before = Grab().copy(CellRect(W(), 3, 1));
    B().Notes[3][1] = "7";
    B().Notes[5][1] = "123";
    W().pb1Paint();
    const QImage image = Grab();
    QCOMPARE(image.copy(CellRect(W(), 3, 1)), before);
    QVERIFY(CountPixels(image, CellInterior(W(), 5, 1), Exactly(White)) > 40);
}

void BoardPaintTest::correctEntriesOnYellow()
{
    auto* correct = rig->Child<QCheckBox>("CB1");
    correct->click();
    QVERIFY(correct->isChecked());
    const QImage image = Grab();
    const auto yellowIn = [&](int c, int r) {
        return CountPixels(image, CellInterior(W(), c, r), Exactly(Yellow));
    };

    // The correct value sits on a yellow box: its text extent, centred in
    // the cell, the rest of the cell white.
    const QRect cell = CellInterior(W(), 2, 1);
    const QRect box = BoundingBox(image, cell, Exactly(Yellow));
    QVERIFY(box.height() >= 45);
    QVERIFY(box.width() >= 15);
    QVERIFY(qAbs(box.center().x() - cell.center().x()) <= 1);
    QVERIFY(qAbs(box.center().y() - cell.center().y()) <= 1);
    QCOMPARE(CountPixels(image, box, [](QColor p) { return p == White; }), 0);
    QVERIFY(CountPixels(image, box, Exactly(Black)) > 20);
    QCOMPARE(CountPixels(image, cell, Exactly(White)), cell.width() * cell.height() - box.width() * box.height());

    // Wrong values, non-digits, candidates, givens and clues: no yellow,
    // their text drawn straight onto the cell.
    for (const auto& [c, r] : {std::pair{4, 1}, std::pair{3, 2}, std::pair{6, 1}, std::pair{9, 2},
                               std::pair{3, 1}, std::pair{5, 1}}) {
        QCOMPARE(yellowIn(c, r), 0);
    }
    QVERIFY(CountPixels(image, CellInterior(W(), 4, 1), Exactly(Black)) > 40);
    QVERIFY(CountPixels(image, CellInterior(W(), 9, 2), Dark) > 40);
    QVERIFY(CountPixels(image, CellInterior(W(), 3, 1), Exactly(Navy)) > 40);
    QVERIFY(CountPixels(image, CellInterior(W(), 5, 1), Exactly(White)) > 40);
    // A black cell without clue takes the yellow for its empty text: it
    // looks unchanged.
    QCOMPARE(CountPixels(image, CellInterior(W(), 1, 1), Exactly(Black)), Area(CellInterior(W(), 1, 1)));
}

void BoardPaintTest::emptyBoardBeforeTheFirstGame()
{
    FakeTime time;
    ScriptedRandom random;
    UiRandom(random);
    const PuzzleList puzzles = TwoPuzzles();
    TestWindow fresh(puzzles, random, time);
    fresh.pb1Paint();
    QCOMPARE(fresh.congratulations, 0);

    const QImage image = fresh.findChild<QWidget*>("pb1")->grab().toImage();
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            QCOMPARE(CountPixels(image, CellInterior(fresh, c, r), Exactly(Black)),
                     Area(CellInterior(fresh, c, r)));
    QCOMPARE(image.pixelColor(fresh.boardGeometry().frameRect().left(),
                              fresh.boardGeometry().BoardTop() + 100),
             Navy);
}

void BoardPaintTest::sharpOnHighDensityScreens()
{
    auto* view = rig->Child<BoardView>("pb1");
    const QSize size = view->size();
    const QImage image = view->render(size, 2.0);
    QCOMPARE(image.size(), size * 2);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    // Every logical pixel is two device pixels wide: the frame is six.
    const int left = 2 * W().boardGeometry().BoardLeft();
    const int y = 2 * (W().boardGeometry().BoardTop() + 100);
    QCOMPARE(image.pixelColor(left - 5, y), White);
    for (int x = left - 4; x <= left + 1; ++x)
        QCOMPARE(image.pixelColor(x, y), Navy);
    QVERIFY(image.pixelColor(left + 2, y) != Navy);
    // The gray outline between two cells is two device pixels wide.
    const QRect cell = CellRect(W(), 4, 4);
    QCOMPARE(image.pixelColor(2 * cell.left(), 2 * cell.center().y()), Gray);
    QCOMPARE(image.pixelColor(2 * cell.left() + 1, 2 * cell.center().y()), Gray);
    QVERIFY(image.pixelColor(2 * cell.left() + 2, 2 * cell.center().y()) != Gray);
}

void BoardPaintTest::rendererDrawsIntoAnyPainter()
{
    // A renderer of its own, given only the board, the display options and
    // the geometry, draws into a painter that is moved and clipped to
    // another picture: the same board as on screen.
    auto* view = rig->Child<BoardView>("pb1");
    rig->Child<QCheckBox>("CB1")->click();
    const QImage onScreen = Grab();
    const QPoint shift(40, 30);
    QImage image(view->size() + QSize(shift.x(), shift.y()), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(shift);
        painter.setClipRect(QRect(QPoint(0, 0), view->size()));
        const BoardRenderer renderer;
        BoardDisplay display;
        display.showCorrect = true;
        renderer.draw(painter, B(), display, BoardGeometry(view->size()), view->logicalDpiY());
    }
    QCOMPARE(image.copy(QRect(shift, view->size())), onScreen);
}

void BoardPaintTest::screenShowsWhatRenderMakes_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("cursor");
    QTest::newRow("playing") << false << false;
    QTest::newRow("with the keyboard cursor") << false << true;
    QTest::newRow("paused") << true << false;
}

// The board paints itself straight onto the window, not through an image of
// its own: whatever state the widget's painter starts in (the window's pen
// and font), the picture is the one render() makes.
void BoardPaintTest::screenShowsWhatRenderMakes()
{
    QFETCH(bool, paused);
    QFETCH(bool, cursor);
    auto* view = rig->Child<BoardView>("pb1");
    if (cursor) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Right);
    }
    if (paused)
        W().Pause();
    const QImage onScreen = Grab();
    QCOMPARE(onScreen, view->render(view->size(), 1.0).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(BoardPaintTest)
#include "board_paint_test.moc"
