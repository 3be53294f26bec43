/*
 * Paints boards of known puzzles, encodes them as picture files in memory and compares what
 * ReadPictureFile gives back with what was painted. Clean pictures have to read exactly; spoilt
 * ones may be misread only in cells that the reading lists as doubtful. One test enlarges a page
 * to about fifty million pixels, and the last feeds in bytes that hold no readable nine by nine
 * board and expects a fixed line for each. The helpers turn cells into text, so that a failure
 * names their places.
 */
#include "boardpictures.h"
#include "picturereader.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trepix::picture {
namespace {

using test::BoardLook;
using test::Spoiling;

// PNG is lossless, so the reader gets exactly the pixels that were painted.
std::string PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The cells read otherwise than printed.
std::vector<int> WrongCells(const Puzzle& printed, const Puzzle& read)
{
    // The indices come out in ascending order, which the set difference in the spoilt-picture test
    // relies on.
    std::vector<int> wrong;
    for (int i = 0; i < BoardCells; ++i)
        if (printed.black[std::size_t(i)] != read.black[std::size_t(i)] || printed.shown[std::size_t(i)] != read.shown[std::size_t(i)])
            wrong.push_back(i);
    return wrong;
}

// Gives column and row counted from 1: index 10 becomes " [2,2]". No cells give an empty text, so
// comparing with "" both checks the list and prints the offending cells.
std::string Named(const std::vector<int>& cells)
{
    std::string text;
    for (int cell : cells)
        text += " [" + std::to_string(cell % 9 + 1) + "," + std::to_string(cell / 9 + 1) + "]";
    return text;
}

// Two puzzles of the collection, one with many black cells and clues, and
// a made-up one with a clue or a given of every digit.
std::vector<Puzzle> FixedPuzzles()
{
    std::vector<Puzzle> puzzles = test::CollectionPuzzles(97);
    puzzles.resize(2);
    Puzzle every;
    for (int digit = 1; digit <= 9; ++digit) {
        // Indices 8, 16 to 72 run from the top right corner to the bottom left one. The givens sit
        // three cells before them, at 5, 13 to 69, with the digits falling from 9 to 1, so the two
        // sets never meet.
        every.black[std::size_t(digit * 8)] = true;  // a clue on black
        every.shown[std::size_t(digit * 8)] = std::uint8_t(digit);
        every.shown[std::size_t(digit * 8 - 3)] = std::uint8_t(10 - digit);  // a given on white
    }
    // A two by two block of black cells without clues, clear of the cells set above.
    every.black[1] = every.black[2] = every.black[10] = every.black[11] = true;
    puzzles.push_back(every);
    return puzzles;
}

TEST(PictureReader, ReadsEveryCleanLookExactly)
{
    const std::vector<Puzzle> puzzles = FixedPuzzles();
    for (const BoardLook& look : test::BoardLooks())
        for (std::size_t p = 0; p < puzzles.size(); ++p) {
            // The size grows with the puzzle's index: 30, 42 and 54 for the three puzzles.
            const int cell = 30 + int(p) * 12;
            const PictureReading reading = ReadPictureFile(PngOf(test::BoardPage(puzzles[p], look, cell)));
            // Stops the test here, because the lines below dereference the puzzle.
            ASSERT_TRUE(reading.puzzle) << look.name.toStdString() << ": " << reading.problem;
            EXPECT_EQ(Named(WrongCells(puzzles[p], *reading.puzzle)), "") << look.name.toStdString() << " puzzle " << p;
            // The game's own boards leave no doubt.
            if (look.face.isEmpty())
                EXPECT_EQ(Named(reading.doubtful), "") << look.name.toStdString() << " puzzle " << p;
        }
}

// Spoilt pictures may leave cells in doubt, but a cell read wrong is
// always among them.
TEST(PictureReader, MarksEveryWrongCellOfASpoiltPicture)
{
    const std::vector<Puzzle> puzzles = FixedPuzzles();
    const std::vector<BoardLook> looks = test::BoardLooks();
    std::uint32_t seed = 1;
    for (const Spoiling spoiling : test::Spoilings())
        for (std::size_t l = 0; l < looks.size(); l += 3) {
            // The seed also picks the puzzle, so the three take turns: seed 1 gives puzzle 1, 2
            // gives 2, 3 gives 0. It is raised only in the next statement, after this use.
            const Puzzle& puzzle = puzzles[seed % puzzles.size()];
            const std::string picture = test::SpoiltPicture(test::BoardPage(puzzle, looks[l], 44), spoiling, seed++);
            const PictureReading reading = ReadPictureFile(picture);
            const std::string what = looks[l].name.toStdString() + " " + test::SpoilingName(spoiling).toStdString();
            ASSERT_TRUE(reading.puzzle) << what << ": " << reading.problem;
            const std::vector<int> wrong = WrongCells(puzzle, *reading.puzzle);
            std::vector<int> unmarked;
            // Leaves the wrong cells that are not marked doubtful. Both lists must be in ascending
            // order for this.
            std::set_difference(wrong.begin(), wrong.end(), reading.doubtful.begin(), reading.doubtful.end(),
                                std::back_inserter(unmarked));
            EXPECT_EQ(Named(unmarked), "") << what;
        }
}

TEST(PictureReader, ScalesDownAFiftyMegapixelPicture)
{
    const Puzzle puzzle = FixedPuzzles()[0];
    const QImage page = test::BoardPage(puzzle, test::BoardLooks()[0], 40);
    const std::string png = PngOf(page);
    // The inner matrix only wraps the bytes of png without copying them, so png has to stay alive
    // and unchanged during the decoding.
    const cv::Mat small = cv::imdecode(cv::Mat(1, int(png.size()), CV_8U, const_cast<char*>(png.data())), cv::IMREAD_GRAYSCALE);
    cv::Mat huge;
    // The root turns a ratio of areas into one of sides: a page of 500,000 pixels needs 100 times
    // the area, so each side grows tenfold.
    const double factor = std::sqrt(50e6 / double(small.total()));
    cv::resize(small, huge, cv::Size(), factor, factor, cv::INTER_LINEAR);
    ASSERT_GE(double(huge.total()), 50e6);
    std::vector<uchar> jpeg;
    cv::imencode(".jpg", huge, jpeg, {cv::IMWRITE_JPEG_QUALITY, 80});
    const PictureReading reading = ReadPictureFile(std::string(jpeg.begin(), jpeg.end()));
    ASSERT_TRUE(reading.puzzle) << reading.problem;
    EXPECT_EQ(Named(WrongCells(puzzle, *reading.puzzle)), "");
}

TEST(PictureReader, GivesOneLineForWhatIsNoPuzzlePicture)
{
    const Puzzle puzzle = FixedPuzzles()[0];
    const std::string whole = PngOf(test::BoardPage(puzzle, test::BoardLooks()[0], 40));

    QImage text(600, 400, QImage::Format_RGB32);
    text.fill(Qt::white);
    // Taken while the page is still blank; QImage copies on write, so the painting below doesn't
    // show up in the other image.
    QImage tenByTen = text;
    {
        // The inner block ends both painters before the images are encoded.
        QPainter painter(&text);
        painter.drawText(QRect(20, 20, 560, 360), Qt::TextWordWrap,
                         QStringLiteral("Ein Brief ohne Gitter, nur Text in einigen Zeilen. ").repeated(12));
        QPainter grid(&tenByTen);
        grid.setPen(QPen(Qt::black, 2));
        // Eleven lines each way, 30 pixels apart, enclose ten cells by ten.
        for (int k = 0; k <= 10; ++k) {
            grid.drawLine(100 + 30 * k, 40, 100 + 30 * k, 340);
            grid.drawLine(100, 40 + 30 * k, 400, 40 + 30 * k);
        }
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* line;
    };
    const Case cases[] = {
        {"empty", "", picturelines::NotPicture},
        {"text file", "Zeile 1\nZeile 2\n", picturelines::NotPicture},
        {"cut off", whole.substr(0, whole.size() / 2), picturelines::Damaged},
        {"header only", whole.substr(0, 40), picturelines::Damaged},
        {"damaged inside", [&] {
             std::string bytes = whole;
             // The first and last hundred bytes stay intact, so the file still starts as a PNG and
             // the damage lies further in.
             for (std::size_t i = 100; i < bytes.size() - 100; i += 7)
                 bytes[i] = char(bytes[i] ^ 0x5a);
             return bytes;
         }(), picturelines::Damaged},
        {"over 100 MB", whole + std::string(MaxFileBytes, '\0'), picturelines::TooLarge},
        {"no grid", PngOf(text), picturelines::NoGrid},
        {"ten by ten", PngOf(tenByTen), picturelines::NotNine},
    };
    for (const Case& c : cases) {
        const PictureReading reading = ReadPictureFile(c.bytes);
        EXPECT_FALSE(reading.puzzle) << c.what;
        EXPECT_EQ(reading.problem, c.line) << c.what;
    }
}

}  // namespace
}  // namespace trepix::picture
