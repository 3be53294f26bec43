/*
 * Converts between a puzzle and its typed text form, and turns a puzzle without a known solution
 * into a board that can be drawn. Reading is a single pass, line by line and byte by byte, that
 * fills a local puzzle and leaves at the first problem with its place and a German message. The
 * puzzle is handed over only after the ninth row has been counted, so a result holds either a
 * puzzle or a problem, not both.
 */
#include "enteredpuzzle.h"

#include "wording.h"

#include <vector>

namespace trepix {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) { return c >= '1' && c <= '9'; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The character that begins at text[at], as it is to be quoted: the
// printable ASCII character or a whole UTF-8 sequence; empty for a control
// character or bytes that are no UTF-8.
std::string Quotable(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0x20 && lead < 0x7F)
        return std::string(1, text[at]);
    // 0xC0 and 0xC1 could only begin overlong forms and nothing above 0xF4 leads a valid
    // character, so these bytes get length 0, as does a stray continuation byte.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4                                  ? 4
                                                                                         : 0;
    if (length == 0 || at + length > text.size())
        return {};
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(text[at + i]))
            return {};
    // C1 control characters (U+0080..U+009F) are not shown either.
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)
        return {};
    return std::string(text.substr(at, length));
}

// Where in the text a problem lies: "Zeile 3, Spalte 5: ".
std::string Place(int line, int column)
{
    return wording::CellPlace(line, column) + ": ";
}

}  // namespace

// Every cell is built two characters wide, padded with a blank when it has one sign, so the
// columns line up: a given 5, an empty cell and a black 3 come out as "5  .  #3".
std::string EnteredPuzzleText(const Puzzle& puzzle)
{
    std::string text;
    for (int row = 1; row <= BoardSide; ++row) {
        std::string line;
        for (int col = 1; col <= BoardSide; ++col) {
            const Cell cell{col, row};
            const int digit = puzzle.Shown(cell);
            std::string written;
            if (puzzle.IsBlack(cell))
                written = digit > 0 ? std::string{'#', static_cast<char>('0' + digit)} : "# ";
            else
                written = digit > 0 ? std::string{static_cast<char>('0' + digit), ' '} : ". ";
            line += (col > 1 ? " " : "") + written;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + "\n";
    }
    return text;
}

EnteredPuzzleReading ReadEnteredPuzzle(std::string_view text)
{
    EnteredPuzzleReading reading;
    // Stores the place and message and returns a copy of the reading, whose puzzle is still empty
    // at that point.
    const auto fail = [&reading](int line, int column, std::string problem) {
        reading.line = line;
        reading.column = column;
        reading.problem = Place(line, column) + std::move(problem);
        return reading;
    };
    Puzzle puzzle;
    int rows = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Without a final line break end is the text's size, so start passes it and the loop ends;
        // a closing break adds no empty line to the count.
        start = end + 1;

        int cells = 0;
        int column = 0;  // characters read so far
        int firstColumn = 0;
        int continuing = 0;  // bytes still to come of a UTF-8 character
        for (std::size_t at = 0; at < line.size(); ++at) {
            const char c = line[at];
            // A character is counted at its first byte; a byte that goes on
            // no character counts as one of its own.
            if (IsContinuation(c) && continuing > 0) {
                --continuing;
            } else {
                ++column;
                const auto lead = static_cast<unsigned char>(c);
                continuing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            }
            if (IsBlank(c))
                continue;
            // Set by the first character that is no blank, so the test for a tenth row lets blank
            // lines follow the ninth but stops at anything else.
            if (firstColumn == 0) {
                firstColumn = column;
                if (rows == BoardSide)
                    return fail(lineNumber, column, "mehr als 9 Zeilen mit Feldern.");
            }
            const bool isCell = c == '.' || c == '#' || IsDigit(c);
            if (!isCell) {
                if (c == '0')
                    return fail(lineNumber, column, "0 ist keine Ziffer des Rätsels, sie reichen von 1 bis 9.");
                const std::string shown = Quotable(line, at);
                return fail(lineNumber, column,
                            (shown.empty() ? std::string("dieses Zeichen") : "„" + shown + "“") +
                                " gehört nicht in ein Rätsel. Ein Feld ist . (leer), 1 bis 9 (vorgegeben),"
                                " # (schwarz) oder #1 bis #9 (schwarz mit Hinweis).");
            }
            // Tested before index is built: a tenth cell in the first row would get index 9, which
            // belongs to the second row.
            if (cells == BoardSide)
                return fail(lineNumber, column, "mehr als 9 Felder in der Zeile.");
            const std::size_t index = static_cast<std::size_t>(rows * BoardSide + cells);
            if (c == '#') {
                puzzle.black[index] = true;
                // Caught here because the loop would otherwise take the zero as the next cell and
                // report it as a wrong given digit.
                if (at + 1 < line.size() && line[at + 1] == '0')
                    return fail(lineNumber, column + 1, "0 ist kein Hinweis, sie reichen von 1 bis 9.");
                // The digit is consumed together with its #, and column moves along with at. Only
                // the very next byte counts: "#3" is one cell, "# 3" is a black cell and a given
                // 3, and "#12" is a black 1 followed by a given 2.
                if (at + 1 < line.size() && IsDigit(line[at + 1])) {
                    ++at;
                    ++column;
                    puzzle.shown[index] = static_cast<std::uint8_t>(line[at] - '0');
                }
            } else if (c != '.') {
                puzzle.shown[index] = static_cast<std::uint8_t>(c - '0');
            }
            ++cells;
        }
        if (firstColumn == 0)
            continue;  // a line of nothing but blanks
        if (cells < BoardSide)
            return fail(lineNumber, column + 1,
                        "nur " + std::to_string(cells) + " Felder in der Zeile, es braucht 9.");
        ++rows;
    }
    if (rows < BoardSide) {
        // The line after the text's last one.
        return fail(lineNumber + 1, 1,
                    rows == 0 ? std::string("hier steht kein Rätsel: es braucht 9 Zeilen mit je 9 Feldern.")
                              : "nur " + std::to_string(rows) + " Zeilen mit Feldern, es braucht 9.");
    }
    reading.puzzle = puzzle;
    return reading;
}

Board DrawnBoardOf(Puzzle puzzle)
{
    // Givens and clues keep their digit, a black cell without a clue gets 0 and an open cell 1.
    // The puzzle was passed by value, so these made-up digits do not reach the caller's.
    for (int cell = 0; cell < BoardCells; ++cell)
        puzzle.solution[cell] = puzzle.shown[cell] != 0 || puzzle.black[cell] ? puzzle.shown[cell] : 1;
    Board board = BoardOf(puzzle);
    for (const auto [c, r] : AllCells)
        if (board.Kind[c][r] == ckFree)
            board.Notes[c][r].clear();
    return board;
}

}  // namespace trepix
