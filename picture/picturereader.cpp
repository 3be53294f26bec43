#include "picturereader.h"

#include "digitshape.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <memory>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace trepix::picture {

namespace {

// The straightened grid: cells of this many pixels, with a margin around.
constexpr int CellPixels = 48;
constexpr int GridPixels = 9 * CellPixels;
constexpr int Margin = CellPixels / 2;
constexpr int WarpedPixels = GridPixels + 2 * Margin;
// A pixel count above which a picture is refused rather than decoded.
constexpr double MaxPixels = 250e6;

PictureReading Problem(const char* line)
{
    PictureReading reading;
    reading.problem = line;
    return reading;
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

enum class Format { Png, Jpeg, Pdf, Other };

Format FormatOf(std::string_view bytes)
{
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        return Format::Png;
    if (bytes.starts_with("\xff\xd8\xff"))
        return Format::Jpeg;
    if (bytes.starts_with("%PDF-"))
        return Format::Pdf;
    return Format::Other;
}

// The tail of the file, where a whole file has its end mark.
bool EndsWith(std::string_view bytes, std::string_view mark)
{
    const std::size_t tail = std::min<std::size_t>(bytes.size(), 4096);
    return bytes.substr(bytes.size() - tail).find(mark) != std::string_view::npos;
}

// The picture's width and height as its header says, before anything is
// decoded; 0 when the header is cut off or makes no sense.
std::pair<std::uint32_t, std::uint32_t> DeclaredSize(std::string_view bytes, Format format)
{
    if (format == Format::Png) {
        if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
            return {0, 0};
        return {BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
    }
    // JPEG: the segments up to the frame header.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff)
            return {0, 0};
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const std::uint32_t length = BigEndian(bytes, at + 2, 2);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > bytes.size())
                return {0, 0};
            return {BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        if (marker == 0xda || length < 2)
            return {0, 0};
        at += 2 + length;
    }
    return {0, 0};
}

cv::Point2f Corner(const std::vector<cv::Point>& quad, int which)
{
    // 0 top left, 1 top right, 2 bottom right, 3 bottom left: by the sum and
    // the difference of the coordinates, which holds while the grid is
    // turned by less than 45°.
    auto key = [which](const cv::Point& p) {
        switch (which) {
        case 0: return -(p.x + p.y);
        case 1: return p.x - p.y;
        case 2: return p.x + p.y;
        default: return p.y - p.x;
        }
    };
    return *std::max_element(quad.begin(), quad.end(), [&](const cv::Point& a, const cv::Point& b) { return key(a) < key(b); });
}

// Ink pixels with paper on both sides at a distance: thin lines across the
// direction, counted per row (across = false: along y) or per column.
std::vector<double> ThinLineProfile(const cv::Mat& ink, bool columns, int reach)
{
    const int length = columns ? ink.cols : ink.rows;
    std::vector<double> profile(std::size_t(length), 0.0);
    for (int y = 0; y < ink.rows; ++y) {
        const auto* row = ink.ptr<std::uint8_t>(y);
        for (int x = 0; x < ink.cols; ++x) {
            if (!row[x])
                continue;
            bool before = false;
            bool after = false;
            if (columns) {
                before = x - reach >= 0 && row[x - reach];
                after = x + reach < ink.cols && row[x + reach];
            } else {
                before = y - reach >= 0 && ink.at<std::uint8_t>(y - reach, x);
                after = y + reach < ink.rows && ink.at<std::uint8_t>(y + reach, x);
            }
            if (!before && !after)
                profile[std::size_t(columns ? x : y)] += 1.0;
        }
    }
    return profile;
}

double PeakNear(const std::vector<double>& profile, double at, int reach)
{
    double best = 0;
    const int centre = int(std::lround(at));
    for (int i = centre - reach; i <= centre + reach; ++i)
        if (i >= 0 && i < int(profile.size()))
            best = std::max(best, profile[std::size_t(i)]);
    return best;
}

struct Lattice {
    double first = Margin;
    double pitch = CellPixels;
    bool nineByNine = false;
};

// The ten lines of a 9 × 9 grid along one direction: the start and pitch
// that meet the most thin lines, and whether the eight inner lines stand
// out against the middles of the cells.
Lattice FitLattice(const std::vector<double>& profile)
{
    Lattice best;
    double bestScore = -1;
    for (double first = Margin - 8; first <= Margin + 8; first += 1.0)
        for (double pitch = CellPixels * 0.95; pitch <= CellPixels * 1.05; pitch += 0.25) {
            double score = 0;
            for (int k = 0; k <= 9; ++k)
                score += PeakNear(profile, first + k * pitch, 1);
            if (score > bestScore) {
                bestScore = score;
                best.first = first;
                best.pitch = pitch;
            }
        }
    double middles = 0;
    for (int k = 0; k < 9; ++k)
        middles += PeakNear(profile, best.first + (k + 0.5) * best.pitch, 2);
    middles /= 9;
    int shown = 0;
    for (int k = 1; k <= 8; ++k)
        if (PeakNear(profile, best.first + k * best.pitch, 2) > std::max(3.0 * middles, 0.12 * GridPixels))
            ++shown;
    best.nineByNine = shown >= 7;
    return best;
}

double Percentile(std::vector<std::uint8_t>& values, double share)
{
    if (values.empty())
        return 0;
    const auto at = std::size_t(std::clamp(share, 0.0, 1.0) * double(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

struct Straightened {
    cv::Mat grey;
    Lattice across;
    Lattice down;
};

std::vector<std::vector<cv::Point>> GridCandidates(const cv::Mat& grey)
{
    cv::Mat blurred;
    cv::GaussianBlur(grey, blurred, cv::Size(5, 5), 0);
    const int block = std::max(15, (std::min(grey.cols, grey.rows) / 30) | 1);
    cv::Mat ink;
    cv::adaptiveThreshold(blurred, ink, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 10);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(ink, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    const double least = 0.01 * double(grey.cols) * double(grey.rows);
    std::vector<std::pair<double, std::vector<cv::Point>>> quads;
    for (const auto& contour : contours) {
        if (cv::contourArea(contour) < least)
            continue;
        std::vector<cv::Point> hull;
        cv::convexHull(contour, hull);
        std::vector<cv::Point> quad;
        cv::approxPolyDP(hull, quad, 0.02 * cv::arcLength(hull, true), true);
        if (quad.size() != 4 || !cv::isContourConvex(quad))
            continue;
        const double area = cv::contourArea(quad);
        if (area < least)
            continue;
        quads.emplace_back(area, std::move(quad));
    }
    std::sort(quads.begin(), quads.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::vector<cv::Point>> result;
    std::vector<double> areas;
    for (auto& [area, quad] : quads) {
        // The outer and inner edge of one frame are one candidate.
        const bool seen = std::any_of(areas.begin(), areas.end(), [area = area](double a) { return area > 0.93 * a; });
        if (seen)
            continue;
        areas.push_back(area);
        result.push_back(std::move(quad));
        if (result.size() == 8)
            break;
    }
    return result;
}

std::optional<Straightened> Straighten(const cv::Mat& grey, const std::vector<cv::Point>& quad)
{
    const std::array<cv::Point2f, 4> from{Corner(quad, 0), Corner(quad, 1), Corner(quad, 2), Corner(quad, 3)};
    const float lo = Margin;
    const float hi = Margin + GridPixels;
    const std::array<cv::Point2f, 4> to{cv::Point2f(lo, lo), cv::Point2f(hi, lo), cv::Point2f(hi, hi), cv::Point2f(lo, hi)};
    Straightened result;
    const cv::Mat transform = cv::getPerspectiveTransform(from.data(), to.data());
    cv::warpPerspective(grey, result.grey, transform, cv::Size(WarpedPixels, WarpedPixels), cv::INTER_AREA,
                        cv::BORDER_REPLICATE);
    cv::Mat ink;
    cv::adaptiveThreshold(result.grey, ink, 1, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, 25, 12);
    const int reach = CellPixels / 5;
    result.across = FitLattice(ThinLineProfile(ink, true, reach));
    result.down = FitLattice(ThinLineProfile(ink, false, reach));
    if (!result.across.nineByNine || !result.down.nineByNine)
        return std::nullopt;
    return result;
}

struct CellLook {
    cv::Rect inner;
    double median = 0;
    double bright = 0;
    double darkest = 0;
    double brightest = 0;
};

// The cells' ink that makes a digit: the largest piece tall enough, with
// what touches it, clear of the grid lines at the cell's edges.
std::optional<cv::Mat> DigitInk(cv::Mat ink, int cell, bool& unsure)
{
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    // Pieces a pixel apart belong together (a thin stroke broken where it
    // was drawn grey): they are found on the ink grown by a pixel, and the
    // digit is cut from the ink itself.
    // Grid lines reaching into the cell go first: runs near its edges
    // longer than any digit is wide (a "1" stands in the middle).
    const int band = int(0.2 * cell);
    cv::Mat lines;
    cv::Mat along;
    cv::morphologyEx(ink, lines, cv::MORPH_OPEN, cv::Mat::ones(1, int(0.6 * ink.cols), CV_8U));
    lines(cv::Rect(0, band, ink.cols, std::max(0, ink.rows - 2 * band))).setTo(0);
    cv::morphologyEx(ink, along, cv::MORPH_OPEN, cv::Mat::ones(int(0.6 * ink.rows), 1, CV_8U));
    along(cv::Rect(band, 0, std::max(0, ink.cols - 2 * band), ink.rows)).setTo(0);
    lines |= along;
    cv::dilate(lines, lines, cv::Mat::ones(3, 3, CV_8U));
    ink.setTo(0, lines);
    cv::Mat grown;
    cv::dilate(ink, grown, cv::Mat::ones(3, 3, CV_8U));
    const int count = cv::connectedComponentsWithStats(grown, labels, stats, centroids, 8, CV_32S);
    const double smallest = 0.006 * cell * cell;
    const int slim = int(0.12 * cell) + 2;
    int main = -1;
    int mainArea = 0;
    double stray = 0;
    for (int i = 1; i < count; ++i) {
        const int x = stats.at<int>(i, cv::CC_STAT_LEFT);
        const int y = stats.at<int>(i, cv::CC_STAT_TOP);
        const int w = stats.at<int>(i, cv::CC_STAT_WIDTH);
        const int h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
        const int area = stats.at<int>(i, cv::CC_STAT_AREA);
        // A grid line's remnant: slim and long along the cell's edge.
        // (A thick frame reaches further into the cells of the edge.)
        const int edge = int(0.2 * cell);
        const int thick = int(0.25 * cell);
        const bool sideLine =
            (w < slim && (x == 0 || x + w == ink.cols || ((x < edge || x + w > ink.cols - edge) && h > 0.6 * ink.rows))) ||
            (w < thick && (x == 0 || x + w == ink.cols) && h > 0.6 * ink.rows);
        const bool endLine =
            (h < slim && (y == 0 || y + h == ink.rows || ((y < edge || y + h > ink.rows - edge) && w > 0.6 * ink.cols))) ||
            (h < thick && (y == 0 || y + h == ink.rows) && w > 0.6 * ink.cols);
        if (sideLine || endLine)
            continue;
        if (area < smallest || h < 0.16 * cell) {
            stray += area;
            // A piece nearly a digit's height: a small digit worn thin?
            if (h >= 0.12 * cell && area >= 5)
                stray += 0.01 * cell * cell;
            continue;
        }
        if (area > mainArea) {
            mainArea = area;
            main = i;
        }
    }
    if (main < 0) {
        // Ink that is nearly a digit is worth a look.
        unsure = stray > 0.01 * cell * cell;
        return std::nullopt;
    }
    cv::Rect box(stats.at<int>(main, cv::CC_STAT_LEFT), stats.at<int>(main, cv::CC_STAT_TOP),
                 stats.at<int>(main, cv::CC_STAT_WIDTH), stats.at<int>(main, cv::CC_STAT_HEIGHT));
    // Pieces of the same digit broken apart (a thin stroke lost in noise).
    const int near = int(0.2 * cell);
    const cv::Rect reach(box.x - near, box.y - near, box.width + 2 * near, box.height + 2 * near);
    cv::Mat digit = (labels == main);
    for (int i = 1; i < count; ++i) {
        if (i == main)
            continue;
        const cv::Rect other(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                             stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        const bool edgeLine = (other.width < int(0.12 * cell) && other.height > 0.6 * ink.rows) ||
                              (other.height < int(0.12 * cell) && other.width > 0.6 * ink.cols);
        if ((other & reach) == other && !edgeLine && stats.at<int>(i, cv::CC_STAT_AREA) >= 0.004 * cell * cell) {
            digit |= (labels == i);
            box |= other;
        }
    }
    if (box.height > 0.85 * cell || box.width > 0.8 * cell)
        unsure = true;
    digit &= ink;
    std::vector<cv::Point> points;
    cv::findNonZero(digit, points);
    if (points.empty())
        return std::nullopt;
    box = cv::boundingRect(points);
    return digit(box).clone();
}

// The first page of a PDF, drawn on white at up to 200 dots per inch and
// no more than four times the reader's largest side.
cv::Mat FirstPdfPage(std::string_view bytes)
{
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    std::vector<char> data(bytes.begin(), bytes.end());
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_data(&data));
    if (!document || document->is_locked() || document->pages() < 1)
        return {};
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    if (!page)
        return {};
    const poppler::rectf box = page->page_rect();
    const double points = std::max(box.width(), box.height());
    if (!(points > 1))
        return {};
    const double dpi = std::min(200.0, 4.0 * MaxSide * 72.0 / points);
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_gray8);
    const poppler::image image = renderer.render_page(page.get(), dpi, dpi);
    if (!image.is_valid() || image.format() != poppler::image::format_gray8)
        return {};
    const cv::Mat drawn(image.height(), image.width(), CV_8U, const_cast<char*>(image.const_data()),
                        std::size_t(image.bytes_per_row()));
    return drawn.clone();
}

}  // namespace

PictureReading ReadPictureFile(std::string_view bytes)
{
    if (bytes.size() > MaxFileBytes)
        return Problem(picturelines::TooLarge);
    const Format format = FormatOf(bytes);
    if (format == Format::Pdf) {
        const cv::Mat page = FirstPdfPage(bytes);
        if (page.empty())
            return Problem(picturelines::NoPdf);
        return ReadPicture(page);
    }
    if (format == Format::Other)
        return Problem(picturelines::NotPicture);
    if (!EndsWith(bytes, format == Format::Png ? std::string_view("IEND") : std::string_view("\xff\xd9")))
        return Problem(picturelines::Damaged);
    const auto [width, height] = DeclaredSize(bytes, format);
    if (width == 0 || height == 0 || double(width) * double(height) > MaxPixels)
        return Problem(picturelines::Damaged);
    // A large picture is decoded reduced where the format allows it.
    int flags = cv::IMREAD_GRAYSCALE;
    const std::uint32_t side = std::max(width, height);
    if (side >= 16u * MaxSide)
        flags = cv::IMREAD_REDUCED_GRAYSCALE_8;
    else if (side >= 8u * MaxSide)
        flags = cv::IMREAD_REDUCED_GRAYSCALE_4;
    else if (side >= 4u * MaxSide)
        flags = cv::IMREAD_REDUCED_GRAYSCALE_2;
    cv::Mat image;
    try {
        const cv::Mat data(1, int(bytes.size()), CV_8U, const_cast<char*>(bytes.data()));
        image = cv::imdecode(data, flags);
    } catch (const cv::Exception&) {
        image.release();
    }
    if (image.empty())
        return Problem(picturelines::Damaged);
    return ReadPicture(image);
}

PictureReading ReadPicture(const cv::Mat& image)
{
    if (image.empty() || image.depth() != CV_8U)
        return Problem(picturelines::NoGrid);
    cv::Mat grey;
    if (image.channels() == 3)
        cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    else if (image.channels() == 4)
        cv::cvtColor(image, grey, cv::COLOR_BGRA2GRAY);
    else if (image.channels() == 1)
        grey = image;
    else
        return Problem(picturelines::NoGrid);
    if (std::min(grey.cols, grey.rows) < 90)
        return Problem(picturelines::NoGrid);
    const int side = std::max(grey.cols, grey.rows);
    if (side > MaxSide) {
        const double scale = double(MaxSide) / side;
        cv::resize(grey, grey, cv::Size(), scale, scale, cv::INTER_AREA);
    }

    const auto candidates = GridCandidates(grey);
    if (candidates.empty())
        return Problem(picturelines::NoGrid);
    std::optional<Straightened> grid;
    for (const auto& quad : candidates)
        if ((grid = Straighten(grey, quad)))
            break;
    if (!grid)
        return Problem(picturelines::NotNine);

    // Every cell's middle, clear of the lines.
    std::array<CellLook, BoardCells> looks;
    std::array<double, BoardCells> medians{};
    for (int index = 0; index < BoardCells; ++index) {
        const int col = index % BoardSide;
        const int row = index / BoardSide;
        const double x0 = grid->across.first + col * grid->across.pitch;
        const double y0 = grid->down.first + row * grid->down.pitch;
        const double inset = 0.09 * CellPixels;
        CellLook& look = looks[std::size_t(index)];
        look.inner = cv::Rect(int(x0 + inset), int(y0 + inset), int(grid->across.pitch - 2 * inset),
                              int(grid->down.pitch - 2 * inset)) &
                     cv::Rect(0, 0, WarpedPixels, WarpedPixels);
        std::vector<std::uint8_t> values;
        values.reserve(std::size_t(look.inner.area()));
        const cv::Mat part = grid->grey(look.inner);
        for (int y = 0; y < part.rows; ++y)
            values.insert(values.end(), part.ptr<std::uint8_t>(y), part.ptr<std::uint8_t>(y) + part.cols);
        look.median = Percentile(values, 0.5);
        look.bright = Percentile(values, 0.9);
        look.darkest = Percentile(values, 0.02);
        look.brightest = Percentile(values, 0.995);
        medians[std::size_t(index)] = look.median;
    }

    PictureReading reading;
    Puzzle puzzle;
    for (int index = 0; index < BoardCells; ++index) {
        const int col = index % BoardSide;
        const int row = index / BoardSide;
        // The paper near the cell: the brightest middle next to it, so that
        // uneven light and a shadow move the measure with them, or within
        // two cells where every neighbour is black or grey.
        const auto brightest = [&](int reach) {
            double most = 1;
            for (int r = std::max(0, row - reach); r <= std::min(8, row + reach); ++r)
                for (int c = std::max(0, col - reach); c <= std::min(8, col + reach); ++c)
                    most = std::max(most, medians[std::size_t(r * BoardSide + c)]);
            return most;
        };
        const double wide = brightest(2);
        const double near = brightest(1);
        const double paper = near > 0.7 * wide ? near : wide;
        const CellLook& look = looks[std::size_t(index)];
        const double share = look.median / paper;
        const bool black = share < 0.74;
        bool unsure = share > 0.67 && share < 0.81;
        const cv::Mat part = grid->grey(look.inner);
        // The digit's ink: halfway between the cell's ground and the
        // strongest ink in it, where that stands out from the ground at all
        // (a blurred thin stroke is grey, not black).
        cv::Mat ink;
        if (!black || share > 0.45) {
            const double ground = black ? look.median : look.bright;  // white, or a grey cell's
            if (ground - look.darkest > 0.3 * ground)
                ink = part < (ground + look.darkest) / 2;
            else
                ink = cv::Mat::zeros(part.size(), CV_8U);
        } else if (look.brightest - look.median > 0.3 * (paper - look.median)) {
            ink = part > (look.median + look.brightest) / 2;  // a light clue on black
        } else {
            ink = cv::Mat::zeros(part.size(), CV_8U);
        }
        int digit = 0;
        if (auto shape = DigitInk(ink, CellPixels, unsure)) {
            const DigitGuess guess = GuessDigit(ShapeOfInk(*shape));
            digit = guess.digit;
            unsure = unsure || guess.doubtful;
        } else {
            // No digit, yet a faint one may be there: a patch that stands
            // out from the ground once the grain is smoothed away.
            // (Against the cell's own surroundings, so that the soft edge
            // of a shadow across the cell is no patch.)
            cv::Mat smooth;
            cv::Mat around;
            cv::Mat wide;
            part.convertTo(wide, CV_32F);
            cv::blur(wide, smooth, cv::Size(5, 5));
            cv::blur(wide, around, cv::Size(17, 17), cv::Point(-1, -1), cv::BORDER_REPLICATE);
            const bool lightGround = !black || share > 0.45;
            const cv::Mat stand = lightGround ? cv::Mat(around - smooth) : cv::Mat(smooth - around);
            const int keep = int(0.15 * CellPixels);
            double most = 0;
            cv::minMaxLoc(stand(cv::Rect(keep, keep, std::max(1, stand.cols - 2 * keep), std::max(1, stand.rows - 2 * keep))),
                          nullptr, &most);
            if (most > 0.1 * std::max(paper - (lightGround ? 0.0 : look.median), 1.0))
                unsure = true;
        }
        puzzle.black[std::size_t(index)] = black;
        puzzle.shown[std::size_t(index)] = std::uint8_t(digit);
        if (unsure)
            reading.doubtful.push_back(index);
    }
    reading.puzzle = puzzle;
    return reading;
}

}  // namespace trepix::picture
