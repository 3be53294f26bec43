// The verdict on puzzles entered from paper, and the collection entered as
// text and as a code: found unique with its compiled grade, and played as
// the collection's own.
#include "builtin_puzzles.h"
#include "by_trying_puzzle.h"
#include "checker.h"
#include "example_puzzle.h"
#include "enteredpuzzle.h"
#include "exact_solver.h"
#include "gamesession.h"
#include "madepuzzle.h"
#include "puzzlecode.h"
#include "verdict.h"

#include "fake_time.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <string>

namespace trepix::solver {
namespace {

Puzzle Entered(const std::string& text)
{
    const EnteredPuzzleReading reading = ReadEnteredPuzzle(text);
    EXPECT_TRUE(reading.puzzle) << reading.problem;
    return reading.puzzle.value_or(Puzzle{});
}

// What a player sees of a collection puzzle, as entered.
Puzzle EnteredOf(const Puzzle& puzzle)
{
    Puzzle entered;
    for (int i = 0; i < CellCount; ++i) {
        entered.black[i] = puzzle.IsBlack(i);
        if (puzzle.shown[i] != 0)
            entered.shown[i] = puzzle.solution[i];
    }
    return entered;
}

Puzzle Example()
{
    return trepix::test::ExamplePuzzle();
}

// The example with its givens gone: the clues and the layout leave many
// solutions.
Puzzle ExampleWithoutGivens()
{
    Puzzle entered = EnteredOf(Example());
    for (int i = 0; i < CellCount; ++i)
        if (!entered.black[i])
            entered.shown[i] = 0;
    return entered;
}

// The fixture the other tests play as a puzzle only trying solves.
const char* const OnlyByTrying = test::ByTryingPuzzleText;

// Nine rows of empty white cells but for the rows given, by their number.
Puzzle With(std::initializer_list<std::pair<int, std::string>> rows)
{
    std::vector<std::string> lines(Side, ".........");
    for (const auto& [row, line] : rows)
        lines[static_cast<std::size_t>(row - 1)] = line;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return Entered(text);
}

TEST(Verdict, OnePuzzlePerVerdict)
{
    struct Case {
        const char* what;
        Puzzle entered;
        VerdictKind kind;
        std::string line;
    };
    const Case cases[] = {
        {"two givens 5 in row 3", With({{3, "5...5...."}}),
         VerdictKind::Clash, "Widerspruch: zwei 5 in Zeile 3."},
        {"a clue 4 with a 4 in its column", With({{1, "....#4...."}, {9, "....4...."}}),
         VerdictKind::Clash, "Widerspruch: Hinweis 4 in Zeile 1, Spalte 5 und eine 4 in seiner Spalte."},
        {"two clues 7 in row 2", With({{2, "#7..#7....."}}),
         VerdictKind::Clash, "Widerspruch: Hinweis 7 in Zeile 2, Spalte 1 und eine 7 in seiner Zeile."},
        {"a run of three holding 2 and 6", With({{1, "2.6#....."}}),
         VerdictKind::Clash,
         "Widerspruch: die Straße in Zeile 1 von Spalte 1 bis 3 hat 3 Felder und kann 2 und 6 nicht zugleich halten."},
        {"a column run of two holding 1 and 3", With({{1, "1........"}, {2, "3........"}, {3, "#........"}}),
         VerdictKind::Clash,
         "Widerspruch: die Straße in Spalte 1 von Zeile 1 bis 2 hat 2 Felder und kann 1 und 3 nicht zugleich halten."},
        // Row 1 holds the clues 1..8, so its one white cell is 9; a given 9
        // below it in column 1 leaves it nothing.
        {"no digit fits a cell", With({{1, ".#1#2#3#4#5#6#7#8"}, {5, "9........"}}),
         VerdictKind::NoSolution, "Keine Lösung."},
        {"the example", EnteredOf(Example()), VerdictKind::Unique, ""},
        {"only by trying", Entered(OnlyByTrying), VerdictKind::ByTrying, "Eindeutig, aber nur mit Probieren lösbar."},
        {"the example without givens", ExampleWithoutGivens(), VerdictKind::Several, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict verdict = Judge(c.entered);
        EXPECT_EQ(verdict.kind, c.kind);
        if (!c.line.empty()) {
            EXPECT_EQ(verdict.line, c.line);
        }
        EXPECT_FALSE(verdict.line.empty());
        EXPECT_EQ(verdict.Playable(), c.kind == VerdictKind::Unique || c.kind == VerdictKind::ByTrying);
    }
}

TEST(Verdict, SeveralSolutionsNameACellWhereTwoOfThemDiffer)
{
    const Puzzle entered = ExampleWithoutGivens();
    const Verdict verdict = Judge(entered);
    ASSERT_EQ(verdict.kind, VerdictKind::Several);
    ASSERT_EQ(verdict.cells.size(), 1u);
    const Cell at = verdict.cells[0];
    EXPECT_LT(verdict.digits[0], verdict.digits[1]);
    EXPECT_EQ(verdict.line, "Mehrere Lösungen – zum Beispiel in Zeile " + std::to_string(at.row) + ", Spalte " +
                                std::to_string(at.col) + ": " + std::to_string(verdict.digits[0]) + " oder " +
                                std::to_string(verdict.digits[1]) + ".");
    // Either digit given there leaves a solution: the cell tells the two apart.
    EXPECT_FALSE(entered.IsBlack(at));
    for (const int digit : verdict.digits) {
        Puzzle given = entered;
        given.shown[at.Index()] = static_cast<std::uint8_t>(digit);
        EXPECT_GE(CountSolutions(given, 1), 1) << digit;
    }
}

TEST(Verdict, TheExampleIsGradedAsTheCollectionIs)
{
    const Verdict verdict = Judge(EnteredOf(Example()));
    ASSERT_EQ(verdict.kind, VerdictKind::Unique);
    EXPECT_EQ(verdict.grade, BuiltinPuzzleGrades()[88]);
    EXPECT_EQ(verdict.line, std::string("Eindeutig, mit Überlegung lösbar – Schwierigkeit: ") +
                                trepix::GradeName(verdict.grade) + ".");
    ASSERT_TRUE(verdict.puzzle);
    EXPECT_EQ(*verdict.puzzle, Example());
}

// An empty white board has astronomically many solutions: counting stops
// at two, and a cancelled or limited search gives up.
TEST(Verdict, CountingStopsAtTwoAndASearchCanBeStopped)
{
    const Verdict empty = Judge({});
    EXPECT_EQ(empty.kind, VerdictKind::Several);

    std::atomic<bool> cancel{true};
    const Verdict cancelled = Judge(ExampleWithoutGivens(), &cancel);
    EXPECT_EQ(cancelled.kind, VerdictKind::Stopped);
    EXPECT_TRUE(cancelled.line.empty());
    EXPECT_FALSE(cancelled.Playable());

    const Verdict limited = Judge(Entered(OnlyByTrying), nullptr, 1);
    EXPECT_EQ(limited.kind, VerdictKind::Undecided);
    EXPECT_FALSE(limited.line.empty());
    EXPECT_FALSE(limited.Playable());
    cancel = false;
    EXPECT_EQ(Judge(Entered(OnlyByTrying), &cancel, CodeNodeLimit).kind, VerdictKind::ByTrying);
}

// A board with most cells open can have no solution for a reason that
// counts whole rows and columns. Here rows 2 to 9 hold every digit, row 1
// holds 4 to 9 in columns 4 to 9 and 1, 2 or 3 in column 1. The 9s of rows
// 2 to 9 need eight columns: 1, 2, 3 and 5 to 9 (column 4 has its 9). So
// columns 2 and 3, eight cells below their black top, hold 2 to 9, and the
// 1s of rows 2 to 9 are left seven columns. Trying cell by cell finds that
// out only after billions of branchings; matching the rows and columns
// that need a digit sees it before the first.
TEST(Verdict, ACountOverRowsAndColumnsDecidesAnOpenBoardAtOnce)
{
    const Puzzle board = With({{1, ". # # 9 . . . . ."}});
    const Verdict verdict = Judge(board, nullptr, 1);
    EXPECT_EQ(verdict.kind, VerdictKind::NoSolution);
    EXPECT_EQ(verdict.line, "Keine Lösung.");
}

// Every board met while typing puzzles in, one black cell, clue or given at
// a time, row by row, gets a verdict within the editor's limit: none is
// left "Noch nicht entschieden". The last is the puzzle itself.
TEST(Verdict, EveryBoardWhileTypingAPuzzleInIsDecided)
{
    const auto collection = ReadCollection(BuiltinPuzzleList()).puzzles;
    for (std::size_t p = 0; p < 3; ++p) {
        const Puzzle full = EnteredOf(collection[p].puzzle);
        Puzzle board;
        Verdict verdict;
        for (int i = 0; i < CellCount; ++i) {
            if (!full.black[i] && full.shown[i] == 0)
                continue;
            board.black[i] = full.black[i];
            board.shown[i] = full.shown[i];
            verdict = Judge(board, nullptr, EditorNodeLimit);
            EXPECT_NE(verdict.kind, VerdictKind::Undecided) << "puzzle " << p + 1 << ", cell " << i << "\n"
                                                            << EnteredPuzzleText(board);
        }
        EXPECT_EQ(verdict.kind, VerdictKind::Unique) << "puzzle " << p + 1;
    }
}

TEST(Verdict, EveryCollectionPuzzleEnteredAsTextOrCodeIsUniqueAndPlaysAsTheCollections)
{
    const Collection collection = ReadCollection(BuiltinPuzzleList());
    ASSERT_EQ(collection.puzzles.size(), 88u);
    std::size_t longest = 0;
    for (const CollectionPuzzle& entry : collection.puzzles) {
        SCOPED_TRACE("puzzle " + std::to_string(entry.number));
        const Puzzle entered = EnteredOf(entry.puzzle);
        const auto asText = ReadEnteredPuzzle(EnteredPuzzleText(entered));
        ASSERT_TRUE(asText.puzzle) << asText.problem;
        EXPECT_EQ(*asText.puzzle, entered);
        const std::string code = PuzzleCode(PuzzleRef::Entered(entered));
        longest = std::max(longest, code.size());
        const CodeReading asCode = ReadPuzzleCode(code, 88);
        ASSERT_TRUE(asCode.ref) << code;
        EXPECT_EQ(asCode.ref->entered, entered);

        const Verdict verdict = Judge(asCode.ref->entered);
        ASSERT_EQ(verdict.kind, VerdictKind::Unique) << verdict.line;
        EXPECT_EQ(verdict.grade, BuiltinPuzzleGrades()[static_cast<std::size_t>(entry.number)]);
        ASSERT_TRUE(verdict.puzzle);
        EXPECT_EQ(*verdict.puzzle, entry.puzzle);

        // Played: the same board as the collection's puzzle, and a solve is
        // recorded by the entered puzzle's code and grade.
        test::ScriptedRandom random;
        test::FakeTime time;
        GameSession fromCollection(BuiltinPuzzleList(), random, time);
        GameSession fromPaper(BuiltinPuzzleList(), random, time);
        ASSERT_NE(fromCollection.StartPuzzle(PuzzleRef::Collection(entry.number, 0)), NoChange);
        const PuzzleRef ref = PuzzleRef::Entered(entered, verdict.grade);
        ASSERT_NE(fromPaper.StartPuzzle(ref, verdict.puzzle), NoChange);
        EXPECT_EQ(fromPaper.board(), fromCollection.board());
        EXPECT_EQ(fromPaper.CurrentGrade(), verdict.grade);
        fromPaper.game().RevealSolution();
        const auto solve = fromPaper.CompletionTest();
        ASSERT_TRUE(solve);
        EXPECT_EQ(solve->ref, ref);
        EXPECT_EQ(solve->puzzle, 0);
        EXPECT_EQ(solve->grade, verdict.grade);
    }
    // Codes a player can still type off a newspaper's page.
    EXPECT_LE(longest, 45u);
}

}  // namespace
}  // namespace trepix::solver
