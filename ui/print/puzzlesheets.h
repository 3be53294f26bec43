// Puzzles laid out on paper as a puzzle book lays them out: 1, 2, 4 or 6 to
// a page, each grid centred in its share of the page with its code, its
// difficulty and a line for the time above it, drawn by the board's
// renderer in black ink with a heavy frame, the pages numbered below a
// clear band; then, when asked for, the solutions, smaller, each under its
// code, spread evenly over their pages. Everything is measured in points
// (1/72 inch) from the page's top-left corner, whatever the device.
#pragma once

#include "board.h"
#include "printpuzzles.h"

#include <QPageSize>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace trepix {

class BoardRenderer;

struct SheetOptions {
    int perPage = 1;          // 1, 2, 4 or 6
    bool solutions = false;   // "Lösungen am Ende"
    bool tonerSaving = false; // "tonersparend"
};

// Where one grid lies on a page.
struct SheetSlot {
    int puzzle = 0;         // index into the puzzles
    bool solution = false;  // the puzzle's solution rather than the puzzle
    QRectF grid;            // the board with its frame, square
    QRectF caption;         // the text that goes with it, above the grid
    QRectF area;            // the share of the page the two are centred in
};

class PuzzleSheets {
public:
    static constexpr qreal Margin = 36;            // half an inch on every side
    static constexpr qreal FooterHeight = 20;      // the page number's line
    static constexpr qreal FooterClearance = 18;   // blank above it, a quarter inch
    static constexpr qreal Gutter = 18;            // between two slots
    // The printed frame: the board's frame and as much again outside it,
    // in units of the classic board (a cell is 68).
    static constexpr int PaperFrameUnits = 3;
    static constexpr int SolutionColumns = 3;
    static constexpr int SolutionRows = 4;

    // The counts a page can hold.
    static bool IsPerPage(int count) { return count == 1 || count == 2 || count == 4 || count == 6; }

    PuzzleSheets(std::vector<PrintedPuzzle> puzzles, SheetOptions options, const QPageSize& pageSize);
    ~PuzzleSheets();
    PuzzleSheets(PuzzleSheets&&) noexcept;
    PuzzleSheets& operator=(PuzzleSheets&&) noexcept;

    const std::vector<PrintedPuzzle>& Puzzles() const { return puzzles_; }
    const SheetOptions& Options() const { return options_; }
    const QPageSize& PageSize() const { return pageSize_; }
    // The page in points, portrait.
    QSizeF PagePoints() const { return pageSize_.size(QPageSize::Point); }

    int PuzzlePageCount() const;
    int SolutionPageCount() const;
    int PageCount() const { return PuzzlePageCount() + SolutionPageCount(); }
    // The grids on page (0-based) and their captions, in points.
    std::vector<SheetSlot> SlotsOn(int page) const;
    // What the grids and their captions share: the page inside its margins
    // above the page number and its clear band.
    QRectF ContentRect() const;
    // Whether the puzzles' captions take two lines, the time below the code
    // (a long code leaves no room beside it), or one.
    int CaptionLines() const { return captionLines_; }
    // The page number's line at the foot of every page, e.g. "Seite 2 von 5".
    QString PageLine(int page) const;
    QRectF FooterRect() const;

    // Draws page (0-based) with a painter whose coordinates are points from
    // the page's top-left corner.
    void PaintPage(QPainter& painter, int page) const;

private:
    std::vector<QRectF> SlotRects(int columns, int rows) const;
    void PaintSlot(QPainter& painter, const SheetSlot& slot) const;

    std::vector<PrintedPuzzle> puzzles_;
    int captionLines_ = 1;
    SheetOptions options_;
    QPageSize pageSize_;
    std::unique_ptr<BoardRenderer> renderer_;
};

// The paper of the player's locale: Letter where it is the custom (the
// United States, Canada, Mexico and a few more of the Americas, the
// Philippines), A4 everywhere else.
QPageSize LocalPaper();

// The puzzle's code and difficulty as its caption says them:
// "ABCD2345 · schwer", or the code alone when the grade is unknown.
QString CaptionLine(const PrintedPuzzle& puzzle);

}  // namespace trepix
