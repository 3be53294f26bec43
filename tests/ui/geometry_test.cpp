// Where the board lies in its view, where a click lands, and where the entry
// box goes: the numbers every drawing and hit test take from the geometry.
#include "board/boardgeometry.h"

#include <QTest>

using namespace trepix;

Q_DECLARE_METATYPE(trepix::Cell)

class GeometryTest : public QObject {
    Q_OBJECT

private slots:
    void boardSitsCentredFiveAboveTheMiddle_data();
    void boardSitsCentredFiveAboveTheMiddle();
    void cellAt_data();
    void cellAt();
    void cellsCandidatesAndFrame();
    void entryBoxPlace_data();
    void entryBoxPlace();
    void movedBoardKeepsItsShape();
    void scaleGrowsEveryPosition();
};

void GeometryTest::boardSitsCentredFiveAboveTheMiddle_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QPoint>("origin");
    // The window's board view is 683 x 661.
    QTest::newRow("the window's view") << QSize(683, 661) << QPoint(35, 19);
    QTest::newRow("even margins") << QSize(700, 700) << QPoint(44, 39);
    QTest::newRow("exactly the board") << QSize(612, 612) << QPoint(0, -5);
    // Smaller than the board: the division truncates toward zero.
    QTest::newRow("one short") << QSize(611, 611) << QPoint(0, -5);
    QTest::newRow("eleven short") << QSize(601, 601) << QPoint(-5, -10);
}

void GeometryTest::boardSitsCentredFiveAboveTheMiddle()
{
    QFETCH(QSize, view);
    QFETCH(QPoint, origin);
    const BoardGeometry g(view);
    QCOMPARE(g.origin(), origin);
    QCOMPARE(g.BoardLeft(), origin.x());
    QCOMPARE(g.BoardTop(), origin.y());
    QCOMPARE(g.cellSize(), 68);
    QCOMPARE(g.boardSide(), 612);
}

void GeometryTest::cellAt_data()
{
    // In the window's view the board's top-left corner is at (35, 19).
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Cell>("cell");
    QTest::newRow("first pixel") << QPoint(35, 19) << Cell{1, 1};
    QTest::newRow("last pixel of [1, 1]") << QPoint(102, 86) << Cell{1, 1};
    QTest::newRow("first pixel of [2, 2]") << QPoint(103, 87) << Cell{2, 2};
    QTest::newRow("column 1, row 2") << QPoint(102, 87) << Cell{1, 2};
    QTest::newRow("last pixel") << QPoint(646, 630) << Cell{9, 9};
    QTest::newRow("just left") << QPoint(34, 19) << Cell{0, 1};
    QTest::newRow("just above") << QPoint(35, 18) << Cell{1, 0};
    QTest::newRow("a cell and a pixel left") << QPoint(35 - 69, 18) << Cell{-1, 0};
    QTest::newRow("just right") << QPoint(647, 630) << Cell{10, 9};
    QTest::newRow("just below") << QPoint(646, 631) << Cell{9, 10};
    QTest::newRow("view's corner") << QPoint(0, 0) << Cell{0, 0};
}

void GeometryTest::cellAt()
{
    QFETCH(QPoint, at);
    QFETCH(Cell, cell);
    const Cell found = BoardGeometry(QSize(683, 661)).CellAt(at);
    QCOMPARE(found.col, cell.col);
    QCOMPARE(found.row, cell.row);
}

void GeometryTest::cellsCandidatesAndFrame()
{
    const BoardGeometry g(QSize(683, 661));
    // Cell [3, 2]: two cells right of the corner (35, 19), one down.
    QCOMPARE(g.cellRect(3, 2), QRect(171, 87, 68, 68));
    // Drawn 69 square, sharing the outline with its neighbours.
    QCOMPARE(g.cellOutline(3, 2), QRect(171, 87, 69, 69));
    QCOMPARE(g.cellOutline(4, 2).left(), g.cellOutline(3, 2).right());
    QCOMPARE(g.cellInterior(3, 2), QRect(172, 88, 67, 67));
    // Candidates 5 pixels in, in 16-pixel slots: 1 2 3 / 4 5 6 / 7 8 9.
    QCOMPARE(g.candidateOrigin(3, 2, 1), QPoint(176, 92));
    QCOMPARE(g.candidateOrigin(3, 2, 3), QPoint(208, 92));
    QCOMPARE(g.candidateOrigin(3, 2, 5), QPoint(192, 108));
    QCOMPARE(g.candidateOrigin(3, 2, 7), QPoint(176, 124));
    QCOMPARE(g.candidateOrigin(3, 2, 9), QPoint(208, 124));
    QCOMPARE(g.candidateSlot(3, 2, 9), QRect(208, 124, 16, 16));
    // The frame: from one pixel outside the board, three wide, around
    // (left - 1, top - 1) to (left + 612 + 2, top + 612 + 2), right and
    // bottom exclusive.
    QCOMPARE(g.frameRect(), QRect(QPoint(33, 17), QPoint(649, 633)));
}

void GeometryTest::entryBoxPlace_data()
{
    // Cells in the coordinates of the board's panel, which is 884 x 661 and
    // holds the board view from x = 201 on; the box is 137 x 41.
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QPoint>("place");
    // [2, 1] of the window's board: at (201 + 35 + 68, 19). The box's left
    // is BoardLeft + (c + 1) * 68 + 44, its top BoardTop + (r + 1) * 68 -
    // 41 - 40.
    QTest::newRow("cell [2, 1]") << QRect(304, 19, 68, 68) << QSize(884, 661) << QPoint(283, 74);
    QTest::newRow("inside") << QRect(300, 100, 68, 68) << QSize(884, 661) << QPoint(279, 155);
    QTest::newRow("right edge") << QRect(780, 100, 68, 68) << QSize(884, 661) << QPoint(747, 155);
    QTest::newRow("bottom edge") << QRect(300, 600, 68, 68) << QSize(884, 661) << QPoint(279, 620);
    QTest::newRow("corner") << QRect(780, 600, 68, 68) << QSize(884, 661) << QPoint(747, 620);
    QTest::newRow("exactly fits") << QRect(768, 565, 68, 68) << QSize(884, 661) << QPoint(747, 620);
}

void GeometryTest::entryBoxPlace()
{
    QFETCH(QRect, cell);
    QFETCH(QSize, area);
    QFETCH(QPoint, place);
    QCOMPARE(BoardGeometry(QSize(683, 661)).entryBoxPlace(cell, QSize(137, 41), area), place);
}

void GeometryTest::movedBoardKeepsItsShape()
{
    // A board found on a screenshot at (400, 90).
    const BoardGeometry g = BoardGeometry(QSize(683, 661)).movedTo(QPoint(400, 90));
    QCOMPARE(g.origin(), QPoint(400, 90));
    QCOMPARE(g.cellRect(1, 1), QRect(400, 90, 68, 68));
    QCOMPARE(g.cellRect(9, 9), QRect(944, 634, 68, 68));
    QCOMPARE(g.CellAt(QPoint(400 + 68, 90)), (Cell{2, 1}));
    QCOMPARE(g.frameRect().topLeft(), QPoint(398, 88));
}

void GeometryTest::scaleGrowsEveryPosition()
{
    const BoardGeometry g(QSize(1366, 1322), 2.0);
    QCOMPARE(g.cellSize(), 136);
    QCOMPARE(g.boardSide(), 1224);
    // Centred across, ten pixels (five at scale 1) above the middle.
    QCOMPARE(g.origin(), QPoint(71, 39));
    QCOMPARE(g.CellAt(QPoint(71 + 135, 39 + 136)), (Cell{1, 2}));
    QCOMPARE(g.candidateOrigin(1, 1, 5), QPoint(71 + 10 + 32, 39 + 10 + 32));
    QCOMPARE(g.entryBoxPlace(QRect(500, 100, 136, 136), QSize(274, 82), QSize(3000, 3000)),
             QPoint(500 - 42, 100 + 272 - 82 - 80));
}

QTEST_APPLESS_MAIN(GeometryTest)
#include "geometry_test.moc"
