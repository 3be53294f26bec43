// picture_bench [--puzzles N] [--save FOLDER]: the picture reader over the
// whole test set of tests/support's board pictures: every look clean and
// spoilt in every way, and the game's own printed PDF (one and four
// puzzles a page, toner-saving too) read as a PDF and as pages drawn by
// pdftoppm at 100, 150 and 300 dpi. Prints the accuracy table of
// bench/README.md and the time per picture (median and worst). With
// --save, the pictures read wrong go into FOLDER with what went wrong.
#include "boardpictures.h"
#include "board.h"
#include "picturereader.h"
#include "print/pdfwriting.h"
#include "print/puzzlesheets.h"
#include "printpuzzles.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace trepix;

namespace {

// A picture counts in at most one of exact, allMarked and failed. The rest, those with a wrong
// cell left unmarked, have no field and are found by subtraction when the table is printed: 10
// pictures with 7 exact, 1 allMarked and 1 failed leave 1.
struct Tally {
    int pictures = 0;
    int exact = 0;
    int allMarked = 0;  // not exact, but every wrong cell marked
    int failed = 0;     // no puzzle read
    // Cells marked although they were read correctly count too, so this can be above zero where
    // every picture is exact.
    int doubtful = 0;   // cells marked, over all pictures
};

// The whole file as raw bytes, zero bytes included, which is the form judge takes a picture in.
std::string Bytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform when it is constructed. A
    // platform chosen in the environment is overridden here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int count = 6;
    QString save;
    const QStringList args = app.arguments();
    // Stops one short of the end so that args[i + 1] exists; an option given last, without its
    // value, is ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--puzzles")
            count = args[i + 1].toInt();
        if (args[i] == "--save")
            save = args[i + 1];
    }
    if (!save.isEmpty())
        QDir().mkpath(save);
    std::vector<Puzzle> puzzles = test::CollectionPuzzles(13);
    if (int(puzzles.size()) > count)
        puzzles.resize(std::size_t(count));

    // The map would list the kinds by name; order keeps them as they were first judged, and the
    // table follows it.
    std::map<std::string, Tally> tallies;
    std::vector<std::string> order;
    std::vector<double> times;
    // Reads one picture, compares it with the puzzle it was made from and books the result under
    // kind, which becomes a row of the table. The name serves only the printed line and the saved
    // file, so its extension never reaches the reader.
    const auto judge = [&](const std::string& kind, const std::string& name, const Puzzle& puzzle,
                           const std::string& picture) {
        const auto start = std::chrono::steady_clock::now();
        const PictureReading reading = picture::ReadPictureFile(picture);
        // Only the reading is timed: the picture was made before the call. Pictures that gave no
        // puzzle count in the times as well.
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Has to be asked before tallies[kind] below, which creates the entry.
        if (!tallies.count(kind))
            order.push_back(kind);
        Tally& tally = tallies[kind];
        ++tally.pictures;
        std::string wrong;
        bool unmarked = false;
        if (!reading.puzzle) {
            ++tally.failed;
            wrong = reading.problem;
        } else {
            tally.doubtful += int(reading.doubtful.size());
            // A cell is wrong if its colour or its shown number differs. Each wrong cell adds its
            // place, # if read as black, the number read (not the right one), and ? if marked or !
            // if not: cell 12 read as a black 7 and marked gives " [4,2]#7?".
            for (int i = 0; i < BoardCells; ++i) {
                if (reading.puzzle->black[std::size_t(i)] == puzzle.black[std::size_t(i)] &&
                    reading.puzzle->shown[std::size_t(i)] == puzzle.shown[std::size_t(i)])
                    continue;
                const bool marked = std::count(reading.doubtful.begin(), reading.doubtful.end(), i) > 0;
                unmarked = unmarked || !marked;
                wrong += " [" + std::to_string(i % 9 + 1) + "," + std::to_string(i / 9 + 1) + "]" +
                         (reading.puzzle->black[std::size_t(i)] ? "#" : "") +
                         std::to_string(reading.puzzle->shown[std::size_t(i)]) + (marked ? "?" : "!");
            }
            if (wrong.empty())
                ++tally.exact;
            else if (!unmarked)
                ++tally.allMarked;
        }
        if (!wrong.empty()) {
            std::printf("%-12s %-40s%s\n", kind.c_str(), name.c_str(), wrong.c_str());
            if (!save.isEmpty()) {
                QFile out(save + "/" + QString::fromStdString(name));
                out.open(QIODevice::WriteOnly);
                out.write(picture.data(), qint64(picture.size()));
            }
        }
    };

    const std::vector<test::BoardLook> looks = test::BoardLooks();
    // Fixed start, raised by one before each spoiling, so every spoilt picture gets a seed of its
    // own and each run hands out the same ones.
    std::uint32_t seed = 1000;
    for (std::size_t p = 0; p < puzzles.size(); ++p)
        for (const test::BoardLook& look : looks) {
            // Varies the cell size from 28 to 67 with puzzle and seed: puzzle 0 with seed 1000
            // gives 28 + 1000 % 40 = 28, with seed 1009 it gives 37.
            const int cell = 28 + int((p * 7 + std::size_t(seed)) % 40);
            const QImage page = test::BoardPage(puzzles[p], look, cell);
            const std::string base = look.name.toStdString() + "-" + std::to_string(p);
            judge("clean", base + ".png", puzzles[p], test::SpoiltPicture(page, test::Spoiling::None, seed));
            for (const test::Spoiling spoiling : test::Spoilings()) {
                ++seed;
                const std::string kind = test::SpoilingName(spoiling).toStdString();
                judge(kind, base + "-" + kind + (spoiling == test::Spoiling::Jpeg30 || spoiling == test::Spoiling::Phone ? ".jpg" : ".png"),
                      puzzles[p], test::SpoiltPicture(page, spoiling, seed));
            }
        }

    // A phone camera's 50 megapixels: the same page as a large JPEG (PNG
    // too, which cannot be decoded reduced), read scaled down.
    for (std::size_t p = 0; p < std::min<std::size_t>(puzzles.size(), 3); ++p) {
        const QImage page = test::BoardPage(puzzles[p], looks[p % looks.size()], 40);
        // The root, because both sides are scaled: a page of 1000 by 800 gets a factor of about
        // 7.906 and becomes 7905 by 6324, just under 50 million pixels.
        const double factor = std::sqrt(50e6 / (double(page.width()) * page.height()));
        const QImage large = page.scaled(int(page.width() * factor), int(page.height() * factor), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
        for (const char* format : {"JPG", "PNG"}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            large.save(&buffer, format, 80);
            judge(std::string("50-megapixel-") + format, "large-" + std::to_string(p) + "." + format, puzzles[p],
                  bytes.toStdString());
        }
    }

    // The game's own print: one puzzle a page and four, toner-saving too.
    QTemporaryDir folder;
    for (std::size_t p = 0; p < puzzles.size(); ++p)
        for (const int perPage : {1, 4})
            for (const bool toner : {false, true}) {
                Puzzle solved = puzzles[p];
                // Fills the copy's solution from what the puzzle shows, with 1 for a white cell
                // that shows 0. The result is still judged against puzzles[p], and only by colour
                // and shown number, so these filled-in values are not compared.
                for (int i = 0; i < BoardCells; ++i)
                    solved.solution[std::size_t(i)] = solved.black[std::size_t(i)] ? solved.shown[std::size_t(i)] : std::max<std::uint8_t>(1, solved.shown[std::size_t(i)]);
                const Board board = BoardOf(solved);
                // The same puzzle in every place, so that on a page of four the expected answer is
                // the same whichever one is read.
                std::vector<PrintedPuzzle> printed(std::size_t(perPage), PrintedOf(board, false, QStringLiteral("T-1234"), 0));
                SheetOptions options;
                options.perPage = perPage;
                options.tonerSaving = toner;
                const PuzzleSheets sheets(printed, options, QPageSize(QPageSize::A4));
                // Each variant overwrites this one file, so it must be judged and drawn before the
                // next round.
                const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
                if (!WriteSheetsPdf(sheets, pdf).isEmpty())
                    return 1;
                const std::string base = "print-" + std::to_string(p) + "-" + std::to_string(perPage) + (toner ? "-toner" : "");
                judge("pdf", base + ".pdf", puzzles[p], Bytes(pdf));
                for (const int dpi : {100, 150, 300}) {
                    // Waits for pdftoppm to end, so the picture is complete when it is read. With
                    // -singlefile the output is named page.png, without a page number.
                    QProcess::execute(QStringLiteral("pdftoppm"),
                                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                       pdf, folder.filePath(QStringLiteral("page"))});
                    judge("pdf-" + std::to_string(dpi) + "dpi", base + "-" + std::to_string(dpi) + ".png", puzzles[p],
                          Bytes(folder.filePath(QStringLiteral("page.png"))));
                }
            }

    std::printf("\n| Pictures | Count | Read exactly | Wrong cells all marked | Wrong cell unmarked | No puzzle | Marked cells per picture |\n");
    std::printf("| --- | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    Tally spoilt;
    for (const std::string& kind : order) {
        const Tally& t = tallies[kind];
        std::printf("| %s | %d | %d | %d | %d | %d | %.2f |\n", kind.c_str(), t.pictures, t.exact, t.allMarked,
                    t.pictures - t.exact - t.allMarked - t.failed, t.failed, double(t.doubtful) / t.pictures);
        // Prefix tests: "pdf" also covers "pdf-100dpi", and "50-" both large formats. A new kind
        // counts as spoilt unless it is excluded here.
        if (kind != "clean" && kind.rfind("pdf", 0) != 0 && kind.rfind("50-", 0) != 0) {
            spoilt.pictures += t.pictures;
            spoilt.exact += t.exact;
            spoilt.allMarked += t.allMarked;
            spoilt.failed += t.failed;
        }
    }
    std::printf("| all spoilt | %d | %d | %d | %d | %d | |\n", spoilt.pictures, spoilt.exact, spoilt.allMarked,
                spoilt.pictures - spoilt.exact - spoilt.allMarked - spoilt.failed, spoilt.failed);
    // Sorted, the middle element is the median (of 10 times the sixth) and the last one the worst.
    std::sort(times.begin(), times.end());
    std::printf("\nTime per picture: median %.0f ms, worst %.0f ms (%zu pictures)\n", times[times.size() / 2],
                times.back(), times.size());
    return 0;
}
