/*
 * Draws puzzles as printed pages and turns those pages into the kind of image file a scanner or
 * phone would deliver. A look without a face goes to the game's renderer, one with a face to plain
 * QPainter drawing, and both put the board on the same mock newspaper page. The finished page
 * becomes an OpenCV matrix in BGR order, passes through the chosen distortions and is encoded in
 * memory. One generator, seeded per picture, feeds the distortions, so adding, removing or
 * reordering a draw changes everything drawn after it.
 */
#include "boardpictures.h"

#include "board.h"
#include "board/boardgeometry.h"
#include "board/boardrenderer.h"
#include "builtin_puzzles.h"
#include "enteredpuzzle.h"
#include "puzzlelist.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace trepix::test {

namespace {

void DrawGameBoard(QPainter& painter, const Puzzle& puzzle, const BoardLook& look, QPoint origin, int cellPixels)
{
    // The renderer works from a scale rather than a cell size: a cellPixels of twice BaseCellSize
    // gives a scale of 2.
    const BoardGeometry geometry =
        BoardGeometry(QSize(), cellPixels / double(BoardGeometry::BaseCellSize)).movedTo(origin);
    BoardDisplay display;
    display.showCandidates = false;
    display.paper = !look.screen;
    display.tonerSaving = look.tonerSaving;
    BoardRenderer renderer;
    renderer.draw(painter, DrawnBoardOf(puzzle), display, geometry, 96);
}

// Paints the cells first and the lines last, so that the filled black cells cannot cover the grid.
void DrawPlainBoard(QPainter& painter, const Puzzle& puzzle, const BoardLook& look, QPoint origin, int cellPixels)
{
    // Line widths are given for a cell of 48 pixels and scale with it: a lineWidth of 1.5 becomes
    // 3 pixels at a cell of 96.
    const double unit = cellPixels / 48.0;
    QFont font(look.face);
    font.setBold(look.bold);
    font.setStretch(look.condensed ? QFont::Condensed : QFont::Unstretched);
    // Font sizes are cut to whole pixels: a cell of 48 gives 28 here and 17 for the corner clue.
    font.setPixelSize(int(cellPixels * 0.6));
    QFont corner = font;
    corner.setPixelSize(int(cellPixels * 0.36));
    for (int index = 0; index < BoardCells; ++index) {
        // Cells are stored row by row, so the remainder gives the column and the quotient the row.
        const QRectF cell(origin.x() + (index % BoardSide) * cellPixels, origin.y() + (index / BoardSide) * cellPixels,
                          cellPixels, cellPixels);
        const int digit = puzzle.shown[std::size_t(index)];
        if (puzzle.black[std::size_t(index)]) {
            const bool grey = look.clues == ClueStyle::Grey;
            painter.fillRect(cell, grey ? QColor(150, 150, 150) : Qt::black);
            // Zero means no digit; a black cell without a clue is finished once it is filled.
            if (digit == 0)
                continue;
            painter.setPen(grey ? Qt::black : Qt::white);
            if (look.clues == ClueStyle::Corner) {
                painter.setFont(corner);
                painter.drawText(cell.adjusted(cellPixels * 0.16, cellPixels * 0.12, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                                 QString::number(digit));
            } else {
                painter.setFont(font);
                painter.drawText(cell, Qt::AlignCenter, QString::number(digit));
            }
        } else if (digit != 0) {
            painter.setPen(Qt::black);
            painter.setFont(font);
            painter.drawText(cell, Qt::AlignCenter, QString::number(digit));
        }
    }
    painter.setPen(QPen(Qt::black, look.lineWidth * unit));
    // Inner lines only; the outer edge is the heavier frame drawn below.
    for (int k = 1; k < BoardSide; ++k) {
        painter.drawLine(QPointF(origin.x() + k * cellPixels, origin.y()),
                         QPointF(origin.x() + k * cellPixels, origin.y() + BoardSide * cellPixels));
        painter.drawLine(QPointF(origin.x(), origin.y() + k * cellPixels),
                         QPointF(origin.x() + BoardSide * cellPixels, origin.y() + k * cellPixels));
    }
    painter.setPen(QPen(Qt::black, 2.5 * look.lineWidth * unit));
    // The painter has had no brush set, so this draws an outline and leaves the cells visible.
    painter.drawRect(QRectF(origin, QSizeF(BoardSide * cellPixels, BoardSide * cellPixels)));
}

// Converts to the BGR channel order that OpenCV's encoders expect, in a matrix that owns its
// pixels.
cv::Mat MatOf(const QImage& image)
{
    // Still a colour image despite the variable's name; the format fixes the bytes as red, green,
    // blue.
    const QImage grey = image.convertToFormat(QImage::Format_RGB888);
    // This matrix only borrows the QImage's pixels, so it must not outlive it or be written to.
    // The stride has to be passed because QImage pads its rows to four bytes: 101 pixels take 303
    // bytes but occupy 304. The conversion below writes into a buffer of its own, which is what
    // may be returned.
    cv::Mat rgb(grey.height(), grey.width(), CV_8UC3, const_cast<uchar*>(grey.constBits()), std::size_t(grey.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

// The string is a plain byte container and can hold zero bytes, so use its size and not a C
// string. PNG keeps the pixels exactly; its low compression level only saves time.
std::string Encoded(const cv::Mat& image, bool jpeg)
{
    std::vector<uchar> bytes;
    if (jpeg)
        cv::imencode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, 30});
    else
        cv::imencode(".png", image, bytes, {cv::IMWRITE_PNG_COMPRESSION, 1});
    return std::string(bytes.begin(), bytes.end());
}

double Between(std::mt19937& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Rotates about the centre on a canvas enlarged to hold the whole turned page, so no corner is cut
// off. New areas are white like the paper.
cv::Mat Turned(const cv::Mat& page, double degrees)
{
    const cv::Point2f centre(page.cols / 2.0f, page.rows / 2.0f);
    cv::Mat turn = cv::getRotationMatrix2D(centre, degrees, 1.0);
    const cv::Rect2f bounds = cv::RotatedRect(centre, page.size(), float(degrees)).boundingRect2f();
    // Moves the old centre to the centre of the new canvas. An 800 x 600 page turned by 90 degrees
    // needs 600 x 800, so x shifts by 300 - 400 = -100 and y by 400 - 300 = 100.
    turn.at<double>(0, 2) += bounds.width / 2.0 - centre.x;
    turn.at<double>(1, 2) += bounds.height / 2.0 - centre.y;
    cv::Mat out;
    cv::warpAffine(page, out, turn, bounds.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255, 255, 255));
    return out;
}

// The page lying on a darker table, seen from a corner.
cv::Mat InPerspective(const cv::Mat& page, std::mt19937& random)
{
    const float w = float(page.cols);
    const float h = float(page.rows);
    const float pad = 0.15f * std::max(w, h);
    // Both corner arrays run clockwise from the top left; the transform pairs them by index.
    const cv::Point2f from[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    cv::Point2f to[4];
    for (int i = 0; i < 4; ++i) {
        // Separate statements fix the order of the two draws; as arguments of one call their order
        // would be unspecified.
        const float dx = float(Between(random, 0.0, 0.12) * w);
        const float dy = float(Between(random, 0.0, 0.12) * h);
        // Each corner moves inwards by at most 12 % of the side, so the shape stays convex. With w
        // = 1000, pad = 150 and dx = 80, a left corner lands at x = 230 and a right one at 1070.
        to[i] = cv::Point2f(from[i].x + pad + (from[i].x == 0 ? dx : -dx), from[i].y + pad + (from[i].y == 0 ? dy : -dy));
    }
    cv::Mat out;
    cv::warpPerspective(page, out, cv::getPerspectiveTransform(from, to), cv::Size(int(w + 2 * pad), int(h + 2 * pad)),
                        cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(70, 95, 120));
    return out;
}

// Light falling off across the page in one direction, to 65 %.
void UnevenLight(cv::Mat& page, std::mt19937& random)
{
    const double angle = Between(random, 0, 2 * M_PI);
    const double cx = std::cos(angle);
    const double cy = std::sin(angle);
    // The page's extent measured along the light's direction, which makes the position below run
    // from 0 to 1 between opposite edges or corners. At angle 0 it equals the width: the left edge
    // keeps factor 1.0 and the right edge falls to 0.65.
    const double span = std::abs(cx) * page.cols + std::abs(cy) * page.rows;
    cv::Mat light(page.size(), CV_32F);
    for (int y = 0; y < page.rows; ++y)
        for (int x = 0; x < page.cols; ++x) {
            const double along = (cx * (x - page.cols / 2.0) + cy * (y - page.rows / 2.0)) / span + 0.5;
            light.at<float>(y, x) = float(1.0 - 0.35 * along);
        }
    cv::Mat lights;
    // An element-wise product needs equal channel counts, so the one factor is repeated for blue,
    // green and red.
    cv::merge(std::vector<cv::Mat>(3, light), lights);
    // Multiplying in floating point keeps the fractions until the conversion back to bytes rounds
    // them.
    page.convertTo(page, CV_32FC3);
    page = page.mul(lights);
    page.convertTo(page, CV_8UC3);
}

// A soft-edged shadow (a hand, a phone) across part of the page.
void Shadow(cv::Mat& page, std::mt19937& random)
{
    // A factor of 1 leaves a pixel as it is; only the polygon gets the darker 0.78.
    cv::Mat shade(page.size(), CV_32F, cv::Scalar(1.0f));
    const cv::Point a(int(Between(random, 0, page.cols)), 0);
    const cv::Point b(int(Between(random, 0, page.cols)), page.rows);
    // The line from a on the top edge to b on the bottom edge splits the page. The shadow takes
    // the right part, or the left one after the coin toss below.
    std::vector<cv::Point> region{a, b, {page.cols, page.rows}, {page.cols, 0}};
    if (random() % 2)
        region = {a, b, {0, page.rows}, {0, 0}};
    cv::fillPoly(shade, std::vector<std::vector<cv::Point>>{region}, cv::Scalar(0.78f));
    // GaussianBlur demands an odd kernel size, hence the lowest bit: a longer side of 960 gives
    // 24, which becomes 25.
    const int soft = (std::max(page.cols, page.rows) / 40) | 1;
    cv::GaussianBlur(shade, shade, cv::Size(soft, soft), 0);
    cv::Mat shades;
    cv::merge(std::vector<cv::Mat>(3, shade), shades);
    page.convertTo(page, CV_32FC3);
    page = page.mul(shades);
    page.convertTo(page, CV_8UC3);
}

// Adds Gaussian noise in signed 16-bit values, so that negative noise and sums above 255 survive
// until the last conversion clamps them: 250 + 20 ends as 255, 10 - 30 as 0.
void Noise(cv::Mat& page, std::mt19937& random, double sigma)
{
    cv::Mat noise(page.size(), CV_16SC3);
    // randn draws from OpenCV's own per-thread generator. Setting its state here ties the noise to
    // the picture's seed instead of to whatever used that generator before.
    cv::theRNG().state = random();
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(sigma));
    cv::Mat wide;
    page.convertTo(wide, CV_16SC3);
    wide += noise;
    wide.convertTo(page, CV_8UC3);
}

}  // namespace

// The first three looks have no face and so select the game's renderer. The rest depend on the
// fonts installed, so the length of the list can differ between machines. Qt's font database needs
// a QGuiApplication to exist first.
std::vector<BoardLook> BoardLooks()
{
    std::vector<BoardLook> looks;
    looks.push_back({.name = "game-paper"});
    looks.push_back({.name = "game-toner", .tonerSaving = true});
    looks.push_back({.name = "game-screen", .screen = true});
    const QStringList installed = QFontDatabase::families();
    struct Plain {
        const char* name;
        const char* face;
        bool bold;
        bool condensed;
        double line;
        ClueStyle clues;
    };
    const Plain plain[] = {
        {"dejavu-sans", "DejaVu Sans", false, false, 1.0, ClueStyle::Inverse},
        {"dejavu-sans-bold", "DejaVu Sans", true, false, 2.0, ClueStyle::Inverse},
        {"dejavu-sans-condensed", "DejaVu Sans", false, true, 1.0, ClueStyle::Corner},
        {"dejavu-serif", "DejaVu Serif", false, false, 1.5, ClueStyle::Grey},
        {"dejavu-serif-bold", "DejaVu Serif", true, false, 3.0, ClueStyle::Inverse},
        {"liberation-sans", "Liberation Sans", false, false, 0.7, ClueStyle::Inverse},
        {"liberation-serif", "Liberation Serif", false, false, 1.0, ClueStyle::Corner},
        {"liberation-narrow-bold", "Liberation Sans Narrow", true, false, 2.0, ClueStyle::Grey},
        {"nimbus-sans", "Nimbus Sans", false, false, 1.0, ClueStyle::Inverse},
        {"nimbus-roman-bold", "Nimbus Roman", true, false, 1.5, ClueStyle::Inverse},
        {"freesans", "FreeSans", false, false, 1.0, ClueStyle::Inverse},
        {"freesans-bold", "FreeSans", true, false, 2.0, ClueStyle::Grey},
        {"noto-sans", "Noto Sans", false, false, 1.0, ClueStyle::Inverse},
        {"noto-serif-bold", "Noto Serif", true, true, 1.5, ClueStyle::Corner},
    };
    // Qt silently substitutes another font for a missing one, which would put a picture under the
    // wrong face's name; such looks are left out.
    for (const Plain& p : plain)
        if (installed.contains(QString::fromLatin1(p.face), Qt::CaseInsensitive))
            looks.push_back({.name = QString::fromLatin1(p.name), .face = QString::fromLatin1(p.face), .bold = p.bold,
                             .condensed = p.condensed, .lineWidth = p.line, .clues = p.clues});
    return looks;
}

QImage BoardPage(const Puzzle& puzzle, const BoardLook& look, int cellPixels)
{
    const int board = BoardSide * cellPixels;
    const int margin = cellPixels;
    // The five extra cells make room for the small grid: one cell of gap, three of grid and one to
    // spare before the margin.
    const int width = board + 2 * margin + 5 * cellPixels;
    const int height = board + 4 * margin;
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A heading and a line of text above, a smaller grid of another
    // puzzle beside, as on a newspaper's page.
    QFont text(QStringLiteral("DejaVu Serif"));
    text.setPixelSize(std::max(8, cellPixels / 2));
    painter.setFont(text);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(margin, margin), QStringLiteral("Zahlenrätsel Nr. 17 – schwer"));
    painter.drawText(QPoint(margin, int(margin * 1.8)), QStringLiteral("Lösung in der nächsten Ausgabe"));
    // Starts two and a half cells down, below both lines of text.
    const QPoint origin(margin, 2 * margin + cellPixels / 2);
    if (look.face.isEmpty())
        DrawGameBoard(painter, puzzle, look, origin, cellPixels);
    else
        DrawPlainBoard(painter, puzzle, look, origin, cellPixels);
    const int small = cellPixels / 2;
    const QPoint beside(origin.x() + board + cellPixels, origin.y() + cellPixels);
    // The board drawing leaves its own pen behind, so the small grid sets one again.
    painter.setPen(QPen(Qt::black, 1));
    // Seven lines each way bound six cells of half size; the grid stays empty.
    for (int k = 0; k <= 6; ++k) {
        painter.drawLine(beside + QPoint(k * small, 0), beside + QPoint(k * small, 6 * small));
        painter.drawLine(beside + QPoint(0, k * small), beside + QPoint(6 * small, k * small));
    }
    // The return value is formed before the painter's destructor would run, so painting has to be
    // ended explicitly first.
    painter.end();
    return page;
}

// Leaves out Spoiling::None; a caller that wants the unspoilt page too must add it.
std::vector<Spoiling> Spoilings()
{
    return {Spoiling::Turned, Spoiling::Perspective, Spoiling::Blur,   Spoiling::Noise,
            Spoiling::Jpeg30, Spoiling::UnevenLight, Spoiling::Shadow, Spoiling::Phone};
}

QString SpoilingName(Spoiling spoiling)
{
    switch (spoiling) {
    case Spoiling::None: return QStringLiteral("clean");
    case Spoiling::Turned: return QStringLiteral("turned");
    case Spoiling::Perspective: return QStringLiteral("perspective");
    case Spoiling::Blur: return QStringLiteral("blur");
    case Spoiling::Noise: return QStringLiteral("noise");
    case Spoiling::Jpeg30: return QStringLiteral("jpeg30");
    case Spoiling::UnevenLight: return QStringLiteral("uneven-light");
    case Spoiling::Shadow: return QStringLiteral("shadow");
    case Spoiling::Phone: return QStringLiteral("phone");
    }
    // Reached only for a value that is none of the enumerators. Without a default label above,
    // compilers can warn when a new one is not handled.
    return {};
}

std::string SpoiltPicture(const QImage& page, Spoiling spoiling, std::uint32_t seed)
{
    std::mt19937 random(seed);
    cv::Mat image = MatOf(page);
    // Scales the blur with the page so that small and large cells suffer alike: a longer side of
    // 1400 pixels doubles the sigma.
    const double blur = std::max(page.width(), page.height()) / 700.0;
    // Drawn for every spoiling, even those that ignore it, so the later draws start from the same
    // point in the sequence.
    const double sign = random() % 2 ? 1.0 : -1.0;
    switch (spoiling) {
    case Spoiling::None: break;
    case Spoiling::Turned: image = Turned(image, sign * Between(random, 3, 15)); break;
    case Spoiling::Perspective: image = InPerspective(image, random); break;
    case Spoiling::Blur: cv::GaussianBlur(image, image, cv::Size(), Between(random, 1.0, 1.6) * blur); break;
    case Spoiling::Noise: Noise(image, random, 20); break;
    // Nothing to do to the pixels; the loss comes from the encoding at the end.
    case Spoiling::Jpeg30: break;
    case Spoiling::UnevenLight: UnevenLight(image, random); break;
    case Spoiling::Shadow: Shadow(image, random); break;
    // Follows the order in a real photo: the page's position, the light on page and table, the
    // lens blur, then the sensor noise. Noise added before the blur would be smoothed away. JPEG
    // compression comes last.
    case Spoiling::Phone:
        image = Turned(image, sign * Between(random, 1, 6));
        image = InPerspective(image, random);
        UnevenLight(image, random);
        cv::GaussianBlur(image, image, cv::Size(), 0.8 * blur);
        Noise(image, random, 8);
        break;
    }
    return Encoded(image, spoiling == Spoiling::Jpeg30 || spoiling == Spoiling::Phone);
}

// Members other than these two keep the values of a newly made Puzzle, so nothing a printed page
// cannot show, such as the solution, is carried over.
Puzzle PrintedPart(const Puzzle& puzzle)
{
    Puzzle printed;
    printed.black = puzzle.black;
    printed.shown = puzzle.shown;
    return printed;
}

std::vector<Puzzle> CollectionPuzzles(int step)
{
    const PuzzleList& list = BuiltinPuzzleList();
    std::vector<Puzzle> puzzles;
    int seen = 0;
    for (int line = 0; line < list.LineCount(); ++line) {
        if (!list.Line(line).starts_with('['))
            continue;
        // The counter advances at every block header, taken or not: step 3 takes headers 0, 3, 6
        // and so on. A step of zero or less counts as 1, which avoids a division by zero and takes
        // every puzzle.
        if (seen++ % std::max(1, step) == 0)
            puzzles.push_back(PrintedPart(ReadBlock(list, line).puzzle));
    }
    return puzzles;
}

}  // namespace trepix::test
