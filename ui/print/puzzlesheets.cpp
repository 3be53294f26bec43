#include "print/puzzlesheets.h"

#include "board/boardgeometry.h"
#include "board/boardrenderer.h"
#include "grades.h"
#include "look/fonts.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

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

// The lines between the cells again, as strokes of at least half a point:
// the board's own outline, a unit of the classic board, is a third of a point
// in a small grid, too fine for many printers, and a filled sliver that
// fine comes and goes in a preview. The frame stays the renderer's.
void PaintCellLines(QPainter& painter, const QRectF& grid)
{
    constexpr qreal MinimumPoints = 0.5;
    const qreal unit = grid.width() / ClassicExtent;
    const QRect first = ClassicBoard.cellRect(1, 1);
    const QRect last = ClassicBoard.cellRect(BoardSide, BoardSide);
    const qreal from = (first.left() + 1) * unit;
    const qreal to = last.right() * unit;
    QPen pen(QColor(128, 128, 128), std::max(MinimumPoints, unit));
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

std::vector<QRectF> PuzzleSheets::SlotRects(int columns, int rows) const
{
    const QSizeF page = PagePoints();
    const QRectF content(Margin, Margin, page.width() - 2 * Margin, page.height() - 2 * Margin - FooterHeight);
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
        // The grid as large as the slot allows with its two lines beneath.
        const Arrangement arrangement = PuzzleArrangement(options_.perPage);
        const int points = CaptionPoints(options_.perPage);
        const qreal caption = CaptionHeight(points, 2);
        const qreal gap = points * 0.6;
        const std::vector<QRectF> rects = SlotRects(arrangement.columns, arrangement.rows);
        for (int i = 0; i < options_.perPage; ++i) {
            const int puzzle = page * options_.perPage + i;
            if (puzzle >= count)
                break;
            const QRectF& slot = rects[static_cast<std::size_t>(i)];
            const qreal side = std::min(slot.width(), slot.height() - gap - caption);
            const QRectF grid(slot.center().x() - side / 2, slot.top(), side, side);
            placed.push_back({puzzle, false, grid, QRectF(grid.left(), grid.bottom() + gap, side, caption)});
        }
        return placed;
    }
    // The solutions, smaller, each under its code.
    const int perPage = SolutionColumns * SolutionRows;
    const qreal caption = CaptionHeight(SolutionCaptionPoints, 1);
    const qreal gap = SolutionCaptionPoints * 0.3;
    const std::vector<QRectF> rects = SlotRects(SolutionColumns, SolutionRows);
    for (int i = 0; i < perPage; ++i) {
        const int puzzle = (page - PuzzlePageCount()) * perPage + i;
        if (puzzle >= count)
            break;
        const QRectF& slot = rects[static_cast<std::size_t>(i)];
        const qreal side = std::min(slot.width(), slot.height() - gap - caption);
        const QRectF text(slot.center().x() - side / 2, slot.top(), side, caption);
        placed.push_back({puzzle, true, QRectF(text.left(), text.bottom() + gap, side, side), text});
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

    painter.save();
    painter.translate(slot.grid.topLeft());
    painter.scale(slot.grid.width() / ClassicExtent, slot.grid.height() / ClassicExtent);
    renderer_->draw(painter, slot.solution ? puzzle.solution : puzzle.board, display, ClassicBoard,
                    ClassicDotsPerInch);
    painter.restore();
    PaintCellLines(painter, slot.grid);

    painter.setPen(Qt::black);
    if (slot.solution) {
        const QString caption = CaptionLine(puzzle);
        painter.setFont(FittedFont(SolutionCaptionPoints, caption, slot.caption.width()));
        painter.drawText(slot.caption, Qt::AlignCenter, caption);
        return;
    }
    const int points = CaptionPoints(options_.perPage);
    painter.setFont(CaptionFont(points));
    const qreal line = points * LineSpacing;
    const QRectF first(slot.caption.left(), slot.caption.top(), slot.caption.width(), line);
    const QString caption = CaptionLine(puzzle);
    painter.setFont(FittedFont(points, caption, first.width()));
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.setFont(CaptionFont(points));
    painter.drawText(first.translated(0, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Zeit: ________"));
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
