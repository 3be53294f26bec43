#include "board/boardrenderer.h"

#include "look/fonts.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QtMath>

#include <algorithm>
#include <array>
#include <optional>

namespace trepix {

namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Gray(128, 128, 128);
const QColor Navy(0, 0, 128);
const QColor Yellow(255, 255, 0);
const QColor CursorOrange(255, 140, 0);
// The tip's marks: purple and blue stay apart for colour-blind eyes too,
// and the solid and the dashed ring do so without any colour.
const QColor TipConcluded(170, 51, 119);
const QColor TipReason(0, 114, 178);
// The area a tip points to: a vermilion apart from the purple, the blue and
// the cursor's orange, with a white edge that shows it on black cells.
const QColor TipAreaColour(213, 94, 0);
// The cell an aid filled: a green apart from the tip's purple and blue, the
// cursor's orange and the yellow of correct entries.
const QColor FilledGreen(0, 158, 115);
// The hatching of a cell the editor's verdict names: a red apart from the
// tip's purple and vermilion, the cursor's orange and the filled green.
const QColor FlaggedRed(200, 0, 30);
// A cell read from a picture with doubt.
const QColor DoubtAmber(230, 159, 0);
// Behind the pause cover's small line: white on it reads at 10:1.
const QColor CoverBand(64, 64, 64);
// Black cells printed to spare toner: black clues on it read at 8:1.
const QColor TonerGray(160, 160, 160);

constexpr int DigitPoints = 34;
constexpr int CandidatePoints = 9;

// One face of the board with its metrics and the ten digits laid out once:
// shaping text is the dearest part of a paint, and almost every text on the
// board is a single digit.
struct BoardFace {
    BoardFace(int pixelHeight, QPaintDevice* device)
        : font(GameFont(pixelHeight)), metrics(font, device)
    {
        for (int d = 0; d <= 9; ++d) {
            const QString text(QChar(u'0' + d));
            digits[d].setText(text);
            digits[d].setTextFormat(Qt::PlainText);
            digits[d].prepare(QTransform(), font);
            widths[d] = metrics.horizontalAdvance(text);
        }
    }

    // The horizontal extent of one character.
    int width(char ch) const
    {
        return ch >= '0' && ch <= '9' ? widths[ch - '0']
                                      : metrics.horizontalAdvance(QString(QLatin1Char(ch)));
    }

    QFont font;
    QFontMetrics metrics;
    std::array<QStaticText, 10> digits;
    std::array<int, 10> widths;
};

// Writes one character with its top-left corner at (x, y) in the face, which
// the painter must have set, on an opaque box of the text's extent when a
// fill colour is given.
void WriteText(QPainter& painter, const BoardFace& face, int x, int y, char ch, const QColor& colour,
               const std::optional<QColor>& fill)
{
    const bool digit = ch >= '0' && ch <= '9';
    if (fill)
        painter.fillRect(QRect(x, y, face.width(ch), face.metrics.height()), *fill);
    painter.setPen(colour);
    if (digit)
        painter.drawStaticText(QPoint(x, y), face.digits[ch - '0']);
    else
        painter.drawText(x, y + face.metrics.ascent(), QString(QLatin1Char(ch)));
}

// A ring of width pixels just inside band, in dashes of the two colours
// taking turns along each edge.
void DashedRing(QPainter& painter, const QRect& band, int width, int dash, const QColor& on, const QColor& off)
{
    const auto edge = [&](int x, int y, int length, bool across) {
        for (int from = 0, n = 0; from < length; from += dash, ++n) {
            const int part = std::min(dash, length - from);
            painter.fillRect(across ? QRect(x + from, y, part, width) : QRect(x, y + from, width, part),
                             n % 2 == 0 ? on : off);
        }
    };
    edge(band.left(), band.top(), band.width(), true);
    edge(band.left(), band.bottom() - width + 1, band.width(), true);
    edge(band.left(), band.top(), band.height(), false);
    edge(band.right() - width + 1, band.top(), band.height(), false);
}

// Each pixel painted once, so that a translucent colour stays even.
void SolidRing(QPainter& painter, const QRect& band, int width, const QColor& colour)
{
    painter.fillRect(QRect(band.left(), band.top(), band.width(), width), colour);
    painter.fillRect(QRect(band.left(), band.bottom() - width + 1, band.width(), width), colour);
    painter.fillRect(QRect(band.left(), band.top() + width, width, band.height() - 2 * width), colour);
    painter.fillRect(QRect(band.right() - width + 1, band.top() + width, width, band.height() - 2 * width), colour);
}


}  // namespace

// A size in points on a screen of dotsPerInch, grown or shrunk with the board.
int ScaledPixels(int points, int dotsPerInch, qreal scale)
{
    return std::max(1, qRound(PointsToPixels(points, dotsPerInch) * scale));
}

struct BoardRenderer::Fonts {
    Fonts(int dotsPerInch, qreal scale, QPaintDevice* device)
        : dotsPerInch(dotsPerInch),
          scale(scale),
          deviceDotsPerInch(device->logicalDpiY()),
          digit(ScaledPixels(DigitPoints, dotsPerInch, scale), device),
          candidate(ScaledPixels(CandidatePoints, dotsPerInch, scale), device)
    {
    }
    int dotsPerInch;
    qreal scale;
    int deviceDotsPerInch;
    BoardFace digit;
    BoardFace candidate;
};

BoardRenderer::BoardRenderer() = default;
BoardRenderer::~BoardRenderer() = default;

const BoardRenderer::Fonts& BoardRenderer::fontsFor(int dotsPerInch, qreal scale,
                                                    QPaintDevice* device) const
{
    if (!fonts_ || fonts_->dotsPerInch != dotsPerInch || fonts_->scale != scale ||
        fonts_->deviceDotsPerInch != device->logicalDpiY())
        fonts_ = std::make_unique<Fonts>(dotsPerInch, scale, device);
    return *fonts_;
}

QImage BoardRenderer::render(const Board& board, const BoardDisplay& display,
                             const BoardGeometry& geometry, const QSize& size,
                             qreal devicePixelRatio, int dotsPerInch) const
{
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(White);
    QPainter painter(&image);
    draw(painter, board, display, geometry, dotsPerInch);
    return image;
}

void BoardRenderer::draw(QPainter& painter, const Board& board, const BoardDisplay& display,
                         const BoardGeometry& geometry, int dotsPerInch) const
{
    const Fonts& fonts = fontsFor(dotsPerInch, geometry.scale(), painter.device());
    if (display.paused) {
        drawCover(painter, fonts, geometry);
    } else {
        for (int c = 1; c <= BoardSide; ++c)
            for (int r = 1; r <= BoardSide; ++r)
                drawCell(painter, fonts, board, display, geometry, c, r);
        if (display.filled) {
            QColor fading = FilledGreen;
            fading.setAlphaF(std::clamp(display.filledStrength, 0.0, 1.0));
            SolidRing(painter, geometry.cellInterior(display.filled->col, display.filled->row),
                      std::max(2, qRound(4 * geometry.scale())), fading);
        }
        if (display.tip)
            drawTip(painter, fonts, board, display, geometry);
        for (const Cell& at : display.flagged)
            drawFlagged(painter, geometry, at);
        for (const Cell& at : display.doubtful)
            drawDoubtful(painter, geometry, at);
        if (display.cursor)
            drawCursor(painter, geometry, *display.cursor);
    }

    const QRect outer = geometry.frameRect();
    const int width = geometry.frameWidth();
    const QColor frame = display.paper ? Black : Navy;
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), frame);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), frame);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), frame);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), frame);
}

void BoardRenderer::drawCover(QPainter& painter, const Fonts& fonts, const BoardGeometry& geometry) const
{
    // One gray sheet over all 81 cells, with the word "Pause" in the middle
    // and below it how the game goes on.
    const QRect board = geometry.cellOutline(1, 1).united(geometry.cellOutline(BoardSide, BoardSide));
    painter.fillRect(board, Gray);
    painter.setPen(White);
    painter.setFont(fonts.digit.font);
    const int word = fonts.digit.metrics.height();
    painter.drawText(board.adjusted(0, 0, 0, -word / 2), Qt::AlignCenter, QStringLiteral("Pause"));
    // The small line stands on a darker band, where white reads well.
    QFont hint = fonts.digit.font;
    hint.setPixelSize(std::max(8, fonts.digit.font.pixelSize() * 2 / 5));
    painter.setFont(hint);
    const QString goOn = QStringLiteral("Weiter mit P oder Klick");
    const QRect line = board.adjusted(0, word, 0, 0);
    const QRect text = painter.fontMetrics().boundingRect(line, Qt::AlignCenter, goOn);
    const int pad = std::max(2, hint.pixelSize() / 3);
    painter.fillRect(text.adjusted(-2 * pad, -pad, 2 * pad, pad), CoverBand);
    painter.drawText(line, Qt::AlignCenter, goOn);
}

void BoardRenderer::drawCursor(QPainter& painter, const BoardGeometry& geometry, const Cell& at) const
{
    // Two rings inside the cell's outline, black outside and orange inside:
    // one of them stands out on white, black, yellow and given cells alike.
    const int ring = std::max(1, qRound(2 * geometry.scale()));
    QRect band = geometry.cellInterior(at.col, at.row);
    for (const QColor& colour : {Black, CursorOrange}) {
        painter.fillRect(QRect(band.left(), band.top(), band.width(), ring), colour);
        painter.fillRect(QRect(band.left(), band.bottom() - ring + 1, band.width(), ring), colour);
        painter.fillRect(QRect(band.left(), band.top(), ring, band.height()), colour);
        painter.fillRect(QRect(band.right() - ring + 1, band.top(), ring, band.height()), colour);
        band.adjust(ring, ring, -ring, -ring);
    }
}

void BoardRenderer::drawFlagged(QPainter& painter, const BoardGeometry& geometry, const Cell& at) const
{
    // Inside the cursor's two rings, so that the cell the player has just
    // written shows both; a band of diagonal red stripes on white, broad
    // enough to read as hatched at the smallest board, narrow enough to
    // leave the digit clear.
    const int cursor = 2 * std::max(1, qRound(2 * geometry.scale()));
    const QRect outer = geometry.cellInterior(at.col, at.row).adjusted(cursor, cursor, -cursor, -cursor);
    const int band = std::max(4, qRound(7 * geometry.scale()));
    const QRect inner = outer.adjusted(band, band, -band, -band);
    QPainterPath ring;
    ring.addRect(QRectF(outer));
    ring.addRect(QRectF(inner));  // odd-even fill: the band alone
    painter.save();
    painter.setClipPath(ring);
    painter.fillRect(outer, White);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal stroke = std::max(1.5, 2.5 * geometry.scale());
    const qreal step = std::max(4.0, 6.0 * geometry.scale());
    painter.setPen(QPen(FlaggedRed, stroke, Qt::SolidLine, Qt::FlatCap));
    for (qreal x = outer.left() - outer.height(); x < outer.right() + 1; x += step)
        painter.drawLine(QPointF(x, outer.bottom() + 1), QPointF(x + outer.height() + 1, outer.top()));
    painter.restore();
    // A thin red edge inside and out holds the stripes together as a frame.
    painter.setPen(QPen(FlaggedRed, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
}

void BoardRenderer::drawDoubtful(QPainter& painter, const BoardGeometry& geometry, const Cell& at) const
{
    // Inside the cursor's rings, as the verdict's hatched ring is.
    const int cursor = 2 * std::max(1, qRound(2 * geometry.scale()));
    const QRectF cell = QRectF(geometry.cellInterior(at.col, at.row)).adjusted(cursor, cursor, -cursor, -cursor);
    const qreal leg = std::max(6.0, 15.0 * geometry.scale());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Black, std::max(1.0, 1.5 * geometry.scale())));
    painter.setBrush(DoubtAmber);
    const QPointF corners[4] = {cell.topLeft(), cell.topRight(), cell.bottomRight(), cell.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        const QPointF corner = corners[i];
        const qreal dx = i == 0 || i == 3 ? leg : -leg;
        const qreal dy = i < 2 ? leg : -leg;
        const QPointF triangle[3] = {corner, corner + QPointF(dx, 0), corner + QPointF(0, dy)};
        painter.drawPolygon(triangle, 3);
    }
    painter.restore();
}

void BoardRenderer::drawTip(QPainter& painter, const Fonts& fonts, const Board& board, const BoardDisplay& display,
                            const BoardGeometry& geometry) const
{
    const TipLevel& tip = *display.tip;
    // The areas first: a broad band with rounded corners along the outline
    // around all their cells, half inside, half over the neighbours, edged
    // in white so that it stands out on black cells as well. It looks like
    // no ring of a single cell, which lies inside the cell, square, on top.
    const int band = std::max(3, qRound(4 * geometry.scale()));
    const int edge = std::max(1, qRound(geometry.scale()));
    for (const TipArea& area : tip.areas) {
        const QRectF frame =
            QRectF(geometry.cellOutline(area.col1, area.row1).united(geometry.cellOutline(area.col2, area.row2)));
        const qreal radius = std::max(4.0, 12.0 * geometry.scale());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(White, band + 2 * edge));
        painter.drawRoundedRect(frame, radius, radius);
        painter.setPen(QPen(TipAreaColour, band));
        painter.drawRoundedRect(frame, radius, radius);
        painter.restore();
    }
    // Along the cell's edge, clear of its candidates; on the cursor's cell
    // the cursor, drawn later, covers them.
    const int inset = std::max(1, qRound(geometry.scale()));
    const int line = std::max(1, qRound(2 * geometry.scale()));
    const auto ringBand = [&](const TipCell& cell) {
        return geometry.cellInterior(cell.col, cell.row).adjusted(inset, inset, -inset, -inset);
    };
    for (const TipCell& cell : tip.reasons)
        // White between the dashes shows them on black cells as well.
        DashedRing(painter, ringBand(cell), line, std::max(2, qRound(6 * geometry.scale())), TipReason, White);
    for (const TipCell& cell : tip.changing)
        SolidRing(painter, ringBand(cell), std::max(2, qRound(3 * geometry.scale())), TipConcluded);
    for (const TipCell& cell : tip.concluded) {
        SolidRing(painter, ringBand(cell), std::max(2, qRound(3 * geometry.scale())), TipConcluded);
        // The candidates to strike, crossed out where the board shows them.
        const std::string& notes = board.Notes[cell.col][cell.row];
        if (!display.showCandidates || notes.size() < 2)
            continue;
        painter.save();
        painter.setPen(QPen(TipConcluded, line));
        for (const char digit : cell.struck) {
            if (notes.find(digit) == std::string::npos)
                continue;
            const QPoint at = geometry.candidateOrigin(cell.col, cell.row, digit - '0');
            const QRect slot(at, QSize(fonts.candidate.width(digit), fonts.candidate.metrics.height()));
            painter.drawLine(slot.bottomLeft(), slot.topRight());
        }
        painter.restore();
    }
}

void BoardRenderer::drawCell(QPainter& painter, const Fonts& fonts, const Board& board,
                             const BoardDisplay& display, const BoardGeometry& geometry, int col,
                             int row) const
{
    const int solution = board.Solution[col][row];
    const int kind = board.Kind[col][row];
    const std::string& notes = board.Notes[col][row];

    const bool black = solution == 0 || kind == ckBlackClue;
    const QColor blackFill = display.tonerSaving ? TonerGray : Black;
    std::optional<QColor> fill = black ? blackFill : White;
    QColor text = black ? (display.tonerSaving ? Black : White) : kind == ckGiven && !display.paper ? Navy : Black;

    // The square with its one-pixel gray outline, shared with the neighbours.
    painter.fillRect(geometry.cellOutline(col, row), display.paper ? Black : Gray);
    painter.fillRect(geometry.cellInterior(col, row), *fill);

    if (display.showCorrect) {
        if (board.Entry[col][row] == solution && kind == ckFree) {
            fill = Yellow;
            text = Black;
        } else {
            fill.reset();  // text goes straight onto the cell
        }
    }

    const QRect cell = geometry.cellRect(col, row);
    const auto writeCentred = [&](char ch) {
        const BoardFace& face = fonts.digit;
        painter.setFont(face.font);
        WriteText(painter, face, cell.left() + cell.width() / 2 - face.width(ch) / 2,
                  cell.top() + cell.height() / 2 - face.metrics.height() / 2, ch, text, fill);
    };

    if (kind > ckFree) {
        writeCentred(static_cast<char>('0' + solution));
    } else if (notes.size() == 1) {
        writeCentred(notes[0]);
    } else if (solution > 0 && display.showCandidates) {
        painter.setFont(fonts.candidate.font);
        for (int n = 1; n <= 9; ++n) {
            const char digit = static_cast<char>('0' + n);
            if (notes.find(digit) == std::string::npos)
                continue;
            const QPoint at = geometry.candidateOrigin(col, row, n);
            WriteText(painter, fonts.candidate, at.x(), at.y(), digit, text, fill);
        }
    }
}

}  // namespace trepix
