// Pictures of printed boards for the picture reader's tests, benchmark and
// accuracy table, made here rather than taken from anywhere: the game's own
// renderer (its paper and toner-saving looks for printing, its screen look)
// and boards drawn with plain QPainter in other faces, weights, line widths
// and clue styles, on a page with a heading, text and a smaller grid beside.
// Each can be spoilt as a scan or a phone photo spoils it. The same puzzle,
// look, spoiling and seed give the same bytes.
#pragma once

#include "puzzle.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace trepix::test {

enum class ClueStyle {
    Inverse,  // a white digit in the middle of the black cell
    Grey,     // a grey cell with a black digit
    Corner,   // a small white digit in the black cell's top left corner
};

struct BoardLook {
    QString name;
    // Empty: the game's own renderer; else the face drawn with QPainter.
    QString face;
    bool bold = false;
    bool condensed = false;
    double lineWidth = 1.0;  // the thin lines, in pixels at a cell of 48
    ClueStyle clues = ClueStyle::Inverse;
    // For the game's renderer: its screen look, or paper to spare toner.
    bool screen = false;
    bool tonerSaving = false;
};

// The looks of the test set: the game's paper, toner-saving and screen
// looks, and the installed ones of DejaVu Sans and Serif, Liberation,
// Nimbus (URW), FreeSans and Noto in regular, bold and narrow cuts.
std::vector<BoardLook> BoardLooks();

// A page with the board of puzzle's black cells, clues and givens, cells of
// cellPixels.
QImage BoardPage(const Puzzle& puzzle, const BoardLook& look, int cellPixels);

enum class Spoiling { None, Turned, Perspective, Blur, Noise, Jpeg30, UnevenLight, Shadow, Phone };
std::vector<Spoiling> Spoilings();
QString SpoilingName(Spoiling spoiling);

// The page spoilt, as the bytes of a PNG file (a JPEG file of quality 30
// for Jpeg30 and Phone). seed varies the angle, the corners and the noise.
std::string SpoiltPicture(const QImage& page, Spoiling spoiling, std::uint32_t seed);

// The puzzle as the reader gives it back: black cells, clues and givens.
Puzzle PrintedPart(const Puzzle& puzzle);

// The shipped collection's puzzles, every step-th of them.
std::vector<Puzzle> CollectionPuzzles(int step);

}  // namespace trepix::test
