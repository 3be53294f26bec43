/*
 * Checks the text form of a puzzle in both directions: a Puzzle is written as nine lines, and text
 * is read back into a Puzzle or into a problem with its line and column. One sample built by hand
 * and its exact text pin the format. After that whole puzzles are compared, so the writer and the
 * reader must agree. The last two tests cover texts that are refused and the one spelling where a
 * space changes the meaning.
 */
#include "enteredpuzzle.h"

#include <gtest/gtest.h>

#include <string>

namespace trepix {
namespace {

// Row 1: a clue 4 at column 3, a black cell at column 4, a given 5 at
// column 7; row 9: a black cell at column 9. Everything else is empty white.
Puzzle Sample()
{
    // A Cell names its column first and then its row, both from 1. The shown array serves clues
    // and givens alike: the black flag decides which of the two a digit is, and 0 means that no
    // digit is shown.
    Puzzle puzzle;
    puzzle.black[Cell{3, 1}.Index()] = true;
    puzzle.shown[Cell{3, 1}.Index()] = 4;
    puzzle.black[Cell{4, 1}.Index()] = true;
    puzzle.shown[Cell{7, 1}.Index()] = 5;
    puzzle.black[Cell{9, 9}.Index()] = true;
    return puzzle;
}

// A cell is padded to three characters, enough for a # with its clue and a space, except at the
// end of a line.
const std::string SampleText = ".  .  #4 #  .  .  5  .  .\n"
                               ".  .  .  .  .  .  .  .  .\n"
                               ".  .  .  .  .  .  .  .  .\n"
                               ".  .  .  .  .  .  .  .  .\n"
                               ".  .  .  .  .  .  .  .  .\n"
                               ".  .  .  .  .  .  .  .  .\n"
                               ".  .  .  .  .  .  .  .  .\n"
                               ".  .  .  .  .  .  .  .  .\n"
                               ".  .  .  .  .  .  .  .  #\n";

TEST(EnteredPuzzleText, WritesNineAlignedLines)
{
    EXPECT_EQ(EnteredPuzzleText(Sample()), SampleText);
}

TEST(EnteredPuzzleText, ReadsWhatItWritesAndTheShortForm)
{
    // The first row has ten characters but nine cells, because #4 is a single cell.
    const std::string rows = "..#4#..5..\n.........\n.........\n.........\n.........\n.........\n"
                             ".........\n.........\n........#";
    std::string crlf;
    for (const char c : SampleText)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Blank lines around the grid, Windows line ends and a missing final newline must all leave
    // the result unchanged.
    for (const std::string& text : {SampleText, rows, crlf, "\n  \n" + SampleText + "\n\t\n"}) {
        const EnteredPuzzleReading reading = ReadEnteredPuzzle(text);
        ASSERT_TRUE(reading.puzzle) << reading.problem << "\n" << text;
        EXPECT_EQ(*reading.puzzle, Sample());
        EXPECT_TRUE(reading.problem.empty());
    }
}

TEST(EnteredPuzzleText, EveryKindOfCellRoundTrips)
{
    Puzzle puzzle;
    for (int i = 0; i < BoardCells; ++i) {
        // As 3 and 10 share no factor, the first 30 cells already pair black and white with every
        // value from 0 to 9.
        puzzle.black[i] = i % 3 == 0;
        puzzle.shown[i] = static_cast<std::uint8_t>(i % 10);
    }
    const EnteredPuzzleReading reading = ReadEnteredPuzzle(EnteredPuzzleText(puzzle));
    ASSERT_TRUE(reading.puzzle) << reading.problem;
    EXPECT_EQ(*reading.puzzle, puzzle);
}

// A bad text names where it went wrong, in characters of its line.
TEST(EnteredPuzzleText, BadTextsNameLineAndColumn)
{
    const std::string eight = ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n";
    struct Case {
        std::string text;
        int line;
        int column;
        std::string says;
    };
    const Case cases[] = {
        {"", 1, 1, "kein Rätsel"},
        {"..x......\n" + eight, 1, 3, "„x“ gehört nicht"},
        {"äx", 1, 1, "„ä“ gehört nicht"},
        {"..\x01", 1, 3, "dieses Zeichen gehört nicht"},
        {"\xff", 1, 1, "dieses Zeichen gehört nicht"},
        {".........\n\x8f", 2, 1, "dieses Zeichen gehört nicht"},  // a byte that goes on no character
        {".\x8f", 1, 2, "dieses Zeichen gehört nicht"},
        {".0.......\n" + eight, 1, 2, "0 ist keine Ziffer"},
        {".#0......\n" + eight, 1, 3, "0 ist kein Hinweis"},
        {"..........\n" + eight, 1, 10, "mehr als 9 Felder"},
        {". . . #5 . .\n" + eight, 1, 13, "nur 6 Felder"},
        {eight, 9, 1, "nur 8 Zeilen"},
        {eight + ".........\n\n  .........", 11, 3, "mehr als 9 Zeilen"},
    };
    for (const Case& c : cases) {
        const EnteredPuzzleReading reading = ReadEnteredPuzzle(c.text);
        EXPECT_FALSE(reading.puzzle) << c.text;
        EXPECT_EQ(reading.line, c.line) << c.text;
        EXPECT_EQ(reading.column, c.column) << c.text;
        EXPECT_NE(reading.problem.find(c.says), std::string::npos) << reading.problem;
        // Searching backwards from position 0 can match at the start alone, so this tests for a
        // prefix.
        EXPECT_EQ(reading.problem.rfind("Zeile " + std::to_string(c.line) + ", Spalte " +
                                            std::to_string(c.column) + ": ", 0),
                  0u)
            << reading.problem;
    }
}

// "# 5" is a black cell and a given 5: only a digit right after the # is
// its clue.
TEST(EnteredPuzzleText, AClueFollowsItsHashDirectly)
{
    const std::string rest = "\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........";
    EXPECT_FALSE(ReadEnteredPuzzle("# 5........" + rest).puzzle);  // ten cells
    const auto reading = ReadEnteredPuzzle("# 5......." + rest);
    ASSERT_TRUE(reading.puzzle) << reading.problem;
    EXPECT_TRUE(reading.puzzle->IsBlack({1, 1}));
    EXPECT_EQ(reading.puzzle->Shown({1, 1}), 0);
    EXPECT_FALSE(reading.puzzle->IsBlack({2, 1}));
    EXPECT_EQ(reading.puzzle->Shown({2, 1}), 5);
}

}  // namespace
}  // namespace trepix
