#include "example_puzzle.h"
#include "game.h"
#include "gtest_random.h"
#include "history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace trepix {
namespace {

using test::GTestRandom;

std::string CellName(int c, int r)
{
    return std::to_string(c) + "," + std::to_string(r);
}

// Equal boards, or the cells in which they differ.
::testing::AssertionResult SameBoard(const Board& actual, const Board& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (int c = 0; c < GridSize; ++c)
        for (int r = 0; r < GridSize; ++r) {
            if (actual.Solution[c][r] != expected.Solution[c][r] || actual.Kind[c][r] != expected.Kind[c][r])
                failure << "\ncell " << CellName(c, r) << ": Solution or Kind changed";
            if (actual.Entry[c][r] != expected.Entry[c][r] || actual.Notes[c][r] != expected.Notes[c][r])
                failure << "\ncell " << CellName(c, r) << ": Entry " << actual.Entry[c][r] << " notes \""
                        << actual.Notes[c][r] << "\", expected Entry " << expected.Entry[c][r]
                        << " notes \"" << expected.Notes[c][r] << "\"";
        }
    return failure;
}

int ChangedCells(const Board& before, const Board& after)
{
    int changed = 0;
    for (int c = 0; c < GridSize; ++c)
        for (int r = 0; r < GridSize; ++r)
            if (before.Entry[c][r] != after.Entry[c][r] || before.Notes[c][r] != after.Notes[c][r])
                ++changed;
    return changed;
}

// The example puzzle as it opens: no disguise, every free cell with all
// candidates. Integer draws after the set-up (FillOneCell's) are seeded.
class HistoryTest : public ::testing::Test {
protected:
    HistoryTest()
        : list(PuzzleList::FromText("1\n" + test::Block(1, test::ExampleSolution, test::ExampleMask))),
          game(list, random)
    {
        random.AddInts({0});
        random.AddReals({0.5, 0.5, 0.5, 0.5});
        random.generateInts(17);
    }
    void SetUp() override { ASSERT_TRUE(game.StartNewGame()); }

    PuzzleList list;
    GTestRandom random;
    Game game;
    History history;
};

// --- Steps, undo and redo on a real game ---

enum class Move { Commit, FillOneCell, Eliminate, Reveal, Undo, Redo };

struct Step {
    Move move;
    int col = 0;
    int row = 0;
    std::string text;     // for Commit
    bool changes = true;  // whether a move that plays changes the board
};

Step Commit(int c, int r, std::string text, bool changes = true)
{
    return {Move::Commit, c, r, std::move(text), changes};
}
const Step FillOne{Move::FillOneCell, 0, 0, "", true};
const Step Eliminate{Move::Eliminate, 0, 0, "", true};
// A second sweep in a row finds nothing more to strike.
const Step EliminateAgain{Move::Eliminate, 0, 0, "", false};
const Step Reveal{Move::Reveal, 0, 0, "", true};
const Step Undo{Move::Undo, 0, 0, "", true};
const Step Redo{Move::Redo, 0, 0, "", true};

struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

// Example cells (column, row): free [2,1] (solution 1), [4,1] (3), [6,1] (8),
// [7,1] (9), [3,2] (1), [1,3] (3); given [3,1]; clue [5,1]; black [1,1].
const Sequence Sequences[] = {
    {"ValueThenPencilMarksInOneCell",
     {Commit(2, 1, "1"), Commit(2, 1, "13"), Undo, Undo, Redo, Redo, Undo}},
    {"ValuesInSeveralCellsUndoneAndRedoneInTurn",
     {Commit(2, 1, "7"), Commit(4, 1, "3"), Commit(3, 2, "1"), Undo, Undo, Undo, Undo, Redo, Redo, Redo,
      Redo}},
    {"NewStepAfterUndosDropsTheRedoSteps",
     {Commit(2, 1, "1"), Commit(4, 1, "3"), Commit(6, 1, "8"), Undo, Undo, Commit(7, 1, "9"), Redo, Undo,
      Undo, Redo, Redo, Redo}},
    {"NewStepOnACellOfADroppedStep",
     {Commit(2, 1, "1"), Commit(4, 1, "3"), Undo, Commit(4, 1, "35"), Redo, Undo, Commit(4, 1, "3"), Undo,
      Undo}},
    {"FillOneCellAmongCommits",
     {Commit(2, 1, "5"), FillOne, FillOne, Undo, Undo, Redo, Commit(4, 1, "12"), Undo, Undo, Undo, Redo}},
    {"EliminateSweepOverManyCells",
     {Commit(2, 1, "1"), Commit(3, 2, "1"), Commit(1, 3, "3"), Eliminate, Undo, Redo, Undo, Undo, Redo,
      Redo, EliminateAgain, Undo, Undo}},
    {"NotesOfEveryLength",
     // Row 1 holds the given 2 and the clue 4: the sweep leaves [2,1] empty.
     {Commit(2, 1, "24"), Eliminate, Commit(4, 1, "12345678901"), Commit(6, 1, "x"), Undo, Undo, Undo,
      Redo, Redo, Redo, Undo}},
    {"StepsThatChangeNothingAreNotRecordedAndKeepTheRedoSteps",
     {Commit(2, 1, "5"), Commit(4, 1, "6"), Commit(4, 1, "6", false), Commit(4, 1, "-", false),
      Commit(3, 1, "7", false), Commit(1, 1, "3", false), Undo, Commit(2, 1, "", false),
      Commit(2, 1, "5", false), Redo, Undo, Undo, Undo}},
    {"RevealSolutionAfterPlay",
     {Commit(2, 1, "3"), FillOne, Reveal, Undo, Redo, Commit(3, 1, "27"), Undo, Undo, Undo, Undo, Redo}},
    {"UndoAndRedoBeforeAnyStep", {Undo, Redo, Commit(6, 1, "8"), Redo, Undo, Undo, Redo}},
};

// The cells of the board whose Entry or Notes differ, column by column.
std::vector<Cell> CellsThatDiffer(const Board& a, const Board& b)
{
    std::vector<Cell> cells;
    for (int col = 1; col <= BoardSide; ++col)
        for (int row = 1; row <= BoardSide; ++row)
            if (a.Entry[col][row] != b.Entry[col][row] || a.Notes[col][row] != b.Notes[col][row])
                cells.push_back({col, row});
    return cells;
}

class HistorySequenceTest : public HistoryTest, public ::testing::WithParamInterface<Sequence> {};

// The boards the game has passed through are kept whole: after each undo
// the board must equal the one before the undone step, after each redo the
// one after it.
TEST_P(HistorySequenceTest, UndoAndRedoGiveBackTheBoardsOfThePlay)
{
    std::vector<Board> boards{game.board};
    std::size_t at = 0;  // boards[at] is the board now
    int number = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++number));
        // Undo and redo name exactly the cells whose Entry or Notes they set.
        std::vector<Cell> changed{{0, 0}};
        switch (step.move) {
        case Move::Undo:
            EXPECT_EQ(history.Undo(game.board, &changed), at > 0);
            if (at > 0) {
                --at;
                EXPECT_EQ(changed, CellsThatDiffer(boards[at + 1], boards[at]));
            }
            break;
        case Move::Redo:
            EXPECT_EQ(history.Redo(game.board, &changed), at + 1 < boards.size());
            if (at + 1 < boards.size()) {
                ++at;
                EXPECT_EQ(changed, CellsThatDiffer(boards[at - 1], boards[at]));
            }
            break;
        default: {
            const Board before = game.board;
            if (step.move == Move::Commit)
                game.board.CommitEntry(step.col, step.row, step.text);
            else if (step.move == Move::FillOneCell)
                game.FillOneCell();
            else if (step.move == Move::Eliminate)
                game.EliminateCandidates();
            else
                game.RevealSolution();
            ASSERT_EQ(before != game.board, step.changes) << "the case expects otherwise of this move";
            EXPECT_EQ(history.Record(before, game.board), step.changes);
            if (step.changes) {
                boards.resize(at + 1);
                boards.push_back(game.board);
                ++at;
            }
        }
        }
        EXPECT_TRUE(SameBoard(game.board, boards[at]));
        EXPECT_EQ(history.CanUndo(), at > 0);
        EXPECT_EQ(history.CanRedo(), at + 1 < boards.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Play, HistorySequenceTest, ::testing::ValuesIn(Sequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

// --- Single behaviours ---

TEST_F(HistoryTest, UndoPutsBackEntryAsStoredNotAsTheNotesRead)
{
    // A given whose Entry disagrees with its "-": the value rule would give 0.
    game.board.Entry[3][1] = 7;
    const Board before = game.board;
    game.RevealSolution();
    ASSERT_TRUE(history.Record(before, game.board));
    ASSERT_TRUE(history.Undo(game.board));
    EXPECT_EQ(game.board.Entry[3][1], 7);
    EXPECT_EQ(game.board.Notes[3][1], "-");
    EXPECT_TRUE(SameBoard(game.board, before));
}

TEST_F(HistoryTest, ClearForgetsEveryStep)
{
    // As the window does after revealing the solution.
    Board before = game.board;
    game.board.CommitEntry(2, 1, "1");
    ASSERT_TRUE(history.Record(before, game.board));
    before = game.board;
    game.RevealSolution();
    ASSERT_TRUE(history.Record(before, game.board));
    ASSERT_TRUE(history.Undo(game.board));
    ASSERT_TRUE(history.CanUndo());
    ASSERT_TRUE(history.CanRedo());

    history.Clear();
    const Board cleared = game.board;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Undo(game.board));
    EXPECT_FALSE(history.Redo(game.board));
    EXPECT_TRUE(SameBoard(game.board, cleared));

    // The next game's steps start a history of their own.
    game.board.CommitEntry(4, 1, "3");
    ASSERT_TRUE(history.Record(cleared, game.board));
    EXPECT_TRUE(history.Undo(game.board));
    EXPECT_TRUE(SameBoard(game.board, cleared));
    EXPECT_FALSE(history.Undo(game.board));
}

TEST_F(HistoryTest, NotesLongerThanARecordHoldsEndTheHistory)
{
    // StoreNotes cuts notes to ten characters; written directly they can be
    // longer, on either side of a step.
    const Board fresh = game.board;
    for (const bool longBefore : {false, true}) {
        SCOPED_TRACE(longBefore ? "long notes before the step" : "long notes after it");
        game.board = fresh;
        history.Clear();
        Board before = game.board;
        game.board.CommitEntry(2, 1, "1");
        ASSERT_TRUE(history.Record(before, game.board));

        before = game.board;
        game.board.Notes[4][1] = "12345678901";
        if (longBefore) {
            before = game.board;
            game.board.CommitEntry(4, 1, "3");
        }
        EXPECT_FALSE(history.Record(before, game.board));
        EXPECT_FALSE(history.CanUndo());
        const Board kept = game.board;
        EXPECT_FALSE(history.Undo(game.board));
        EXPECT_TRUE(SameBoard(game.board, kept));
    }
}

// A whole game as a player might play it: mostly values and pencil marks
// typed into open cells, now and then a filled cell or a sweep, and some
// undos and redos in between.
TEST_F(HistoryTest, AThousandStepGameTakesLessThanAMegabyte)
{
    const Board start = game.board;
    std::mt19937 moves(2024);
    const auto pick = [&moves](int n) { return static_cast<int>(moves() % static_cast<unsigned>(n)); };
    int recorded = 0, sweeps = 0, widestSweep = 0;
    std::size_t changedCells = 0;
    while (recorded < 1000) {
        const int move = pick(100);
        if (move < 5) {
            history.Undo(game.board);
            continue;
        }
        if (move < 8) {
            history.Redo(game.board);
            continue;
        }
        const Board before = game.board;
        if (move < 88) {
            int c = 0, r = 0;
            while (!game.board.IsOpen(c, r)) {
                c = pick(9) + 1;
                r = pick(9) + 1;
            }
            std::string text;
            if (pick(3) > 0)
                text = std::to_string(pick(9) + 1);
            else
                for (char digit = '1'; digit <= '9'; ++digit)
                    if (pick(2) > 0)
                        text += digit;
            game.board.CommitEntry(c, r, text);
        } else if (move < 97) {
            game.FillOneCell();
        } else {
            game.EliminateCandidates();
        }
        const int changed = ChangedCells(before, game.board);
        ASSERT_EQ(history.Record(before, game.board), changed > 0);
        if (changed > 0) {
            ++recorded;
            changedCells += static_cast<std::size_t>(changed);
            if (move >= 97) {
                ++sweeps;
                widestSweep = std::max(widestSweep, changed);
            }
        }
    }
    EXPECT_GE(sweeps, 10);
    EXPECT_GE(widestSweep, 30);

    EXPECT_LT(history.MemoryBytes(), 1u << 20);
    // A stored cell takes at least a byte.
    EXPECT_GE(history.MemoryBytes(), changedCells);

    const Board end = game.board;
    while (history.Undo(game.board)) {
    }
    EXPECT_TRUE(SameBoard(game.board, start));
    while (history.Redo(game.board)) {
    }
    EXPECT_TRUE(SameBoard(game.board, end));
}

}  // namespace
}  // namespace trepix
