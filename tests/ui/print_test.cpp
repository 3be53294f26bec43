// Puzzles onto paper: the sheets' layout, the PDF as poppler reads it back
// (its text with positions from pdftotext, its pages as pictures from
// pdftoppm), writing that fails, the batch of made puzzles, the preview
// module and the window's menu item.
#include "builtin_puzzles.h"
#include "codetext.h"
#include "dialogs/savingdialogs.h"
#include "fake_time.h"
#include "gamesession.h"
#include "grades.h"
#include "message_support.h"
#include "print/pdfwriting.h"
#include "print/previewloader.h"
#include "print/printflow.h"
#include "printpuzzles.h"
#include "print/puzzlesheets.h"
#include "random.h"
#include "window_support.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

using namespace trepix;

namespace {

// A word pdftotext found, in points from the page's top-left corner.
struct Word {
    QString text;
    QRectF box;
};

bool IsBlackCell(const Board& board, int col, int row)
{
    return board.Solution[col][row] == 0 || board.Kind[col][row] == ckBlackClue;
}

// The board on paper: 9 cells of 68 units inside a frame reaching 2 units
// beyond them, as on the screen, and 3 units more of frame around that.
constexpr int PaperBoardUnits = 9 * 68 + 1 + 2 * (2 + 3);

// The square of cell [col, row] within a grid drawn into square grid.
QRectF CellOnPaper(const QRectF& grid, int col, int row)
{
    const qreal unit = grid.width() / PaperBoardUnits;
    return QRectF(grid.left() + (5 + (col - 1) * 68) * unit, grid.top() + (5 + (row - 1) * 68) * unit, 68 * unit,
                  68 * unit);
}

// Five millimetres, in points: the least blank above the page number.
constexpr qreal ClearOfPageNumber = 5 / 25.4 * 72;

bool Near(qreal a, qreal b, qreal tolerance = 0.01)
{
    return qAbs(a - b) <= tolerance;
}

// inner inside outer, but for rounding.
bool Within(const QRectF& inner, const QRectF& outer)
{
    return outer.adjusted(-0.01, -0.01, 0.01, 0.01).contains(inner);
}

// Puzzles of the shipped collection in random disguises.
std::vector<PrintedPuzzle> CollectionSample(int count, std::uint64_t seed = 5)
{
    StdRandomSource random(seed);
    Game game(BuiltinPuzzleList(), random);
    std::vector<int> numbers;
    for (int n = 1; n <= game.PuzzleCount(); ++n)
        numbers.push_back(n);
    const auto gradeOf = [](int number) { return BuiltinPuzzleGrades()[static_cast<std::size_t>(number)]; };
    return CollectionPuzzles(game, numbers, count, gradeOf, random);
}

// A flow whose file dialog answers with a path given.
class TestFlow final : public PrintFlow {
public:
    using PrintFlow::PrintFlow;
    QString answer;
    int asked = 0;

protected:
    QString AskPdfPath(QWidget*) override
    {
        ++asked;
        return answer;
    }
};

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // Runs one of poppler's tools; fails the test when it is missing.
    bool Poppler(const QString& tool, const QStringList& arguments)
    {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            qWarning("%s is missing: scripts/install-deps.sh installs poppler-utils", qPrintable(tool));
            return false;
        }
        QProcess process;
        process.start(tool, arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // The words on page (1-based), with their boxes.
    std::vector<Word> Words(const QString& pdf, int page)
    {
        const QString out = folder_.filePath(QStringLiteral("words.html"));
        QFile::remove(out);
        std::vector<Word> words;
        if (!Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                   QStringLiteral("-l"), QString::number(page), pdf, out}))
            return words;
        QFile file(out);
        if (!file.open(QIODevice::ReadOnly))
            return words;
        static const QRegularExpression word(
            QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto match = word.globalMatch(html); match.hasNext();) {
            const auto m = match.next();
            const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
            words.push_back({m.captured(5), QRectF(from, to)});
        }
        return words;
    }

    QString PlainText(const QString& pdf)
    {
        const QString out = folder_.filePath(QStringLiteral("text.txt"));
        QFile::remove(out);
        if (!Poppler(QStringLiteral("pdftotext"), {pdf, out}))
            return {};
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Page (1-based) as a picture at dpi dots per inch.
    QImage Render(const QString& pdf, int page, int dpi)
    {
        const QString prefix = folder_.filePath(QStringLiteral("page"));
        QFile::remove(prefix + QStringLiteral(".png"));
        if (!Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                  QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix}))
            return {};
        return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    // The digits pdftotext finds in each cell of grid: a word of several
    // digits (neighbours close together) shares its box evenly among them.
    std::map<std::pair<int, int>, QString> DigitsIn(const std::vector<Word>& words, const QRectF& grid)
    {
        std::map<std::pair<int, int>, QString> cells;
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        for (const Word& word : words) {
            if (!digits.match(word.text).hasMatch())
                continue;
            const qreal step = word.box.width() / word.text.size();
            for (int i = 0; i < word.text.size(); ++i) {
                const QPointF centre(word.box.left() + (i + 0.5) * step, word.box.center().y());
                if (!grid.contains(centre))
                    continue;
                for (int c = 1; c <= 9; ++c)
                    for (int r = 1; r <= 9; ++r)
                        if (CellOnPaper(grid, c, r).contains(centre))
                            cells[{c, r}] += word.text[i];
            }
        }
        return cells;
    }

    QString Pdf(const char* name) { return folder_.filePath(QString::fromLatin1(name)); }

    QStringList FilesIn(const QString& path)
    {
        return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // Every slot inside the page's margins, clear of the page number,
    // apart from every other; the grid square, as large as its slot allows
    // (it touches the slot's edge across or down), its caption just above
    // it, and the two in the middle of their slot, across and down.
    void layoutFillsThePage_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("paper");
        for (const int perPage : {1, 2, 4, 6})
            for (const int paper : {int(QPageSize::A4), int(QPageSize::Letter)})
                QTest::addRow("%d on %s", perPage, paper == QPageSize::A4 ? "A4" : "Letter") << perPage << paper;
    }
    void layoutFillsThePage()
    {
        QFETCH(int, perPage);
        QFETCH(int, paper);
        const PuzzleSheets sheets(CollectionSample(perPage * 2 + 1), {perPage, true, false},
                                  QPageSize(QPageSize::PageSizeId(paper)));
        const int count = perPage * 2 + 1;
        QCOMPARE(sheets.PuzzlePageCount(), 3);
        QCOMPARE(sheets.SolutionPageCount(), count > 12 ? 2 : 1);
        const QSizeF page = sheets.PagePoints();
        const QRectF usable(PuzzleSheets::Margin, PuzzleSheets::Margin, page.width() - 2 * PuzzleSheets::Margin,
                            page.height() - 2 * PuzzleSheets::Margin);
        QVERIFY(usable.contains(sheets.FooterRect()));
        QCOMPARE(sheets.FooterRect().bottom(), usable.bottom());
        // Where the grids go: the page above the page number and a band of
        // at least 5 mm.
        const QRectF content = usable.adjusted(0, 0, 0, -sheets.FooterRect().height() - PuzzleSheets::FooterClearance);
        QVERIFY(content.bottom() <= sheets.FooterRect().top() - ClearOfPageNumber);
        QCOMPARE(sheets.ContentRect(), content);
        const int columns = perPage >= 4 ? 2 : 1;
        const int rows = perPage / columns;
        const qreal slotWidth = (content.width() - (columns - 1) * PuzzleSheets::Gutter) / columns;
        const qreal slotHeight = (content.height() - (rows - 1) * PuzzleSheets::Gutter) / rows;
        for (int p = 0; p < sheets.PageCount(); ++p) {
            const auto placed = sheets.SlotsOn(p);
            QCOMPARE(int(placed.size()), p < 2 ? perPage : p == 2 ? 1 : std::min(12, count - 12 * (p - 3)));
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const SheetSlot& slot = placed[i];
                const QString where = QString("page %1 slot %2").arg(p).arg(i);
                QCOMPARE(slot.solution, p >= 3);
                QCOMPARE(slot.grid.width(), slot.grid.height());
                const QRectF both = slot.grid.united(slot.caption);
                QVERIFY2(Within(both, content), qPrintable(where));
                QVERIFY2(both.bottom() <= sheets.FooterRect().top() - ClearOfPageNumber, qPrintable(where));
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY(!both.intersects(placed[j].grid.united(placed[j].caption)));
                // The caption above its grid, a line or less away, as wide.
                QVERIFY2(slot.caption.bottom() <= slot.grid.top(), qPrintable(where));
                QVERIFY2(slot.grid.top() - slot.caption.bottom() < 10, qPrintable(where));
                QVERIFY(Near(slot.caption.left(), slot.grid.left()) && Near(slot.caption.width(), slot.grid.width()));
                // In the middle of its share of the page.
                QVERIFY2(Within(slot.area, content) && Within(both, slot.area), qPrintable(where));
                QVERIFY2(Near(slot.grid.center().x(), slot.area.center().x()), qPrintable(where));
                QVERIFY2(Near(both.center().y(), slot.area.center().y()), qPrintable(where));
                if (slot.solution)
                    continue;
                QVERIFY(Near(slot.area.width(), slotWidth) && Near(slot.area.height(), slotHeight));
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY(!slot.area.intersects(placed[j].area));
                // Largest: as wide as the slot, or as high as the slot leaves
                // room for with the caption.
                const bool fullWidth = Near(slot.grid.width(), slotWidth);
                const bool fullHeight = Near(slot.grid.bottom() - slot.caption.top(), slotHeight);
                QVERIFY2(fullWidth || fullHeight, qPrintable(QString("grid %1 in a slot %2 x %3")
                                                                 .arg(slot.grid.width())
                                                                 .arg(slotWidth)
                                                                 .arg(slotHeight)));
            }
        }
        // Six to a page still gives a grid of more than 6 cm, one to a page
        // the page's width; the solutions are smaller than the puzzles.
        const qreal side = sheets.SlotsOn(0)[0].grid.width();
        QVERIFY2(side > (perPage == 1 ? 0.99 * usable.width() : 6 / 2.54 * 72), qPrintable(QString::number(side)));
        QVERIFY(sheets.SlotsOn(3)[0].grid.width() < side);
    }

    // A page of solutions spreads them evenly: grids of one size, the
    // rows each in the middle across, as much blank above the first as
    // below the last; one solution alone stands large in the middle. Fewer
    // solutions never get smaller grids.
    void solutionsSpreadEvenly_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("paper");
        for (const int count : {1, 2, 3, 4, 5, 7, 8, 11, 12, 13})
            for (const int paper : {int(QPageSize::A4), int(QPageSize::Letter)})
                QTest::addRow("%d on %s", count, paper == QPageSize::A4 ? "A4" : "Letter") << count << paper;
    }
    void solutionsSpreadEvenly()
    {
        QFETCH(int, count);
        QFETCH(int, paper);
        const PuzzleSheets sheets(CollectionSample(count), {6, true, false}, QPageSize(QPageSize::PageSizeId(paper)));
        const QRectF content = sheets.ContentRect();
        int seen = 0;
        for (int p = sheets.PuzzlePageCount(); p < sheets.PageCount(); ++p) {
            const auto placed = sheets.SlotsOn(p);
            QVERIFY(!placed.empty());
            seen += int(placed.size());
            const qreal side = placed.front().grid.width();
            QRectF all;
            std::map<int, QRectF> rows;  // by the grid's top, in hundredths
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const SheetSlot& slot = placed[i];
                QVERIFY(slot.solution);
                QCOMPARE(slot.puzzle, seen - int(placed.size()) + int(i));
                QVERIFY(Near(slot.grid.width(), side) && Near(slot.grid.height(), side));
                const QRectF both = slot.grid.united(slot.caption);
                QVERIFY(Within(both, content));
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY(!both.intersects(placed[j].grid.united(placed[j].caption)));
                all = all.united(both);
                QRectF& row = rows[qRound(slot.grid.top() * 100)];
                row = row.united(both);
            }
            const QString spread = QString("page %1: %2 .. %3 across, %4 .. %5 down")
                                       .arg(p)
                                       .arg(all.left() - content.left())
                                       .arg(content.right() - all.right())
                                       .arg(all.top() - content.top())
                                       .arg(content.bottom() - all.bottom());
            QVERIFY2(Near(all.top() - content.top(), content.bottom() - all.bottom(), 0.5), qPrintable(spread));
            for (const auto& [top, row] : rows)
                QVERIFY2(Near(row.center().x(), content.center().x(), 0.5), qPrintable(spread));
            if (placed.size() == 1)
                QVERIFY2(side > content.width() / 3, qPrintable(QString::number(side)));
        }
        QCOMPARE(seen, count);
        // One solution fewer never gives smaller grids.
        if (count > 1 && count <= 12) {
            const PuzzleSheets fewer(CollectionSample(count - 1), {6, true, false},
                                     QPageSize(QPageSize::PageSizeId(paper)));
            QVERIFY(fewer.SlotsOn(fewer.PuzzlePageCount())[0].grid.width() >=
                    sheets.SlotsOn(sheets.PuzzlePageCount())[0].grid.width() - 0.01);
        }
    }

    // Every code, every difficulty and every page number is text in the
    // PDF, where the layout puts it.
    void pdfHoldsCodesDifficultiesAndPageNumbers()
    {
        const auto puzzles = CollectionSample(7);
        const PuzzleSheets sheets(puzzles, {4, true, false}, QPageSize(QPageSize::A4));
        const QString pdf = Pdf("text.pdf");
        QCOMPARE(WriteSheetsPdf(sheets, pdf), QString());
        QCOMPARE(sheets.PageCount(), 3);
        const QString text = PlainText(pdf);
        for (int page = 1; page <= 3; ++page)
            QVERIFY2(text.contains(QStringLiteral("Seite %1 von 3").arg(page)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Lösungen")));
        QCOMPARE(text.count(QStringLiteral("Zeit: ________")), 7);
        for (const PrintedPuzzle& puzzle : puzzles) {
            QVERIFY(!puzzle.code.isEmpty());
            QVERIFY(IsGrade(puzzle.grade));
            // Once under the puzzle, once over its solution.
            QCOMPARE(text.count(puzzle.code + QStringLiteral(" · ") + QString::fromUtf8(GradeName(puzzle.grade))), 2);
        }
        for (int page = 0; page < sheets.PageCount(); ++page) {
            const auto words = Words(pdf, page + 1);
            for (const SheetSlot& slot : sheets.SlotsOn(page)) {
                const QString code = puzzles[std::size_t(slot.puzzle)].code;
                const auto found = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == code; });
                QVERIFY2(found != words.end(), qPrintable(code));
                const QString where = QString("%1 on page %2").arg(code).arg(page + 1);
                QVERIFY2(slot.caption.adjusted(-1, -1, 1, 1).contains(found->box.center()), qPrintable(where));
                // Above its grid, as printed.
                QVERIFY2(found->box.bottom() <= slot.grid.top(), qPrintable(where));
                if (slot.solution)
                    continue;
                // The time's line beside it, above the grid too.
                const auto time = std::find_if(words.begin(), words.end(), [&](const Word& w) {
                    return w.text == QLatin1String("Zeit:") && slot.caption.adjusted(-1, -1, 1, 1).contains(w.box.center());
                });
                QVERIFY2(time != words.end(), qPrintable(where));
                QVERIFY2(time->box.bottom() <= slot.grid.top(), qPrintable(where));
            }
            // Nothing printed comes within 5 mm of the page number.
            const auto number = std::find_if(words.begin(), words.end(),
                                             [](const Word& w) { return w.text == QLatin1String("Seite"); });
            QVERIFY(number != words.end());
            for (const Word& word : words)
                if (word.box.bottom() < number->box.top())
                    QVERIFY2(word.box.bottom() <= number->box.top() - ClearOfPageNumber,
                             qPrintable(QString("\"%1\" on page %2").arg(word.text).arg(page + 1)));
            for (const SheetSlot& slot : sheets.SlotsOn(page))
                QVERIFY(slot.grid.bottom() <= number->box.top() - ClearOfPageNumber);
        }
    }

    // Printed in black ink: not a pixel of colour (the screen draws the
    // frame and the givens in navy), the givens as dark as the clues, and a
    // frame twice the screen's, dark a good way in from the grid's edge.
    void printedInBlackWithAHeavyFrame_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<bool>("solutions");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("4") << 4 << false;
        QTest::newRow("solutions") << 4 << true;
    }
    void printedInBlackWithAHeavyFrame()
    {
        QFETCH(int, perPage);
        QFETCH(bool, solutions);
        const auto puzzles = CollectionSample(perPage, 31);
        const PuzzleSheets sheets(puzzles, {perPage, solutions, false}, QPageSize(QPageSize::A4));
        const QString pdf = Pdf("ink.pdf");
        QCOMPARE(WriteSheetsPdf(sheets, pdf), QString());
        constexpr int Dpi = 300;
        const int page = solutions ? sheets.PuzzlePageCount() : 0;
        const QImage image = Render(pdf, page + 1, Dpi);
        QVERIFY(!image.isNull());
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                const int spread = std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
                coloured += spread > 24;
            }
        }
        QCOMPARE(coloured, 0);
        const qreal scale = Dpi / 72.0;
        const auto grayAt = [&](const QPointF& points) { return qGray(image.pixel((points * scale).toPoint())); };
        for (const SheetSlot& slot : sheets.SlotsOn(page)) {
            const qreal unit = slot.grid.width() / PaperBoardUnits;
            // The screen's frame is 3 units wide; on paper 4.5 units in from
            // the edge is still frame, in the middle of each side.
            const QPointF centre = slot.grid.center();
            const qreal in = 4.5 * unit;
            for (const QPointF& at : {QPointF(slot.grid.left() + in, centre.y()), QPointF(slot.grid.right() - in, centre.y()),
                                      QPointF(centre.x(), slot.grid.top() + in), QPointF(centre.x(), slot.grid.bottom() - in)})
                QVERIFY2(grayAt(at) < 60, qPrintable(QString("frame at %1, %2: %3").arg(at.x()).arg(at.y()).arg(grayAt(at))));
            // The lines between the cells in black, not the screen's gray.
            const Board& board = slot.solution ? puzzles[std::size_t(slot.puzzle)].solution
                                               : puzzles[std::size_t(slot.puzzle)].board;
            for (int c = 2; c <= 9; ++c) {
                const QRectF cell = CellOnPaper(slot.grid, c, 5);
                const QPointF at(cell.left() + 0.5 * unit, cell.center().y());
                QVERIFY2(grayAt(at) < 80 || IsBlackCell(board, c, 5) || IsBlackCell(board, c - 1, 5),
                         qPrintable(QString("line left of [%1, 5]: %2").arg(c).arg(grayAt(at))));
            }
        }
    }

    // A puzzle from paper has a code of some 40 characters: under its grid
    // and over its solution it still fits its slot, whole and readable.
    void longCodesFitTheirSlots()
    {
        auto puzzles = CollectionSample(6);
        const QString code = QStringLiteral("5X2ZUQR62C3DXQPR6KBRV88UDZTQHC49GZSZES34ZAN");
        for (PrintedPuzzle& puzzle : puzzles) {
            puzzle.code = code;
            puzzle.grade = GradeCount;  // the longest name
        }
        const PuzzleSheets sheets(puzzles, {6, true, false}, QPageSize(QPageSize::A4));
        const QString pdf = Pdf("long.pdf");
        QCOMPARE(WriteSheetsPdf(sheets, pdf), QString());
        QCOMPARE(PlainText(pdf).count(code + QStringLiteral(" · ") + QString::fromUtf8(GradeName(GradeCount))), 12);
        for (int page = 0; page < sheets.PageCount(); ++page) {
            const auto words = Words(pdf, page + 1);
            for (const SheetSlot& slot : sheets.SlotsOn(page)) {
                const QRectF room = slot.caption.adjusted(-1, -1, 1, 1);
                int inside = 0;
                for (const Word& word : words) {
                    if (word.text != code && word.text != QString::fromUtf8(GradeName(GradeCount)).split(' ').last())
                        continue;
                    if (room.contains(word.box.center())) {
                        QVERIFY2(room.contains(word.box), qPrintable(QString("%1 on page %2").arg(word.text).arg(page + 1)));
                        ++inside;
                    }
                }
                QCOMPARE(inside, 2);
            }
        }
    }

    // The page as a picture: each printed puzzle's black cells where the
    // layout puts its grid, white cells white, and white between the grids.
    void blackCellsLandWhereTheLayoutSays_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<bool>("tonerSaving");
        QTest::addColumn<int>("paper");
        QTest::newRow("1") << 1 << false << int(QPageSize::A4);
        QTest::newRow("2") << 2 << false << int(QPageSize::A4);
        QTest::newRow("4") << 4 << false << int(QPageSize::Letter);
        QTest::newRow("6") << 6 << false << int(QPageSize::A4);
        QTest::newRow("6, toner saving") << 6 << true << int(QPageSize::A4);
    }
    void blackCellsLandWhereTheLayoutSays()
    {
        QFETCH(int, perPage);
        QFETCH(bool, tonerSaving);
        QFETCH(int, paper);
        const auto puzzles = CollectionSample(perPage, 11 + perPage);
        const PuzzleSheets sheets(puzzles, {perPage, false, tonerSaving}, QPageSize(QPageSize::PageSizeId(paper)));
        const QString pdf = Pdf("cells.pdf");
        QCOMPARE(WriteSheetsPdf(sheets, pdf), QString());
        constexpr int Dpi = 60;
        const QImage image = Render(pdf, 1, Dpi);
        QVERIFY(!image.isNull());
        const qreal scale = Dpi / 72.0;
        QCOMPARE(image.width(), qRound(sheets.PagePoints().width() * scale));
        const auto grayAt = [&](const QPointF& points) { return qGray(image.pixel((points * scale).toPoint())); };
        const auto placed = sheets.SlotsOn(0);
        QCOMPARE(int(placed.size()), perPage);
        for (const SheetSlot& slot : placed) {
            const Board& board = puzzles[std::size_t(slot.puzzle)].board;
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    // A corner of the cell, clear of its digit and outline.
                    const QRectF cell = CellOnPaper(slot.grid, c, r);
                    const int gray = grayAt(cell.topLeft() + QPointF(cell.width() * 0.2, cell.height() * 0.2));
                    const QString where = QString("puzzle %1 cell [%2, %3]: gray %4").arg(slot.puzzle).arg(c).arg(r).arg(gray);
                    if (!IsBlackCell(board, c, r))
                        QVERIFY2(gray > 220, qPrintable(where));
                    else if (tonerSaving)
                        QVERIFY2(gray > 120 && gray < 200, qPrintable(where));
                    else
                        QVERIFY2(gray < 40, qPrintable(where));
                }
            // Just outside the frame, paper.
            QVERIFY(grayAt(slot.grid.topLeft() - QPointF(3, 3)) > 240);
            QVERIFY(grayAt(slot.grid.bottomRight() + QPointF(3, -3)) > 240);
        }
    }

    // The puzzle pages hold the givens and clues in their cells and nothing
    // in the open ones; the solutions page every digit of every solution.
    void digitsInTheirCells()
    {
        auto puzzles = CollectionSample(3, 21);
        // The first with two of its open cells filled by the player: with
        // the entries so far, those are printed; the solution stays.
        Board played = puzzles[0].board;
        std::vector<std::pair<int, int>> entered;
        for (int c = 1; c <= 9 && entered.size() < 2; ++c)
            for (int r = 1; r <= 9 && entered.size() < 2; ++r)
                if (played.Kind[c][r] == ckFree && played.Solution[c][r] > 0) {
                    played.StoreNotes(c, r, std::to_string(played.Solution[c][r]));
                    entered.push_back({c, r});
                }
        // The same board as given, last: without them.
        puzzles.push_back(PrintedOf(played, false, puzzles[0].code, puzzles[0].grade));
        puzzles[0] = PrintedOf(played, true, puzzles[0].code, puzzles[0].grade);
        const PuzzleSheets sheets(puzzles, {4, true, false}, QPageSize(QPageSize::A4));
        const QString pdf = Pdf("digits.pdf");
        QCOMPARE(WriteSheetsPdf(sheets, pdf), QString());
        QCOMPARE(sheets.PageCount(), 2);
        for (int page = 0; page < 2; ++page) {
            const auto words = Words(pdf, page + 1);
            for (const SheetSlot& slot : sheets.SlotsOn(page)) {
                const PrintedPuzzle& puzzle = puzzles[std::size_t(slot.puzzle)];
                const auto digits = DigitsIn(words, slot.grid);
                for (int c = 1; c <= 9; ++c)
                    for (int r = 1; r <= 9; ++r) {
                        const int solution = puzzle.board.Solution[c][r];
                        const bool shown = slot.solution
                                               ? solution > 0
                                               : puzzle.board.Kind[c][r] != ckFree ||
                                                     (slot.puzzle == 0 && std::find(entered.begin(), entered.end(),
                                                                                    std::pair{c, r}) != entered.end());
                        const auto found = digits.find({c, r});
                        const QString got = found == digits.end() ? QString() : found->second;
                        QCOMPARE(got, shown ? QString::number(solution) : QString());
                    }
            }
        }
    }

    // A path that cannot be written is told in one German line that says
    // why, and leaves no file behind: a folder of that name, a folder that
    // is not there (one or two levels), a read-only folder, a full disk (the
    // last two need root to mount a file system); a fine path is written.
    void unwritablePathIsTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("saysNot");
        QTest::newRow("a folder of that name") << "folder" << "ist ein Ordner" << "gibt es nicht";
        QTest::newRow("a missing folder") << "missing" << "gibt es nicht" << "schreiben";
        QTest::newRow("a missing folder in a missing one") << "missing twice" << "gibt es nicht" << "schreiben";
        QTest::newRow("a read-only folder") << "read-only" << "lässt sich nicht schreiben" << "gibt es nicht";
        QTest::newRow("a full disk") << "full" << "Datenträger voll" << "gibt es nicht";
        QTest::newRow("a fine folder") << "fine" << "" << "";
    }
    void unwritablePathIsTold()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QFETCH(QString, saysNot);
        QTemporaryDir place;
        const QString where = place.filePath(QStringLiteral("mounted"));
        QVERIFY(QDir().mkpath(where));
        bool mounted = false;
        const auto unmount = qScopeGuard([&] {
            if (mounted)
                ::umount2(QFile::encodeName(where).constData(), MNT_DETACH);
        });
        // The folder the file goes into.
        QString folder = where;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(where).mkdir(QStringLiteral("Rätsel.pdf")));
        } else if (kind == QLatin1String("missing")) {
            folder = QDir(where).filePath(QStringLiteral("fehlt"));
        } else if (kind == QLatin1String("missing twice")) {
            folder = QDir(where).filePath(QStringLiteral("fehlt/auch"));
        } else if (kind != QLatin1String("fine")) {
            if (::geteuid() != 0)
                QSKIP("mounting a file system needs root (CI runs the tests as root)");
            // Read-only, or a single page of 4 KiB: less than any PDF of puzzles.
            const unsigned long flags = MS_NOSUID | MS_NODEV | (kind == QLatin1String("read-only") ? MS_RDONLY : 0);
            if (::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", flags, "size=4k,mode=0700") != 0)
                QSKIP(qPrintable(QString("mounting a tmpfs is not allowed here (%1)").arg(std::strerror(errno))));
            mounted = true;
        }
        const QStringList before = FilesIn(where);
        const PuzzleSheets sheets(CollectionSample(24), {6, true, false}, QPageSize(QPageSize::A4));
        const QString path = QDir(folder).filePath(QStringLiteral("Rätsel.pdf"));
        const QString line = WriteSheetsPdf(sheets, path);
        if (kind == QLatin1String("fine")) {
            QCOMPARE(line, QString());
            QCOMPARE(FilesIn(where), QStringList{QStringLiteral("Rätsel.pdf")});
            return;
        }
        QVERIFY2(line.contains(says), qPrintable(QString("told: \"%1\"; files: %2").arg(line, FilesIn(where).join(", "))));
        QVERIFY2(!line.contains(saysNot), qPrintable(line));
        QVERIFY(!line.contains(QLatin1Char('\n')));
        QCOMPARE(FilesIn(where), before);
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(QDir(where).filePath(QStringLiteral("Rätsel.pdf"))).isDir());
        if (kind.startsWith(QLatin1String("missing"))) {
            // The folder the player chose, named whole; nothing is made.
            QCOMPARE(line, QStringLiteral("Den Ordner „%1“ gibt es nicht: die PDF-Datei ist nicht gespeichert.")
                               .arg(QDir::toNativeSeparators(folder)));
            QVERIFY(!QFileInfo::exists(folder));
        }
    }

    // Through the flow the line goes to the player, and nothing is written.
    void flowTellsTheLine()
    {
        test::FakeTime time;
        StdRandomSource random(9);
        GameSession session(BuiltinPuzzleList(), random, time);
        QVERIFY(session.NewGame() != NoChange);
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("taken.pdf")));
        QStringList told;
        auto* flow = new TestFlow(session, random, [&](const QString& line) { told << line; }, nullptr);
        flow->answer = out.filePath(QStringLiteral("taken.pdf"));
        QSignalSpy written(flow, &PrintFlow::written);
        flow->Start(PrintChoice{}, PrintFlow::Action::Pdf);
        QCOMPARE(written.count(), 0);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("ist ein Ordner")), qPrintable(told[0]));
        QCOMPARE(FilesIn(out.path()), QStringList{QStringLiteral("taken.pdf")});
    }

    // A4, or Letter where the locale uses it.
    void paperFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::newRow("Germany") << "de_DE" << int(QPageSize::A4);
        QTest::newRow("United Kingdom") << "en_GB" << int(QPageSize::A4);
        QTest::newRow("United States") << "en_US" << int(QPageSize::Letter);
        QTest::newRow("Canada") << "fr_CA" << int(QPageSize::Letter);
    }
    void paperFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QPageSize::PageSizeId chosen = LocalPaper().id();
        QLocale::setDefault(before);
        QCOMPARE(int(chosen), paper);
    }

    // A file of that name is replaced whole.
    void existingFileIsReplaced()
    {
        const QString pdf = Pdf("again.pdf");
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("not a pdf");
        }
        const PuzzleSheets sheets(CollectionSample(1), {1, false, false}, QPageSize(QPageSize::A4));
        QCOMPARE(WriteSheetsPdf(sheets, pdf), QString());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    // Made puzzles come off the window's thread in the order of their
    // references, each under its own code; a cancelled batch writes nothing.
    void madeBatchWritesItsCodes()
    {
        test::FakeTime time;
        StdRandomSource random(3);
        GameSession session(BuiltinPuzzleList(), random, time);
        QTemporaryDir out;
        auto* flow = new TestFlow(session, random, [](const QString& line) { QFAIL(qPrintable(line)); }, nullptr);
        flow->answer = out.filePath(QStringLiteral("made.pdf"));
        QSignalSpy written(flow, &PrintFlow::written);
        QSignalSpy finished(flow, &PrintFlow::finished);
        PrintChoice choice;
        choice.what = PrintChoice::What::Made;
        choice.count = 3;
        choice.grade = GradeModerate;
        choice.sheets = {2, true, false};
        // The references the flow will draw, from the same seed.
        StdRandomSource again(3);
        const auto refs = MadeRefs(3, GradeModerate, again);
        flow->Start(choice, PrintFlow::Action::Pdf);
        QVERIFY(flow->Batch());
        QVERIFY(finished.wait(60000));
        QCOMPARE(written.count(), 1);
        QCOMPARE(FilesIn(out.path()), QStringList{QStringLiteral("made.pdf")});
        const QString text = PlainText(out.filePath(QStringLiteral("made.pdf")));
        for (const PuzzleRef& ref : refs)
            QCOMPARE(text.count(CodeText(ref) + QStringLiteral(" · mittel")), 2);
        QVERIFY(text.contains(QStringLiteral("Seite 3 von 3")));
    }

    void cancelledBatchWritesNothing()
    {
        test::FakeTime time;
        StdRandomSource random(4);
        GameSession session(BuiltinPuzzleList(), random, time);
        QTemporaryDir out;
        QWidget window;
        auto* flow = new TestFlow(session, random, [](const QString& line) { QFAIL(qPrintable(line)); }, &window);
        flow->answer = out.filePath(QStringLiteral("never.pdf"));
        QSignalSpy written(flow, &PrintFlow::written);
        QSignalSpy gone(flow, &QObject::destroyed);
        PrintChoice choice;
        choice.what = PrintChoice::What::Made;
        choice.count = PrintChoice::MaxCount;
        choice.grade = GradeHard;
        flow->Start(choice, PrintFlow::Action::Pdf);
        QCOMPARE(flow->asked, 1);
        QVERIFY(flow->Progress());
        QCOMPARE(flow->Progress()->maximum(), PrintChoice::MaxCount);
        // "Abbrechen" as soon as a first puzzle is made.
        QSignalSpy progress(flow->Batch(), &BatchMaker::progress);
        QVERIFY(progress.wait(60000));
        auto* cancel = flow->Progress()->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        cancel->click();
        QVERIFY(gone.wait(60000));
        QCOMPARE(written.count(), 0);
        QCOMPARE(FilesIn(out.path()), QStringList());
    }

    // The preview module, loaded as the program loads it: a preview of
    // every page, with "Als PDF speichern…" beside Qt's print button.
    void previewModuleShowsThePages()
    {
        const auto show = LoadPrintPreview({QStringLiteral(TREPIX_PRINT_MODULE_BUILD_DIR)});
        QVERIFY(show);
        test::FakeTime time;
        StdRandomSource random(6);
        GameSession session(BuiltinPuzzleList(), random, time);
        QVERIFY(session.NewGame() != NoChange);
        QWidget window;
        auto* flow = new TestFlow(session, random, [](const QString& line) { QFAIL(qPrintable(line)); }, &window);
        flow->SetModuleFolders({QStringLiteral(TREPIX_PRINT_MODULE_BUILD_DIR)});
        PrintChoice choice;
        choice.what = PrintChoice::What::Collection;
        choice.count = 5;
        choice.sheets = {2, true, false};
        int pages = -1;
        bool savesPdf = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* preview = QApplication::activeModalWidget();
            QVERIFY(preview);
            QCOMPARE(preview->objectName(), QStringLiteral("PrintPreview"));
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(widget);
            widget->updatePreview();
            pages = widget->pageCount();
            for (QAction* action : preview->findChild<QToolBar*>()->actions())
                savesPdf |= action->objectName() == QLatin1String("SavePdfAction");
            preview->close();
        });
        flow->Start(choice, PrintFlow::Action::Preview);
        QCOMPARE(pages, 3 + 1);
        QVERIFY(savesPdf);
    }

    // "Als PDF speichern…" in the preview into a folder that is not there:
    // the line stands over the preview, which is modal and blocks every
    // other window, has the keyboard, and Escape closes it at once and
    // nothing else.
    void previewMessageTakesItsKeys()
    {
        const auto show = LoadPrintPreview({QStringLiteral(TREPIX_PRINT_MODULE_BUILD_DIR)});
        QVERIFY(show);
        test::FakeTime time;
        StdRandomSource random(6);
        GameSession session(BuiltinPuzzleList(), random, time);
        QVERIFY(session.NewGame() != NoChange);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The window's own way of telling a line.
        auto* flow = new TestFlow(session, random, [&](const QString& line) { ShowStoreProblem(&window, line); },
                                  &window);
        flow->SetModuleFolders({QStringLiteral(TREPIX_PRINT_MODULE_BUILD_DIR)});
        QTemporaryDir out;
        flow->answer = out.filePath(QStringLiteral("fehlt/Rätsel.pdf"));
        QWidget* preview = nullptr;
        QString parent;  // its object's name: the preview is gone by the end
        QString text;
        bool active = false;
        bool closed = false;
        bool previewStaysOpen = false;
        QTimer::singleShot(0, this, [&] {
            preview = QApplication::activeModalWidget();
            if (!preview || preview->objectName() != QLatin1String("PrintPreview"))
                return;
            const auto done = qScopeGuard([&] { preview->close(); });
            if (!QTest::qWaitForWindowActive(preview))
                return;
            QAction* save = nullptr;
            for (QAction* action : preview->findChild<QToolBar*>()->actions())
                if (action->objectName() == QLatin1String("SavePdfAction"))
                    save = action;
            if (!save)
                return;
            save->trigger();
            QPointer<QMessageBox> box = test::ShownMessageBox();
            if (!box)
                return;
            parent = box->parentWidget() ? box->parentWidget()->objectName() : QStringLiteral("none");
            text = box->text();
            // Activation comes from the window system, a moment later.
            active = QTest::qWaitFor([&] { return box && QApplication::activeWindow() == box; });
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Escape);
            closed = !box || !box->isVisible();
            previewStaysOpen = preview->isVisible();
        });
        flow->Start(PrintChoice{}, PrintFlow::Action::Preview);
        QVERIFY(preview);
        QCOMPARE(flow->asked, 1);
        QCOMPARE(parent, QStringLiteral("PrintPreview"));
        QVERIFY2(text.contains(QStringLiteral("gibt es nicht")), qPrintable(text));
        QVERIFY(active);
        QVERIFY(closed);
        QVERIFY(previewStaysOpen);
        QCOMPARE(FilesIn(out.path()), QStringList());
    }

    // Qt's file dialog, as the flow opens it, leaves no settings of its own
    // on disk: the chosen file is all printing writes.
    void fileDialogKeepsNothing()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString chosen = folder_.filePath(QStringLiteral("chosen.pdf"));
        test::FakeTime time;
        StdRandomSource random(8);
        GameSession session(BuiltinPuzzleList(), random, time);
        QVERIFY(session.NewGame() != NoChange);
        QWidget window;
        auto* flow = new PrintFlow(session, random, [](const QString& line) { QFAIL(qPrintable(line)); }, &window);
        QSignalSpy written(flow, &PrintFlow::written);
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(chosen);
            static_cast<QDialog*>(dialog)->accept();
        });
        flow->Start(PrintChoice{}, PrintFlow::Action::Pdf);
        QCOMPARE(written.count(), 1);
        QCOMPARE(written[0][0].toString(), chosen);
        QVERIFY(QFileInfo(chosen).size() > 1000);
        QCOMPARE(FilesIn(config.path()), QStringList());
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The choice offers the collection's grades only where it holds
    // puzzles of them, made puzzles in every grade, this puzzle only when
    // there is one; what the fields say is the choice.
    void choiceOffersWhatThereIs()
    {
        PrintChoice start;
        start.what = PrintChoice::What::Made;
        start.grade = GradeTough;
        start.count = 12;
        start.sheets = {4, true, true};
        PrintDialog dialog(start, false, [](int grade) { return grade == GradeModerate; });
        QVERIFY(!dialog.findChild<QWidget*>("ThisPuzzle")->isEnabled());
        PrintChoice choice = dialog.Choice();
        QCOMPARE(choice.what, PrintChoice::What::Made);
        QCOMPARE(choice.grade, GradeTough);
        QCOMPARE(choice.count, 12);
        QCOMPARE(choice.sheets.perPage, 4);
        QVERIFY(choice.sheets.solutions && choice.sheets.tonerSaving);
        // From the collection: schwer is not there, so Alle; mittel is.
        auto* source = dialog.findChild<QComboBox*>("Source");
        auto* grade = dialog.findChild<QComboBox*>("Grade");
        source->setCurrentIndex(0);
        choice = dialog.Choice();
        QCOMPARE(choice.what, PrintChoice::What::Collection);
        QCOMPARE(choice.grade, AllGrades);
        const auto* model = qobject_cast<QStandardItemModel*>(grade->model());
        QVERIFY(model);
        for (int g = AllGrades; g <= GradeCount; ++g)
            QCOMPARE(model->item(g)->isEnabled(), g == AllGrades || g == GradeModerate);
        grade->setCurrentIndex(GradeModerate);
        QCOMPARE(dialog.Choice().grade, GradeModerate);
        source->setCurrentIndex(1);
        QVERIFY(model->item(GradeHard)->isEnabled());
        // The count keeps to 1..100.
        auto* count = dialog.findChild<QSpinBox*>("Count");
        count->setValue(500);
        QCOMPARE(dialog.Choice().count, PrintChoice::MaxCount);
    }

    // "Spiel › Drucken…" with Ctrl+P opens the choice, which offers this
    // puzzle only when there is one, not while paused, and the collection's
    // grades it holds.
    void menuItemOpensTheChoice()
    {
        test::Rig rig;
        rig.random.ints = {0};
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        QAction* print = rig.Child<QAction>("PrintAction");
        QVERIFY(print);
        QCOMPARE(print->text(), QStringLiteral("&Drucken…"));
        QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        bool looked = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Drucken"));
            QVERIFY(dialog->findChild<QWidget*>("ThisPuzzle")->isEnabled());
            QCOMPARE(dialog->Choice().what, PrintChoice::What::ThisPuzzle);
            looked = true;
            dialog->reject();
        });
        QTest::keyClick(&rig.window, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(looked);
        QVERIFY(rig.window.storeProblems.isEmpty());

        // A pause hides the board, and printing it would show it: while
        // paused only new puzzles are offered.
        rig.Child<QAction>("PauseAction")->trigger();
        looked = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(!dialog->findChild<QWidget*>("ThisPuzzle")->isEnabled());
            QVERIFY(dialog->Choice().what != PrintChoice::What::ThisPuzzle);
            looked = true;
            dialog->reject();
        });
        print->trigger();
        QVERIFY(looked);
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
