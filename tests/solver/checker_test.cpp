/*
 * Holds the collection checker to its exact messages and line numbers. Most tests start from the
 * lines of a sound collection, change some, join them and hand the text to CheckCollectionText;
 * others give the lines to ReadCollection through a PuzzleList, and one goes on to CheckRules with
 * single puzzles. The line helpers count in the unspoiled collection, so once a line is erased or
 * inserted, all later text sits one line off, and an expected line number means the place in the
 * spoiled text. The count line is also tried on the game itself, which must accept and refuse the
 * same lines.
 */
#include "checker.h"

#include "collection_fixture.h"
#include "game.h"
#include "gtest_random.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trepix::solver {
namespace {

using test::HeaderLine;
using test::Join;
using test::MaskRowLine;
using test::Set;
using test::SolutionRowLine;
using test::SoundCollection;

// Every text is checked under the name fixture.txt, so each expected message starts with it and a
// line number counted from 1.
std::string At(int line, const std::string& message)
{
    return "fixture.txt:" + std::to_string(line) + ": " + message;
}

TEST(CheckerTest, SoundCollectionPasses)
{
    const auto lines = SoundCollection();
    ASSERT_EQ(lines.size(), 1u + 10 * 19 + 1);
    EXPECT_EQ(lines[HeaderLine(10) - 1], "[10");
    EXPECT_EQ(lines[SolutionRowLine(10, 1) - 1], "012348900");
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // messages.
    EXPECT_EQ(CheckCollectionText("fixture.txt", Join(lines)), std::vector<std::string>{});
    // Without the closing "[" line too.
    auto open = lines;
    open.pop_back();
    EXPECT_EQ(CheckCollectionText("fixture.txt", Join(open)), std::vector<std::string>{});
}

// One way to spoil the sound collection: spoil edits its lines in place, and expected is the
// beginning of a message that must then appear, among others if need be.
struct FaultCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> spoil;
    std::string expected;  // one of the messages
};

TEST(CheckerTest, ReportsEachFaultAtItsLine)
{
    const FaultCase cases[] = {
        {"missing header",
         [](auto& l) { l.erase(l.begin() + HeaderLine(5) - 1); },
         At(HeaderLine(5), "expected a puzzle header \"[n\" after the block of puzzle 6, found \"") },
        {"missing header, the count line names it",
         [](auto& l) { l.erase(l.begin() + HeaderLine(5) - 1); },
         At(1, "puzzle 5: there is no header \"[5\" for it, though the first line counts 10 puzzles")},
        {"duplicate header",
         [](auto& l) { Set(l, HeaderLine(5), "[6"); },
         At(HeaderLine(5), "puzzle 6: second header \"[6\"; the first is on line " + std::to_string(HeaderLine(6)))},
        {"\"[1\" written for \"[10\"",
         [](auto& l) { Set(l, HeaderLine(10), "[1"); },
         At(HeaderLine(1), "puzzle 1: second header \"[1\"; the first is on line 2")},
        {"\"[1\" written for \"[10\", which then is missing",
         [](auto& l) { Set(l, HeaderLine(10), "[1"); },
         At(1, "puzzle 10: there is no header \"[10\" for it, though the first line counts 10 puzzles")},
        {"\"[01\" is no header for puzzle 1",
         [](auto& l) { Set(l, HeaderLine(1), "[01"); },
         At(HeaderLine(1), "expected a puzzle header \"[n\" after the block of puzzle 2, found \"[01\"")},
        {"\"[1 \" with a trailing blank is no header",
         [](auto& l) { Set(l, HeaderLine(1), "[1 "); },
         At(HeaderLine(1), "expected a puzzle header \"[n\" after the block of puzzle 2, found \"[1 \"")},
        {"header beyond the count",
         [](auto& l) { Set(l, 1, "9"); },
         At(HeaderLine(10), "puzzle 10: header \"[10\" is beyond the count 9")},
        {"count below 2",
         [](auto& l) { Set(l, 1, "1"); },
         At(1, "the first line \"1\" must be the number of puzzles, at least 2")},
        {"a count far above the blocks names the first missing puzzles, then sums up",
         [](auto& l) { Set(l, 1, "880"); },
         At(1, "and 860 more puzzles up to 880 have no header")},
        {"count not a number",
         [](auto& l) { Set(l, 1, "ten"); },
         At(1, "the first line \"ten\" must be the number of puzzles, at least 2")},
        {"count with a trailing blank",
         [](auto& l) { Set(l, 1, "10 "); },
         At(1, "the first line \"10 \" must be the number of puzzles, at least 2")},
        {"short solution row",
         [](auto& l) { Set(l, SolutionRowLine(10, 4), "67980234"); },
         At(SolutionRowLine(10, 4), "puzzle 10: solution row 4 has 8 characters instead of 9: \"67980234\"")},
        {"long mask row",
         [](auto& l) { Set(l, MaskRowLine(10, 2), "ww###s#w##"); },
         At(MaskRowLine(10, 2), "puzzle 10: mask row 2 has 10 characters instead of 9: \"ww###s#w##\"")},
        {"a non-digit in a solution row",
         [](auto& l) { Set(l, SolutionRowLine(10, 3), "34002x756"); },
         At(SolutionRowLine(10, 3), "puzzle 10: solution row 3: \"x\" in column 6 is not a digit")},
        {"a letter other than #, w, s in a mask row",
         [](auto& l) { Set(l, MaskRowLine(10, 9), "####W####"); },
         At(MaskRowLine(10, 9), "puzzle 10: mask row 9: \"W\" in column 5 is not one of \"#\", \"w\", \"s\"")},
        {"\"w\" over \"0\"",
         [](auto& l) { Set(l, MaskRowLine(10, 1), "w#w#s####"); },
         At(MaskRowLine(10, 1), "puzzle 10: mask row 1: \"w\" in column 1 stands over the solution digit \"0\"")},
        {"a block one row short",
         [](auto& l) { l.erase(l.begin() + MaskRowLine(10, 9) - 1); },
         At(HeaderLine(9) - 1, "puzzle 10: the block ends after 17 of its 18 rows (9 solution rows, 9 mask rows)")},
        {"an extra row after a block",
         [](auto& l) { l.insert(l.begin() + HeaderLine(9) - 1, "#########"); },
         At(HeaderLine(9), "expected a puzzle header \"[n\" after the block of puzzle 10, found \"#########\"")},
        {"a broken run",
         [](auto& l) { Set(l, SolutionRowLine(10, 9), "023007690"); },
         At(SolutionRowLine(10, 9),
            "puzzle 10: the run in row 9, columns 6-8, holds 7 6 9, which are not consecutive digits")},
        {"a repeated digit in a row",
         [](auto& l) { Set(l, SolutionRowLine(10, 2), "451234867"); },
         At(SolutionRowLine(10, 2), "puzzle 10: row 2 holds the digit 4 twice (columns 1 and 6)")},
        {"a repeated digit in a column",
         [](auto& l) { Set(l, SolutionRowLine(10, 8), "034986572"); },  // the clue 1 made 9
         At(SolutionRowLine(10, 8), "puzzle 10: column 4 holds the digit 9 twice (rows 5 and 8)")},
        {"a second solution",
         [](auto& l) {
             // A lone pair of white cells holding 1 2 could as well hold 2 1, 3 4, ...
             Set(l, SolutionRowLine(3, 1), "120000000");
             // The other rows must be cleared too, or the remaining digits of puzzle 3 would form
             // runs of their own.
             for (int r = 2; r <= 9; ++r)
                 Set(l, SolutionRowLine(3, r), "000000000");
             // A mask of "#" alone gives nothing away, so nothing ties the pair to 1 2.
             for (int r = 1; r <= 9; ++r)
                 Set(l, MaskRowLine(3, r), "#########");
         },
         At(HeaderLine(3), "puzzle 3: the puzzle has a second solution, with ")},
        {"the same puzzle as another, disguised",
         [](auto& l) {
             // Puzzle 10 mirrored left to right, as puzzle 2.
             for (int r = 1; r <= 9; ++r) {
                 // Line numbers count from 1 but l from 0, so reading a row needs the -1 that Set
                 // does for itself.
                 Set(l, SolutionRowLine(2, r), std::string(l[SolutionRowLine(10, r) - 1].rbegin(),
                                                           l[SolutionRowLine(10, r) - 1].rend()));
                 // The mask is mirrored along with the digits, so that each given stays with its
                 // cell.
                 Set(l, MaskRowLine(2, r), std::string(l[MaskRowLine(10, r) - 1].rbegin(),
                                                       l[MaskRowLine(10, r) - 1].rend()));
             }
         },
         At(HeaderLine(2), "puzzle 2: the same puzzle as puzzle 10, up to mirroring, transposing or inverting")},
        {"the closing \"[\" line before the last block",
         [](auto& l) { l.insert(l.begin() + HeaderLine(1) - 1, "["); },
         At(HeaderLine(1), "expected a puzzle header \"[n\" after the block of puzzle 2, found \"[\"")},
    };
    // Generated once; each case spoils a copy of its own, so no edit reaches the next case.
    const auto sound = SoundCollection();
    for (const auto& c : cases) {
        auto lines = sound;
        c.spoil(lines);
        const auto messages = CheckCollectionText("fixture.txt", Join(lines));
        bool found = false;
        // rfind from position 0 can match only at the start, so this asks whether the message
        // begins with the expected text.
        for (const auto& message : messages)
            found = found || message.rfind(c.expected, 0) == 0;
        std::string all;
        for (const auto& message : messages)
            all += "\n  " + message;
        EXPECT_TRUE(found) << c.name << ": expected " << c.expected << "\ngot:" << all;
    }
}

TEST(CheckerTest, ReadsTheCountLineAsTheGameDoes)
{
    // A plain decimal number, where a leading zero still reads as that
    // number; a blank or a sign makes it no number, and the game no game.
    struct CountCase {
        const char* line;
        bool number;
    };
    // The last line ends in the letter O, not a zero.
    const CountCase cases[] = {{"10", true},   {"010", true}, {"0000010", true}, {"10 ", false},
                               {" 10", false}, {"+10", false}, {"1O", false}};
    const auto sound = SoundCollection();
    for (const auto& [line, number] : cases) {
        SCOPED_TRACE(std::string("count line \"") + line + "\"");
        auto lines = sound;
        Set(lines, 1, line);
        const PuzzleList list(lines);
        const Collection collection = ReadCollection(list);
        // A count line that is no number reads as 0 and must come with a fault.
        EXPECT_EQ(collection.count, number ? 10 : 0);
        EXPECT_EQ(collection.faults.empty(), number);

        trepix::test::GTestRandom random;
        // Draws for starting a game, scripted alike for the lines that must give none. 0 lies
        // within the range of any integer draw.
        random.AddInts({0});
        random.AddReals({0.75, 0.75, 0.75, 0.75});
        Game game(list, random);
        EXPECT_EQ(game.StartNewGame(), number);
    }
}

TEST(CheckerTest, EmptyFile)
{
    // The whole list is compared, so an empty file must give this one message and nothing after
    // it, such as missing puzzles.
    EXPECT_EQ(CheckCollectionText("fixture.txt", ""),
              std::vector<std::string>{At(1, "the file is empty; its first line must be the number of puzzles")});
}

// Goes through the cells of one puzzle after another, blanking a given and asking CheckRules.
// Without a fault the given stays away; with a second solution it is put back; any other fault
// must be the need to guess, and ends the search.
TEST(CheckerTest, PuzzleThatNeedsGuessing)
{
    // Taking givens away while the puzzle stays unique soon leaves one that
    // only guessing solves.
    auto lines = SoundCollection();
    const Collection collection = ReadCollection(PuzzleList(lines));
    ASSERT_TRUE(collection.faults.empty());
    bool stuck = false;
    for (const auto& entry : collection.puzzles) {
        // Puzzle 10 is the fixed example; the search is over the generated puzzles only.
        if (entry.number == 10)
            continue;
        // A copy, so that line and number of the entry stay at hand and the thinning ends with
        // this puzzle.
        CollectionPuzzle thinned = entry;
        for (int cell = 0; cell < CellCount && !stuck; ++cell) {
            // Only givens in white cells are taken away; clues in black cells stay.
            if (thinned.puzzle.shown[cell] == 0 || thinned.puzzle.IsBlack(cell))
                continue;
            thinned.puzzle.shown[cell] = 0;
            const auto faults = CheckRules(thinned);
            if (faults.empty())
                continue;
            if (faults[0].message.find("second solution") != std::string::npos) {
                // The solution still holds the digit just blanked. The cell needs no second try:
                // taking further givens away can never make the puzzle unique again.
                thinned.puzzle.shown[cell] = thinned.puzzle.solution[cell];
                continue;
            }
            // Rows and columns are untouched, so the fault concerns the puzzle as a whole and is
            // reported at its header.
            EXPECT_EQ(faults[0].line, entry.headerLine);
            EXPECT_NE(faults[0].message.find("puzzle " + std::to_string(entry.number) +
                                             ": cannot be solved without guessing"),
                      std::string::npos)
                << faults[0].message;
            stuck = true;
        }
        if (stuck)
            break;
    }
    // Without this the test would pass without having seen the message at all, should no puzzle
    // get stuck.
    EXPECT_TRUE(stuck) << "no generated puzzle got stuck when thinned for uniqueness alone";
}

}  // namespace
}  // namespace trepix::solver
