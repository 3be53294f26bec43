#include "print/puzzlesheets.h"

#include "board/boardgeometry.h"
#include "board/boardrenderer.h"
#include "grades.h"
#include "look/fonts.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace trepix {

namespace {

// The board's renderer draws at its classic size, where a cell is 68 units
// and the frame reaches two units beyond the outermost outline; the painter
// scales that to the grid's square on paper, so every line keeps its share
// of a cell however large the grid.
const BoardGeometry ClassicBoard = [] {
    const BoardGeometry plain(QSize(), 1.0);
    const int outside = plain.frameWidth() - 1;
    return plain.movedTo(QPoint(outside, outside));
}();
const int ClassicExtent = ClassicBoard.frameRect().width();
constexpr int ClassicDotsPerInch = 96;

// Arrangements of a page's grids: columns across, rows down.
struct Arrangement {
    int columns;
    int rows;
};

Arrangement PuzzleArrangement(int perPage)
{
    switch (perPage) {
    case 2:
        return {1, 2};
    case 4:
        return {2, 2};
    case 6:
        return {2, 3};
    default:
        return {1, 1};
    }
}

// The caption's type, in points: larger where there is room for it.
int CaptionPoints(int perPage)
{
    return perPage == 1 ? 14 : perPage == 2 ? 12 : 10;
}
constexpr int SolutionCaptionPoints = 8;
constexpr int FooterPoints = 9;
constexpr qreal LineSpacing = 1.4;
// Between a caption and its grid, in parts of the caption's size.
constexpr qreal CaptionGap = 0.5;
constexpr qreal SolutionCaptionGap = 0.3;

QFont CaptionFont(int points)
{
    // The painter works in points, so a pixel of the font is a point.
    return GameFont(points);
}

// The caption font of points, made smaller where text would not fit into
// width: a code of an entered puzzle runs to over 40 characters.
QFont FittedFont(int points, const QString& text, qreal width)
{
    constexpr int SmallestPoints = 4;
    QFont font = CaptionFont(points);
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    if (wide > width && wide > 0)
        font = CaptionFont(std::max(SmallestPoints, static_cast<int>(points * width / wide)));
    return font;
}

qreal CaptionHeight(int points, int lines)
{
    return points * LineSpacing * lines;
}

// The line for the time the player took, written in by hand.
const QString TimeLine = QStringLiteral("Zeit: ________");

// Whether a caption and the time share one line of width, an em or two
// apart.
bool FitsBeside(const QString& caption, int points, qreal width)
{
    const QFontMetricsF metrics(CaptionFont(points));
    return metrics.horizontalAdvance(caption) + 2 * points + metrics.horizontalAdvance(TimeLine) <= width;
}

// The largest grid of side and caption above it that fits into slot.
qreal GridSide(const QRectF& slot, qreal caption, qreal gap)
{
    return std::max<qreal>(0, std::min(slot.width(), slot.height() - gap - caption));
}

// A grid of side with its caption above it, the two centred in area.
SheetSlot Centred(int puzzle, bool solution, const QRectF& area, qreal side, qreal caption, qreal gap)
{
    const qreal top = area.center().y() - (caption + gap + side) / 2;
    const QRectF text(area.center().x() - side / 2, top, side, caption);
    return {puzzle, solution, QRectF(text.left(), text.bottom() + gap, side, side), text, area};
}

// The lines between the cells again, as strokes of at least half a point:
// the board's own outline, a unit of the classic board, is a third of a point
// in a small grid, too fine for many printers, and a filled sliver that
// fine comes and goes in a preview. grid is the classic board's extent.
void PaintCellLines(QPainter& painter, const QRectF& grid)
{
    constexpr qreal MinimumPoints = 0.5;
    const qreal unit = grid.width() / ClassicExtent;
    const QRect first = ClassicBoard.cellRect(1, 1);
    const QRect last = ClassicBoard.cellRect(BoardSide, BoardSide);
    const qreal from = (first.left() + 1) * unit;
    const qreal to = last.right() * unit;
    QPen pen(Qt::black, std::max(MinimumPoints, unit));
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.translate(grid.topLeft());
    painter.setPen(pen);
    for (int k = 2; k <= BoardSide; ++k) {
        // Centred on the outline a cell shares with the one before it.
        const qreal at = (ClassicBoard.cellRect(k, k).left() + 0.5) * unit;
        painter.drawLine(QPointF(at, from), QPointF(at, to));
        painter.drawLine(QPointF(from, at), QPointF(to, at));
    }
    painter.restore();
}

}  // namespace

PuzzleSheets::PuzzleSheets(std::vector<PrintedPuzzle> puzzles, SheetOptions options, const QPageSize& pageSize)
    : puzzles_(std::move(puzzles)),
      options_(options),
      pageSize_(pageSize),
      renderer_(std::make_unique<BoardRenderer>())
{
    if (!IsPerPage(options_.perPage))
        options_.perPage = 1;
    // The time beside the caption where every caption leaves room for it
    // over the grid, else below it on a line of its own: one look for all
    // the pages.
    const int points = CaptionPoints(options_.perPage);
    const Arrangement arrangement = PuzzleArrangement(options_.perPage);
    const qreal side = GridSide(SlotRects(arrangement.columns, arrangement.rows).front(),
                                CaptionHeight(points, 1), points * CaptionGap);
    for (const PrintedPuzzle& puzzle : puzzles_)
        if (!FitsBeside(CaptionLine(puzzle), points, side))
            captionLines_ = 2;
}

PuzzleSheets::~PuzzleSheets() = default;
PuzzleSheets::PuzzleSheets(PuzzleSheets&&) noexcept = default;
PuzzleSheets& PuzzleSheets::operator=(PuzzleSheets&&) noexcept = default;

int PuzzleSheets::PuzzlePageCount() const
{
    const int count = static_cast<int>(puzzles_.size());
    return std::max(1, (count + options_.perPage - 1) / options_.perPage);
}

int PuzzleSheets::SolutionPageCount() const
{
    if (!options_.solutions || puzzles_.empty())
        return 0;
    const int perPage = SolutionColumns * SolutionRows;
    return (static_cast<int>(puzzles_.size()) + perPage - 1) / perPage;
}

QRectF PuzzleSheets::ContentRect() const
{
    const QSizeF page = PagePoints();
    return QRectF(Margin, Margin, page.width() - 2 * Margin,
                  page.height() - 2 * Margin - FooterHeight - FooterClearance);
}

std::vector<QRectF> PuzzleSheets::SlotRects(int columns, int rows) const
{
    const QRectF content = ContentRect();
    const qreal width = (content.width() - (columns - 1) * Gutter) / columns;
    const qreal height = (content.height() - (rows - 1) * Gutter) / rows;
    std::vector<QRectF> rects;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            rects.emplace_back(content.left() + column * (width + Gutter), content.top() + row * (height + Gutter),
                               width, height);
    return rects;
}

std::vector<SheetSlot> PuzzleSheets::SlotsOn(int page) const
{
    std::vector<SheetSlot> placed;
    const int count = static_cast<int>(puzzles_.size());
    if (page < 0 || page >= PageCount())
        return placed;
    if (page < PuzzlePageCount()) {
        // The grid as large as its slot allows with the caption above it,
        // the two in the middle of the slot. A last page not full keeps
        // the places of the others.
        const Arrangement arrangement = PuzzleArrangement(options_.perPage);
        const int points = CaptionPoints(options_.perPage);
        const qreal caption = CaptionHeight(points, captionLines_);
        const qreal gap = points * CaptionGap;
        const std::vector<QRectF> rects = SlotRects(arrangement.columns, arrangement.rows);
        for (int i = 0; i < options_.perPage; ++i) {
            const int puzzle = page * options_.perPage + i;
            if (puzzle >= count)
                break;
            const QRectF& slot = rects[static_cast<std::size_t>(i)];
            placed.push_back(Centred(puzzle, false, slot, GridSide(slot, caption, gap), caption, gap));
        }
        return placed;
    }
    // The solutions, smaller, each under its code, spread over the page:
    // the arrangement that gives the largest grids to the solutions this
    // page holds (the fewer columns where two give the same), a last row
    // not full in the middle. A grid is never larger than at two across.
    const int perPage = SolutionColumns * SolutionRows;
    const int first = (page - PuzzlePageCount()) * perPage;
    const int here = std::min(perPage, count - first);
    const qreal caption = CaptionHeight(SolutionCaptionPoints, 1);
    const qreal gap = SolutionCaptionPoints * SolutionCaptionGap;
    const qreal largest = (ContentRect().width() - Gutter) / 2;
    Arrangement best{1, 1};
    qreal side = -1;
    for (int columns = 1; columns <= SolutionColumns; ++columns) {
        const int rows = (here + columns - 1) / columns;
        if (rows > SolutionRows)
            continue;
        const qreal fits = std::min(largest, GridSide(SlotRects(columns, rows).front(), caption, gap));
        if (fits > side + 0.01) {
            side = fits;
            best = {columns, rows};
        }
    }
    const std::vector<QRectF> rects = SlotRects(best.columns, best.rows);
    for (int i = 0; i < here; ++i) {
        const int row = i / best.columns;
        const int inRow = std::min(best.columns, here - row * best.columns);
        QRectF slot = rects[static_cast<std::size_t>(i)];
        slot.translate((best.columns - inRow) * (slot.width() + Gutter) / 2, 0);
        placed.push_back(Centred(first + i, true, slot, side, caption, gap));
    }
    return placed;
}

QString PuzzleSheets::PageLine(int page) const
{
    const QString number = QStringLiteral("Seite %1 von %2").arg(page + 1).arg(PageCount());
    return page >= PuzzlePageCount() ? QStringLiteral("Lösungen · ") + number : number;
}

QRectF PuzzleSheets::FooterRect() const
{
    const QSizeF page = PagePoints();
    return QRectF(Margin, page.height() - Margin - FooterHeight, page.width() - 2 * Margin, FooterHeight);
}

void PuzzleSheets::PaintPage(QPainter& painter, int page) const
{
    if (page < 0 || page >= PageCount())
        return;
    for (const SheetSlot& slot : SlotsOn(page))
        PaintSlot(painter, slot);
    painter.setPen(Qt::black);
    painter.setFont(CaptionFont(FooterPoints));
    painter.drawText(FooterRect(), Qt::AlignHCenter | Qt::AlignBottom, PageLine(page));
}

void PuzzleSheets::PaintSlot(QPainter& painter, const SheetSlot& slot) const
{
    const PrintedPuzzle& puzzle = puzzles_[static_cast<std::size_t>(slot.puzzle)];
    BoardDisplay display;
    display.showCandidates = false;
    display.tonerSaving = options_.tonerSaving;
    display.paper = true;

    // The classic board inside the grid's square, the heavy frame around it.
    const int extent = ClassicExtent + 2 * PaperFrameUnits;
    const qreal unit = slot.grid.width() / extent;
    const QRectF board = slot.grid.adjusted(PaperFrameUnits * unit, PaperFrameUnits * unit,
                                            -PaperFrameUnits * unit, -PaperFrameUnits * unit);
    painter.save();
    painter.translate(board.topLeft());
    painter.scale(unit, unit);
    renderer_->draw(painter, slot.solution ? puzzle.solution : puzzle.board, display, ClassicBoard,
                    ClassicDotsPerInch);
    painter.restore();
    PaintCellLines(painter, board);
    // One shape from the grid's edge to the board's own frame's inner edge,
    // over that frame, so that no seam shows between the two.
    const qreal frame = (PaperFrameUnits + ClassicBoard.frameWidth()) * unit;
    QPainterPath band;
    band.setFillRule(Qt::OddEvenFill);
    band.addRect(slot.grid);
    band.addRect(slot.grid.adjusted(frame, frame, -frame, -frame));
    painter.fillPath(band, Qt::black);

    painter.setPen(Qt::black);
    const QString caption = CaptionLine(puzzle);
    if (slot.solution) {
        painter.setFont(FittedFont(SolutionCaptionPoints, caption, slot.caption.width()));
        painter.drawText(slot.caption, Qt::AlignCenter, caption);
        return;
    }
    // The code and the difficulty on the left, the time on the right; a
    // caption too long for both has the time on a line below it.
    const int points = CaptionPoints(options_.perPage);
    const qreal line = points * LineSpacing;
    const QRectF first(slot.caption.left(), slot.caption.top(), slot.caption.width(), line);
    const QRectF time = captionLines_ == 1 ? first : first.translated(0, line);
    painter.setFont(CaptionFont(points));
    painter.drawText(time, Qt::AlignRight | Qt::AlignVCenter, TimeLine);
    painter.setFont(captionLines_ == 1 ? CaptionFont(points) : FittedFont(points, caption, first.width()));
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter, caption);
}

QString CaptionLine(const PrintedPuzzle& puzzle)
{
    if (!IsGrade(puzzle.grade))
        return puzzle.code;
    return puzzle.code + QStringLiteral(" · ") + QString::fromUtf8(GradeName(puzzle.grade));
}

QPageSize LocalPaper()
{
    switch (QLocale().territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Guatemala:
    case QLocale::CostaRica:
    case QLocale::Panama:
    case QLocale::DominicanRepublic:
    case QLocale::PuertoRico:
    case QLocale::Philippines:
        return QPageSize(QPageSize::Letter);
    default:
        return QPageSize(QPageSize::A4);
    }
}

}  // namespace trepix
