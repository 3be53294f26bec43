// A puzzle leaves its one shape in four forms: the collection's block, the
// text form a player pastes, the code, and the board a game lays out; the
// solvers read it into their own board of candidates. Each form gives back
// what it holds, for every puzzle of the collection in every disguise and
// for puzzles as a player enters them.
#include "board.h"
#include "builtin_puzzles.h"
#include "checker.h"
#include "deductions.h"
#include "enteredpuzzle.h"
#include "puzzle.h"
#include "puzzlecode.h"
#include "puzzlelist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trepix::solver {
namespace {

struct Sample {
    std::string name;
    Puzzle puzzle;
};

// Every puzzle of the collection in each of its disguises, a board of black
// cells with every clue (its solution nothing but the clues), one with a
// given in every white cell and the empty board, these two without solution.
std::vector<Sample> Samples()
{
    std::vector<Sample> samples;
    for (const CollectionPuzzle& entry : ReadCollection(BuiltinPuzzleList()).puzzles)
        for (int variants = 0; variants < DisguiseCount; ++variants)
            samples.push_back({"puzzle " + std::to_string(entry.number) + " in disguise " + std::to_string(variants),
                               Disguise(entry.puzzle, variants)});
    Puzzle clues;
    Puzzle givens;
    for (int cell = 0; cell < BoardCells; ++cell) {
        clues.black[cell] = true;
        clues.shown[cell] = clues.solution[cell] = static_cast<std::uint8_t>(cell % 9 + 1);
        givens.shown[cell] = static_cast<std::uint8_t>((cell * 7) % 9 + 1);
    }
    samples.push_back({"every cell black with a clue", clues});
    samples.push_back({"every cell white and given", givens});
    samples.push_back({"the empty board", Puzzle{}});
    return samples;
}

// The puzzle as a player enters it: its solution is not known.
Puzzle AsEntered(Puzzle puzzle)
{
    puzzle.solution = {};
    return puzzle;
}

struct Form {
    const char* name;
    bool needsSolution;  // the form holds the solution, and only a puzzle with one
    std::function<Puzzle(const Puzzle&)> there;  // the puzzle into the form and back
    std::function<Puzzle(const Puzzle&)> kept;   // what of it the form keeps
};

const Form Forms[] = {
    {"the collection's block", true,
     [](const Puzzle& puzzle) {
         std::vector<std::string> lines = {"[1"};
         for (const std::string& row : BlockRows(puzzle))
             lines.push_back(row);
         const CollectionBlock block = ReadBlock(PuzzleList(lines), 0);
         EXPECT_EQ(block.unmarked, decltype(block.unmarked){});
         return block.puzzle;
     },
     [](const Puzzle& puzzle) { return puzzle; }},
    {"the text form", false,
     [](const Puzzle& puzzle) {
         const EnteredPuzzleReading reading = ReadEnteredPuzzle(EnteredPuzzleText(puzzle));
         EXPECT_TRUE(reading.puzzle) << reading.problem;
         return reading.puzzle.value_or(Puzzle{});
     },
     AsEntered},
    {"the code", false,
     [](const Puzzle& puzzle) {
         const std::string code = PuzzleCode(PuzzleRef::Entered(puzzle));
         const CodeReading reading = ReadPuzzleCode(code, 88);
         EXPECT_TRUE(reading.ref) << code;
         return reading.ref ? reading.ref->entered : Puzzle{};
     },
     AsEntered},
    {"the board", true, [](const Puzzle& puzzle) { return PuzzleOf(BoardOf(puzzle)); },
     [](const Puzzle& puzzle) { return puzzle; }},
};

TEST(PuzzleFormsTest, EachFormGivesBackWhatItHolds)
{
    const std::vector<Sample> samples = Samples();
    ASSERT_EQ(samples.size(), 88u * DisguiseCount + 3);
    for (const Form& form : Forms)
        for (const Sample& sample : samples) {
            if (form.needsSolution && !sample.puzzle.HasSolution())
                continue;
            SCOPED_TRACE(std::string(form.name) + ", " + sample.name);
            EXPECT_EQ(form.there(sample.puzzle), form.kept(sample.puzzle));
        }
}

// A board laid out from a puzzle shows it as the game shows any: the
// solution in every cell, the shown digits fixed, every other cell free
// with all candidates.
TEST(PuzzleFormsTest, TheBoardShowsThePuzzlesCells)
{
    for (const Sample& sample : Samples()) {
        if (!sample.puzzle.HasSolution())
            continue;
        SCOPED_TRACE(sample.name);
        const Board board = BoardOf(sample.puzzle);
        for (const Cell cell : AllCells) {
            const auto at = static_cast<std::size_t>(cell.Index());
            const auto [c, r] = cell;
            const int shown = sample.puzzle.shown[at];
            EXPECT_EQ(board.Solution[c][r], sample.puzzle.solution[at]);
            EXPECT_EQ(board.Kind[c][r], shown == 0 ? ckFree : sample.puzzle.black[at] ? ckBlackClue : ckGiven);
            EXPECT_EQ(board.Notes[c][r], shown == 0 ? AllCandidates : FixedNotes);
            EXPECT_EQ(board.Entry[c][r], 0);
        }
    }
}

// The solvers' board of candidates holds the layout, the clues and the
// givens, and nothing of the solution.
TEST(PuzzleFormsTest, TheSolversReadTheLayoutCluesAndGivens)
{
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        const Puzzle& puzzle = sample.puzzle;
        const Deductions board(puzzle);
        EXPECT_EQ(board.Lines().black, puzzle.black);
        for (int cell = 0; cell < CellCount; ++cell) {
            const int shown = puzzle.shown[cell];
            EXPECT_EQ(board.ClueDigit(cell), puzzle.black[cell] ? shown : 0) << cell;
            const Digits start = puzzle.black[cell] ? 0 : shown != 0 ? Bit(shown) : AllDigits;
            EXPECT_EQ(board.Candidates()[cell], start) << cell;
        }
        EXPECT_EQ(Deductions(AsEntered(puzzle)).Candidates(), board.Candidates());
    }
}

}  // namespace
}  // namespace trepix::solver
