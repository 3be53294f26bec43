// Draws a board state into any painter: black, white, given and clue cells,
// values, candidates, the yellow marks of correct entries, the marks of a
// tip and the navy frame (black on paper). It reads nothing but its arguments.
#pragma once

#include "board.h"
#include "board/boardgeometry.h"
#include "tip.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace trepix {

// What the player has chosen to see.
struct BoardDisplay {
    bool showCorrect = false;    // correct entries on yellow
    bool showCandidates = true;  // pencil marks in small type
    // The keyboard cursor's cell, when it is to be drawn.
    std::optional<Cell> cursor;
    // The game is paused: the board is covered, nothing of it shows.
    bool paused = false;
    // The level of a tip on show, when there is one: the area to look at in
    // a broad vermilion frame with rounded corners around all its cells, the
    // cells that change (or hold a mistake) and those a step concludes
    // about in a solid purple ring inside the cell (struck candidates
    // crossed out), the cells it rests on in a dashed blue one. The shapes
    // tell them apart without colour.
    const TipLevel* tip = nullptr;
    TipKind tipKind = TipKind::Step;
    // The cell "Feld ausfüllen" has just filled, in a green ring of the
    // given strength (1 full, towards 0 faded out).
    std::optional<Cell> filled;
    qreal filledStrength = 1.0;
    // The cells the editor's verdict names (a clash, or where two solutions
    // differ): a hatched ring inside the cell, clear of the cursor's, red
    // stripes on white, which no other mark looks like.
    std::vector<Cell> flagged;
    // The cells a picture was read with doubt in: a solid amber triangle
    // with a dark edge in each corner of the cell, a shape no other mark
    // has, on black cells as on white ones, clear of the digit.
    std::vector<Cell> doubtful;
    // On paper, to spare toner: black cells in a mid gray, their clues in
    // black, which reads better on it than white.
    bool tonerSaving = false;
    // On paper: pure black ink for the cells' outlines, the givens and the
    // frame, in place of the screen's gray outlines and navy.
    bool paper = false;
};

class BoardRenderer {
public:
    BoardRenderer();
    ~BoardRenderer();
    BoardRenderer(const BoardRenderer&) = delete;
    BoardRenderer& operator=(const BoardRenderer&) = delete;

    // Draws the board onto whatever the painter already holds. Font sizes
    // are in points, turned into pixels for a screen of dotsPerInch and
    // grown or shrunk by the geometry's scale.
    void draw(QPainter& painter, const Board& board, const BoardDisplay& display,
              const BoardGeometry& geometry, int dotsPerInch) const;

    // A white image of size logical pixels at the given pixel ratio with the
    // board drawn on it.
    QImage render(const Board& board, const BoardDisplay& display, const BoardGeometry& geometry,
                  const QSize& size, qreal devicePixelRatio, int dotsPerInch) const;

private:
    struct Fonts;
    const Fonts& fontsFor(int dotsPerInch, qreal scale, QPaintDevice* device) const;
    void drawCover(QPainter& painter, const Fonts& fonts, const BoardGeometry& geometry) const;
    void drawCursor(QPainter& painter, const BoardGeometry& geometry, const Cell& at) const;
    void drawFlagged(QPainter& painter, const BoardGeometry& geometry, const Cell& at) const;
    void drawDoubtful(QPainter& painter, const BoardGeometry& geometry, const Cell& at) const;
    void drawTip(QPainter& painter, const Fonts& fonts, const Board& board, const BoardDisplay& display,
                 const BoardGeometry& geometry) const;
    void drawCell(QPainter& painter, const Fonts& fonts, const Board& board,
                  const BoardDisplay& display, const BoardGeometry& geometry, int col,
                  int row) const;

    // The faces with their laid-out digits, kept from paint to paint while
    // the resolutions stay the same.
    mutable std::unique_ptr<Fonts> fonts_;
};

}  // namespace trepix
