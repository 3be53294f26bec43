/*
 * Plays games through a GameSession and checks after each command what it reports as changed, what
 * time it charges and which board it leaves. A fixed list of puzzles, scripted random numbers and
 * a clock moved by hand make the draw and the times predictable. A game starts with NewGame or
 * Restore, goes through entries, aids, undo and pauses, and ends with CompletionTest or
 * RevealSolution. A second fixture adds a scripted tip finder that records the boards it is given.
 * The last test holds the session's draws against those of a plain Game.
 */
#include "board_fill.h"
#include "example_puzzle.h"
#include "fake_time.h"
#include "gamesession.h"
#include "grades.h"
#include "gtest_random.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trepix {
namespace {

using test::ExampleMask;
using test::ExampleSolution;
using test::FakeTime;
using test::FillSolutionExcept;
using test::GTestRandom;

constexpr double Minute = 1.0 / 1440.0;

// Three copies of the example puzzle; puzzles 1 and 3 are "leicht", 2 is
// "schwer".
PuzzleList ThreePuzzles()
{
    // The text starts with the number of puzzles and ends with a line holding a bracket. All three
    // blocks share one solution and mask, so the puzzles differ in nothing but their number and
    // the grade given to them below.
    return PuzzleList::FromText("3\n" + test::Block(1, ExampleSolution, ExampleMask) +
                                test::Block(2, ExampleSolution, ExampleMask) +
                                test::Block(3, ExampleSolution, ExampleMask) + "[\n");
}

class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest() : session(list, random, time)
    {
        // Numbers a test does not script are generated. The high real number keeps every disguise
        // off, so the board has the solution as written unless a test scripts lower ones.
        random.generateInts(11).unscriptedReal(0.99);  // no disguises
        time.now = 0.5;
        // Grades are looked up by puzzle number. Numbers start at 1, so the first entry is a
        // filler.
        session.SetPuzzleGrades({0, GradeGentle, GradeTough, GradeGentle});
    }

    // Starts puzzle 1 as written.
    void StartFirst()
    {
        // The draw is an index from 0, so 0 picks puzzle 1.
        random.ints = {0};
        // An ASSERT needs a function returning void, and its failure leaves this helper but not
        // the test that called it.
        ASSERT_NE(session.NewGame(), NoChange);
        ASSERT_EQ(session.game().LastPuzzle, 1);
    }
    // The pair is column, then row, the order in which CommitEntry and the board's arrays take
    // them.
    std::pair<int, int> OpenCell(int skip = 0) const { return test::OpenCell(session.board(), skip); }
    // With offset 0 this is the cell's solution; offsets 1 to 8 give a wrong digit that stays
    // within 1 to 9. A solution of 9 with offset 1 gives (9 - 1 + 1) % 9 + 1 = 1.
    std::string Digit(std::pair<int, int> cell, int offset = 0) const
    {
        const int d = session.board().Solution[cell.first][cell.second];
        return std::to_string((d - 1 + offset) % 9 + 1);
    }
    // The clock's time in whole milliseconds, as it is kept and recorded.
    std::int64_t Ms() const { return DaysToMilliseconds(session.clock().Elapsed()); }

    // The list, the random numbers and the time have to be declared before the session that is
    // built from them, because declaration order is the order of initialisation.
    PuzzleList list = ThreePuzzles();
    GTestRandom random;
    FakeTime time;
    GameSession session;
};

TEST_F(GameSessionTest, ANewSessionHasNoGameYet)
{
    // As the window starts: no puzzle drawn or being set up, nothing to go on with.
    EXPECT_EQ(session.game().LastPuzzle, -1);
    EXPECT_FALSE(session.game().Busy);
    EXPECT_FALSE(session.Current());
    EXPECT_FALSE(session.InProgress());
    EXPECT_FALSE(session.Snapshot());
    // Building a session must not use up a random number, or the first game would be drawn from
    // the wrong one.
    EXPECT_EQ(random.intDraws, 0);
}

TEST_F(GameSessionTest, UndoTakesBackTheBoardButNeverThePenalty)
{
    StartFirst();
    const auto cell = OpenCell();
    // The flags are compared as a whole, so this also says that an entry touches neither the clock
    // nor the list of aids.
    EXPECT_EQ(session.CommitEntry(cell.first, cell.second, "12"), BoardChanged | HistoryChanged);
    const Board beforeAid = session.board();
    const SessionChanges changes = session.EliminateCandidates().changes;
    EXPECT_TRUE(changes & BoardChanged);
    EXPECT_TRUE(changes & ClockChanged);
    // Time has not been advanced in this test, so the whole minute is the penalty.
    EXPECT_EQ(Ms(), 60'000);

    // ClockChanged is absent: undo restores the board alone. If it gave the minute back, an aid
    // could be used for free by looking at its result and undoing it.
    EXPECT_EQ(session.Undo().changes, BoardChanged | HistoryChanged);
    EXPECT_EQ(session.board(), beforeAid);
    EXPECT_EQ(Ms(), 60'000);
    EXPECT_EQ(session.AidsUsed(), AidList{Aid::Eliminate});
    EXPECT_EQ(session.Redo().changes, BoardChanged | HistoryChanged);
    // There was one step to redo, and it has been redone.
    EXPECT_EQ(session.Redo().changes, NoChange);
    EXPECT_EQ(Ms(), 60'000);
}

TEST_F(GameSessionTest, AidsCostTheirTimeEvenWhenTheyChangeNothing)
{
    StartFirst();
    // Writing to the game's board directly goes around the session: it leaves no undo step and
    // reports no change. The tests use it to reach a nearly finished or finished board quickly.
    FillSolutionExcept(session.game().board, {});  // nothing wrong: nothing to fill
    const Board solved = session.board();
    // BoardChanged and HistoryChanged are missing, while the clock is charged and the aid listed
    // all the same.
    EXPECT_EQ(session.FillOneCell().changes, ClockChanged | AidsChanged);
    EXPECT_EQ(session.board(), solved);
    EXPECT_FALSE(session.history().CanUndo());  // a step that changed nothing is no step
    EXPECT_EQ(Ms(), 10 * 60'000);

    // Ticked, unticked, ticked: two minutes each time it is ticked, and
    // each aid is listed once.
    EXPECT_EQ(session.SetShowCorrect(true).changes, DisplayChanged | ClockChanged | AidsChanged);
    EXPECT_EQ(session.SetShowCorrect(true).changes, NoChange);
    EXPECT_EQ(session.SetShowCorrect(false).changes, DisplayChanged);
    session.SetShowCorrect(true);
    EXPECT_EQ(session.SetShowCandidates(false), DisplayChanged);
    // Ten minutes for the filled cell and twice two for the ticks. Switching the candidates off is
    // free.
    EXPECT_EQ(Ms(), 14 * 60'000);
    EXPECT_EQ(session.AidsUsed(), (AidList{Aid::FillOneCell, Aid::ShowCorrect}));
}

TEST_F(GameSessionTest, ASolveIsReportedOnceWithItsTimeGradeAndAids)
{
    StartFirst();
    const auto last = OpenCell(3);
    FillSolutionExcept(session.game().board, {last});
    session.SetShowCorrect(true);
    time.Advance(5 * Minute);
    // One cell is still open, so there is nothing to report yet.
    EXPECT_FALSE(session.CompletionTest());

    session.CommitEntry(last.first, last.second, Digit(last));
    const auto record = session.CompletionTest();
    ASSERT_TRUE(record);
    // Five minutes of play and two of penalty make the seven that are recorded. The 0 in the
    // reference stands for no disguise.
    EXPECT_EQ(*record, (SolveRecord{PuzzleRef::Collection(1, 0), 1, GradeGentle, 7 * 60'000, AidList{Aid::ShowCorrect}}));
    // Reporting the solve also closes the game: the clock stops, the history is emptied and no
    // snapshot can be taken. Undo could otherwise reopen a game that is already recorded.
    EXPECT_FALSE(session.ClockRunning());
    EXPECT_FALSE(session.history().CanUndo());
    EXPECT_FALSE(session.InProgress());
    EXPECT_FALSE(session.Snapshot());
    // Asked again, or after more moves on the solved board: nothing.
    EXPECT_FALSE(session.CompletionTest());
    session.CommitEntry(last.first, last.second, Digit(last));
    EXPECT_FALSE(session.CompletionTest());
}

TEST_F(GameSessionTest, AnUndoThatCompletesTheBoardIsReportedOnce)
{
    StartFirst();
    const auto cell = OpenCell(5);
    FillSolutionExcept(session.game().board, {});
    // The offset of 1 makes the entry wrong, so the board is full but not solved. The board before
    // it was complete, and that is what undo goes back to.
    session.CommitEntry(cell.first, cell.second, Digit(cell, 1));  // one wrong value
    EXPECT_FALSE(session.CompletionTest());
    EXPECT_EQ(session.Undo().changes, BoardChanged | HistoryChanged);
    // Completion depends on the board alone and not on the command that led there, so the test has
    // to be asked for after an undo as well.
    EXPECT_TRUE(session.CompletionTest());
    EXPECT_FALSE(session.CompletionTest());
    EXPECT_EQ(session.Redo().changes, NoChange);  // a solved game leaves nothing to redo
}

TEST_F(GameSessionTest, RevealingTheSolutionEndsTheGameWithoutASolve)
{
    StartFirst();
    const auto cell = OpenCell();
    session.CommitEntry(cell.first, cell.second, "5");
    time.Advance(Minute);
    // No aid is listed and no penalty charged, but the clock stops, which is why ClockChanged is
    // set.
    EXPECT_EQ(session.RevealSolution(), BoardChanged | ClockChanged | HistoryChanged);
    EXPECT_TRUE(session.board().IsSolved());
    EXPECT_FALSE(session.history().CanUndo());
    // The board counts as solved here, and still no record comes out. A revealed solution must not
    // enter the results as a solve.
    EXPECT_FALSE(session.CompletionTest());
    EXPECT_FALSE(session.InProgress());
    EXPECT_FALSE(session.Snapshot());
    EXPECT_EQ(Ms(), 60'000);  // the clock holds where it stopped
}

TEST_F(GameSessionTest, PauseFreezesTheTimeAndTheBoard)
{
    StartFirst();
    const auto cell = OpenCell();
    session.CommitEntry(cell.first, cell.second, "12");
    time.Advance(Minute);
    EXPECT_EQ(session.Pause(), PauseChanged | ClockChanged);
    // A second pause must not take a new reading, or the frozen time would move.
    EXPECT_EQ(session.Pause(), NoChange);
    time.Advance(60 * Minute);
    EXPECT_EQ(Ms(), 60'000);

    // Nothing reaches the board, and no aid costs anything, while paused.
    const Board paused = session.board();
    // Each command is refused before it does anything, so neither an undo step nor a penalty is
    // left behind when play resumes.
    EXPECT_EQ(session.CommitEntry(cell.first, cell.second, "3"), NoChange);
    EXPECT_EQ(session.FillOneCell().changes, NoChange);
    EXPECT_EQ(session.EliminateCandidates().changes, NoChange);
    EXPECT_EQ(session.RevealSolution(), NoChange);
    EXPECT_EQ(session.Undo().changes, NoChange);
    EXPECT_EQ(session.board(), paused);
    EXPECT_EQ(Ms(), 60'000);
    EXPECT_TRUE(session.AidsUsed().empty());

    // A paused game is still in progress, kept with the time it shows.
    EXPECT_TRUE(session.InProgress());
    ASSERT_TRUE(session.Snapshot());
    // The hour spent away is not part of the kept time.
    EXPECT_EQ(session.Snapshot()->elapsedMilliseconds, 60'000);

    EXPECT_EQ(session.Resume(), PauseChanged | ClockChanged);
    EXPECT_EQ(session.Resume(), NoChange);
    time.Advance(Minute);
    EXPECT_EQ(Ms(), 2 * 60'000);
    // The entry made before the pause is still in the history.
    EXPECT_EQ(session.Undo().changes, BoardChanged | HistoryChanged);
}

TEST_F(GameSessionTest, ANewGameEndsThePauseAndForgetsTheAids)
{
    StartFirst();
    session.EliminateCandidates();
    session.Pause();
    // Which puzzle comes up does not matter here; the checks concern what the old game must not
    // hand on.
    ASSERT_NE(session.NewGame(), NoChange);
    EXPECT_FALSE(session.Paused());
    EXPECT_TRUE(session.ClockRunning());
    EXPECT_EQ(Ms(), 0);
    EXPECT_TRUE(session.AidsUsed().empty());
    EXPECT_FALSE(session.history().CanUndo());
}

TEST_F(GameSessionTest, ASnapshotRestoresTheSameGameElsewhere)
{
    // Has to be set before the game starts, since the draw reads these numbers: the low ones
    // switch a disguise on, the high ones leave it off.
    random.reals = {0.1, 0.9, 0.1, 0.9};  // inverted and flipped
    StartFirst();
    // Two different cells, so that the snapshot has both a value and pencil marks to carry. The
    // digits come from the disguised board's own solution.
    const auto a = OpenCell(), b = OpenCell(7);
    session.CommitEntry(a.first, a.second, Digit(a));
    session.CommitEntry(b.first, b.second, "246");
    session.SetShowCandidates(false);
    session.SetShowCorrect(true);
    time.Advance(3 * Minute);
    const auto snapshot = session.Snapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->ref, PuzzleRef::Collection(1, Game::VariantInvert | Game::VariantFlip));
    // Three minutes of play and two for showing the correct entries.
    EXPECT_EQ(snapshot->elapsedMilliseconds, 5 * 60'000);

    GTestRandom otherRandom;
    FakeTime otherTime;
    // A quite different reading from the first session's. The restored clock must continue from
    // the elapsed time, since a start time taken over from the other source would mean nothing
    // here.
    otherTime.now = 7.0;
    GameSession other(list, otherRandom, otherTime);
    ASSERT_TRUE(other.Restore(*snapshot));
    EXPECT_EQ(other.board(), session.board());
    EXPECT_EQ(other.game().LastPuzzle, 1);
    EXPECT_TRUE(other.ClockRunning());
    EXPECT_EQ(DaysToMilliseconds(other.clock().Elapsed()), 5 * 60'000);
    // A snapshot of the restored game equals the one it came from, which covers the fields not
    // compared one by one, such as the aids.
    EXPECT_EQ(other.Snapshot(), snapshot);
    // The history is not part of a snapshot, so a restored game begins without steps to undo.
    EXPECT_FALSE(other.history().CanUndo());
    // The disguise is rebuilt from the reference. Drawing it again would give another board than
    // the notes belong to.
    EXPECT_EQ(otherRandom.intDraws, 0);
}

TEST_F(GameSessionTest, ARestoreRefusesWhatIsNoGameAndChangesNothing)
{
    StartFirst();
    const auto cell = OpenCell();
    session.CommitEntry(cell.first, cell.second, "4");
    GameSnapshot solved = *session.Snapshot();
    // Writes the solution into the notes of every open cell, so the snapshot describes a finished
    // game. The notes run row by row from 0: the cell in column 3 of row 2 has index (2 - 1) * 9 +
    // 3 - 1 = 11. The board's arrays take the column first instead.
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (session.board().IsOpen(c, r))
                solved.notes[std::size_t((r - 1) * 9 + c - 1)] = std::to_string(session.board().Solution[c][r]);
    // These three each spoil one field of a good snapshot: a puzzle number past the three in the
    // list, a disguise value that must be refused, and a negative time.
    GameSnapshot noPuzzle = *session.Snapshot();
    noPuzzle.ref.number = 4;
    GameSnapshot badVariants = *session.Snapshot();
    badVariants.ref.variants = 16;
    GameSnapshot badTime = *session.Snapshot();
    badTime.elapsedMilliseconds = -1;

    random.ints = {1};
    // With another puzzle and another time in play, a restore that failed halfway would show in
    // the checks below.
    session.NewGame();  // puzzle 2 on the board
    time.Advance(Minute);
    const Board board = session.board();
    for (const GameSnapshot& refused : {solved, noPuzzle, badVariants, badTime}) {
        EXPECT_FALSE(session.Restore(refused));
        EXPECT_EQ(session.board(), board);
        EXPECT_EQ(session.game().LastPuzzle, 2);
        EXPECT_EQ(Ms(), 60'000);
    }
}

// "Tipp" with a finder that says the same for any board and counts the
// boards it was asked about: a step in three levels that gives [2, 1] its
// 1 (puzzle 1 as written).
class GameSessionTipTest : public GameSessionTest {
protected:
    GameSessionTipTest()
    {
        tip.kind = TipKind::Step;
        // In these levels {1, 1, 9, 1} is the area from column 1 to column 9 of row 1. A cell
        // gives its column, row and digit, then the candidates to strike. The digit 1 appears in
        // the last level alone, which is the level that ApplyTip carries out.
        tip.levels = {{"Schau auf Zeile 1.", {{1, 1, 9, 1}}, {}, {}, {}},
                      {"In Zeile 1, Spalte 2 steht eine Ziffer fest.", {{1, 1, 9, 1}}, {{2, 1, 0, {}, 0}}, {}, {}},
                      {"In Zeile 1, Spalte 2 kann nur die 1 stehen.", {{1, 1, 9, 1}}, {}, {{2, 1, 1, {}, 0}},
                       {{3, 1, 0, {}, 0}}}};
        session.SetTipFinder(Finder());
    }
    GameSession::TipFinder Finder()
    {
        // The finder holds the fixture and not a copy of the tip, so a test may still replace the
        // tip after this, provided it does so before the session first asks.
        return [this](const Board& board) {
            asked.push_back(board);
            return tip;
        };
    }
    // Another session on puzzle 1 with the finder, for one case of a table.
    std::unique_ptr<GameSession> Started()
    {
        auto started = std::make_unique<GameSession>(list, random, time);
        // Scripted anew on each call, because a game uses up its number.
        random.ints = {0};
        // This function returns a value, so an ASSERT would not compile here.
        EXPECT_NE(started->NewGame(), NoChange);
        started->SetTipFinder(Finder());
        return started;
    }

    BoardTip tip;
    std::vector<Board> asked;
};

TEST_F(GameSessionTipTest, EachLevelCostsAMinuteAndCountsAsAnAidTheRepeatIsFree)
{
    StartFirst();
    const auto cell = OpenCell();
    session.CommitEntry(cell.first, cell.second, "12");
    const Board board = session.board();
    EXPECT_TRUE(session.CanTip());
    EXPECT_EQ(session.TipLevelShown(), 0);
    EXPECT_EQ(session.ShownTipLevel(), nullptr);
    // The first request asks the finder, and the next two uncover further levels of the same
    // answer. Each is charged separately, but the aid is listed once.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const CommandResult did = session.Tip();
        EXPECT_EQ(did.changes, TipChanged | ClockChanged | AidsChanged);
        EXPECT_EQ(did.cost, PenaltyTip);
        EXPECT_EQ(session.TipLevelShown(), level);
        ASSERT_NE(session.ShownTipLevel(), nullptr);
        EXPECT_EQ(*session.ShownTipLevel(), tip.levels[static_cast<std::size_t>(level - 1)]);
        EXPECT_EQ(Ms(), level * 60'000);
    }
    // The finder was asked once, about the board as it was; the board stays.
    ASSERT_EQ(asked.size(), 1u);
    // The finder has to see the player's entries, so the recorded board is compared with the one
    // after the commit.
    EXPECT_EQ(asked[0], board);
    EXPECT_EQ(session.CurrentTip(), tip);
    EXPECT_EQ(session.board(), board);
    // This step is the commit from above. Asking for a tip adds none of its own.
    EXPECT_TRUE(session.history().CanUndo());
    EXPECT_FALSE(session.history().CanRedo());
    EXPECT_EQ(session.AidsUsed(), AidList{Aid::Tip});

    // After the last level, asking again costs nothing and shows it still.
    EXPECT_EQ(session.Tip(), CommandResult{});
    EXPECT_EQ(session.TipLevelShown(), 3);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Ms(), 3 * 60'000);

    // Kept with the game, recorded with the solve.
    ASSERT_TRUE(session.Snapshot());
    EXPECT_EQ(session.Snapshot()->aids, AidList{Aid::Tip});
    FillSolutionExcept(session.game().board, {});
    // The digit is entered through the session this time, as a player would finish the game.
    session.CommitEntry(cell.first, cell.second, Digit(cell));
    const auto record = session.CompletionTest();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->aids, AidList{Aid::Tip});
    // Nothing but the three levels has moved the clock.
    EXPECT_EQ(record->milliseconds, 3 * 60'000);
}

TEST_F(GameSessionTipTest, ATipThatFindsNoStepCostsNothing)
{
    // Replaces the fixture's tip before the session asks for one.
    tip = {TipKind::Nothing, {{"Hier findet der Tipp keinen weiteren Schritt.", {}, {}, {}, {}}}};
    StartFirst();
    const CommandResult did = session.Tip();
    // The text is shown and nothing else happens: a minute is charged just for a tip that leads
    // on.
    EXPECT_EQ(did.changes, TipChanged);
    EXPECT_EQ(did.cost, 0);
    EXPECT_EQ(session.TipLevelShown(), 1);
    EXPECT_EQ(Ms(), 0);
    EXPECT_TRUE(session.AidsUsed().empty());
    // Its one level is all there is.
    EXPECT_EQ(session.Tip(), CommandResult{});
    // Its last level is on show, yet there is no step in it to carry out.
    EXPECT_FALSE(session.CanApplyTip());
}

TEST_F(GameSessionTipTest, ApplyingTheLastLevelMakesTheStepAsOneUndoStepForNothing)
{
    StartFirst();
    session.CommitEntry(2, 1, "123");
    const Board before = session.board();
    // Not before its last level is on show.
    for (int level = 1; level <= 2; ++level) {
        // Showing a further level is not enough; the step can be made once all three have been
        // seen.
        session.Tip();
        EXPECT_FALSE(session.CanApplyTip());
        EXPECT_EQ(session.ApplyTip(), NoChange);
    }
    session.Tip();
    ASSERT_TRUE(session.CanApplyTip());
    const std::int64_t charged = Ms();
    EXPECT_EQ(session.ApplyTip(), BoardChanged | HistoryChanged | TipChanged);
    // A single digit left in the notes is the cell's value, so the notes and the entry have to
    // change together.
    EXPECT_EQ(session.board().Notes[2][1], "1");
    EXPECT_EQ(session.board().Entry[2][1], 1);
    EXPECT_EQ(Ms(), charged);
    // The tip belonged to the board before the step and goes away with it.
    EXPECT_FALSE(session.CurrentTip());
    EXPECT_FALSE(session.CanApplyTip());
    // One undo takes it back.
    session.Undo();
    EXPECT_EQ(session.board(), before);

    // Candidates are struck from the pencil marks; a mistake is not made
    // good by it, and a pause stops it.
    const auto applied = [&](BoardTip shown, std::function<void(GameSession&)> before) {
        // Has to happen before the first request below, when the finder hands out whatever the
        // fixture holds.
        tip = std::move(shown);
        const auto played = Started();
        played->CommitEntry(4, 1, "3456");
        for (int level = 1; level <= 3; ++level)
            played->Tip();
        // Runs after the last level is shown and right before the step, so the pause case differs
        // from the first in that one point.
        before(*played);
        played->ApplyTip();
        return played->board().Notes[4][1];
    };
    const auto nothing = [](GameSession&) {};
    // Strikes 4 and 5, which turns 3456 into 36. The same level stands in all three places because
    // ApplyTip looks at the last.
    const TipLevel strike{"", {}, {}, {{4, 1, 0, "45", 0}}, {}};
    EXPECT_EQ(applied({TipKind::Step, {strike, strike, strike}}, nothing), "36");
    EXPECT_EQ(applied({TipKind::WrongValue, {strike, strike, strike}}, nothing), "3456");
    EXPECT_EQ(applied({TipKind::Step, {strike, strike, strike}}, [](GameSession& s) { s.Pause(); }), "3456");
}

TEST_F(GameSessionTest, BackToTheLastErrorFreeBoardKeepsPenaltiesAndCanBeRedone)
{
    StartFirst();
    // Puzzle 1 as written: [2, 1] holds a 1, [4, 1] a 3, [6, 1] an 8.
    ASSERT_EQ(session.board().Solution[2][1], 1);
    ASSERT_EQ(session.board().Solution[4][1], 3);
    // On a board without mistakes the command is free, unlike the other aids, which charge even
    // when they change nothing.
    ASSERT_EQ(session.board().Solution[6][1], 8);
    // Nothing wrong yet: nothing to do, for nothing.
    EXPECT_EQ(session.BackToErrorFree(), CommandResult{});
    session.CommitEntry(2, 1, "1");
    const Board errorFree = session.board();
    // The last board without a mistake is the one before this entry. Later steps go as well, even
    // though the marks 78 in [6, 1] contain the right 8.
    session.CommitEntry(4, 1, "7");       // a wrong value
    session.CommitEntry(2, 1, "1");       // no change, no step
    session.CommitEntry(6, 1, "78");      // pencil marks that hold the cell's digit
    session.SetShowCorrect(true);         // 2 minutes
    const std::int64_t charged = Ms();
    const Board mistaken = session.board();

    // Two steps are taken back, the 78 and the 7. The repeated 1 made no step and does not count.
    const CommandResult did = session.BackToErrorFree();
    EXPECT_EQ(did.changes, BoardChanged | HistoryChanged | ClockChanged | AidsChanged);
    EXPECT_EQ(did.cost, PenaltyBackToErrorFree);
    EXPECT_EQ(session.board(), errorFree);
    EXPECT_EQ(Ms(), charged + 2 * 60'000);
    EXPECT_EQ(session.AidsUsed(), (AidList{Aid::ShowCorrect, Aid::BackToErrorFree}));
    // Redo brings the steps back, one by one; the time charged stays.
    EXPECT_TRUE(session.history().CanRedo());
    // Runs until redo reports no change.
    while (session.Redo().changes != NoChange) {
    }
    EXPECT_EQ(session.board(), mistaken);
    EXPECT_EQ(Ms(), charged + 2 * 60'000);

    // Pencil marks that lack their cell's digit are a mistake as well.
    session.Undo();
    // These two undos remove the 78 and the 7 again and lead to the error-free board.
    session.Undo();
    // The 8 is missing from these marks. The new entry also drops the steps that could have been
    // redone.
    session.CommitEntry(6, 1, "12");
    EXPECT_NE(session.BackToErrorFree().changes, NoChange);
    EXPECT_EQ(session.board(), errorFree);

    // While paused it rests.
    session.CommitEntry(4, 1, "7");
    session.Pause();
    EXPECT_EQ(session.BackToErrorFree(), CommandResult{});
    session.Resume();

    // A kept game with a mistake has no error-free board in its history:
    // nothing is taken back, for nothing.
    const GameSnapshot kept = *session.Snapshot();
    // The snapshot holds the wrong 7 in [4, 1]. The restored game starts with an empty history, so
    // this faulty board is the earliest one it knows.
    ASSERT_TRUE(session.Restore(kept));
    // A correct pencil mark that gives the history one step. Going back over it would still leave
    // the 7, so the step must stay.
    session.CommitEntry(2, 1, "12");
    const std::int64_t before = Ms();
    EXPECT_EQ(session.BackToErrorFree(), CommandResult{});
    EXPECT_EQ(session.board().Notes[2][1], "12");
    EXPECT_EQ(Ms(), before);
}

TEST_F(GameSessionTipTest, TheNextChangeToTheBoardTakesTheTipAway)
{
    using Cell = std::pair<int, int>;
    // Each case runs one command on its own session with a tip on show. The tip must go when the
    // board changes and stay otherwise, as with a repeated entry, a pause or a display option.
    const struct {
        const char* name;
        std::function<SessionChanges(GameSession&, Cell)> command;
        bool dropsTheTip;
    } cases[] = {
        {"a commit", [](GameSession& s, Cell c) { return s.CommitEntry(c.first, c.second, "3"); }, true},
        {"a commit that changes nothing", [](GameSession& s, Cell c) { return s.CommitEntry(c.first, c.second, "12"); },
         false},
        {"Hilfe geben", [](GameSession& s, Cell) { return s.EliminateCandidates().changes; }, true},
        {"undo", [](GameSession& s, Cell) { return s.Undo().changes; }, true},
        {"Lösung zeigen", [](GameSession& s, Cell) { return s.RevealSolution(); }, true},
        {"a new game", [](GameSession& s, Cell) { return s.NewGame(); }, true},
        {"a pause", [](GameSession& s, Cell) { return s.Pause(); }, false},
        {"korrekte Einträge", [](GameSession& s, Cell) { return s.SetShowCorrect(true).changes; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto played = Started();
        // Columns start at 1, so a 0 marks that no open cell has been found yet, and the loop
        // below ends at the first one. It goes row by row: n = 10 is column 2 of row 2.
        Cell cell{0, 0};
        for (int n = 0; n < 81 && cell.first == 0; ++n)
            if (played->board().IsOpen(n % 9 + 1, n / 9 + 1))
                cell = {n % 9 + 1, n / 9 + 1};
        // Gives undo a step to take back and makes the repeated entry of 12 a commit without
        // change.
        played->CommitEntry(cell.first, cell.second, "12");
        ASSERT_NE(played->Tip().changes, NoChange);
        // Serves the case that starts a new game; the others leave it unused.
        random.ints = {1};
        const SessionChanges changes = c.command(*played, cell);
        EXPECT_EQ(played->CurrentTip().has_value(), !c.dropsTheTip);
        // The flag has to agree with what happened, so that a window relying on it takes the tip
        // down exactly when it is gone.
        EXPECT_EQ((changes & TipChanged) != 0, c.dropsTheTip);
    }

    // A kept game comes back without a tip.
    StartFirst();
    // Taken before the tip is asked for. The restore below then has a tip on show that it must
    // clear.
    const GameSnapshot kept = *session.Snapshot();
    ASSERT_NE(session.Tip().changes, NoChange);
    ASSERT_TRUE(session.Restore(kept));
    EXPECT_FALSE(session.CurrentTip());
}

TEST_F(GameSessionTipTest, RestsWhilePausedAfterTheSolutionAndOnASolvedBoard)
{
    // The states in which no tip can be given. A solved board refuses even before CompletionTest
    // has closed the game.
    const struct {
        const char* name;
        std::function<void(GameSession&)> before;
    } cases[] = {
        {"paused", [](GameSession& s) { s.Pause(); }},
        {"after Lösung zeigen", [](GameSession& s) { s.RevealSolution(); }},
        {"a solved board before its completion test", [](GameSession& s) { FillSolutionExcept(s.game().board, {}); }},
        {"a solved game",
         [](GameSession& s) {
             FillSolutionExcept(s.game().board, {});
             s.CompletionTest();
         }},
        {"no finder", [](GameSession& s) { s.SetTipFinder({}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto played = Started();
        c.before(*played);
        // Read after the preparation, so any difference later comes from the request for a tip.
        const double elapsed = played->clock().Elapsed();
        EXPECT_FALSE(played->CanTip());
        EXPECT_EQ(played->Tip().changes, NoChange);
        EXPECT_FALSE(played->CurrentTip());
        EXPECT_EQ(played->clock().Elapsed(), elapsed);
        EXPECT_TRUE(played->AidsUsed().empty());
        // The session decides by itself and never reaches the finder, which spares a search whose
        // answer could not be shown.
        EXPECT_TRUE(asked.empty());
    }
}

// What the board lost between two boards, cell by cell in the order of the
// elimination sweep: the characters of each changed cell's notes whose
// digit the notes no longer hold, and the value the cell holds now.
std::vector<StruckCandidates> Lost(const Board& before, const Board& after)
{
    // Works from the two boards alone, so it can serve as an independent check of what a command
    // claims to have struck. The columns form the outer loop, and since the lists are compared
    // element by element, that order matters.
    std::vector<StruckCandidates> lost;
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            if (before.Notes[c][r] == after.Notes[c][r])
                continue;
            std::string gone;
            // Keeps the order of the old notes: 123 that became 1 gives 23.
            for (const char ch : before.Notes[c][r])
                if (after.Notes[c][r].find(ch) == std::string::npos)
                    gone += ch;
            lost.push_back({{c, r}, gone, after.Entry[c][r]});
        }
    return lost;
}

// Each aid and display option says what it did, and the board and the
// clock agree: the cell filled, the candidates struck, the time charged.
TEST_F(GameSessionTipTest, CommandsSayWhatTheyDidAndWhatItCost)
{
    using Command = std::function<CommandResult(GameSession&)>;
    using Struck = std::optional<std::vector<StruckCandidates>>;
    const Command fill = [](GameSession& s) { return s.FillOneCell(); };
    const Command eliminate = [](GameSession& s) { return s.EliminateCandidates(); };
    const Command tipCommand = [](GameSession& s) { return s.Tip(); };
    const Command tick = [](GameSession& s) { return s.SetShowCorrect(true); };
    const auto nothing = [](GameSession&) {};
    const auto pause = [](GameSession& s) { s.Pause(); };
    // Puzzle 1 as written: cell [2, 1] (solution 1) sees 2..9 in its row
    // and column once every other cell holds its value.
    const auto allButOne = [](GameSession& s) { FillSolutionExcept(s.game().board, {{2, 1}}); };
    const Struck none = std::vector<StruckCandidates>{};
    // An optional without a value means that something must be struck but the list is not fixed.
    // The empty list above means that nothing may be.
    const Struck some;  // not empty; what exactly, the board says
    // Each row prepares a fresh session, runs one command and states what it should report.
    // Filling a cell when just one is wrong reports no filled cell but is charged in full. The
    // paused cases report nothing and cost nothing.
    const struct {
        const char* name;
        std::function<void(GameSession&)> before;
        Command command;
        std::optional<FilledCell> filled;
        Struck struck;
        double cost;
    } cases[] = {
        {"Feld ausfüllen, every cell wrong", [this](GameSession&) { random.ints = {1, 0}; }, fill,
         FilledCell{{2, 1}, 1}, none, PenaltyFillOneCell},
        {"Feld ausfüllen, one cell wrong", allButOne, fill, std::nullopt, none, PenaltyFillOneCell},
        {"Feld ausfüllen, paused", pause, fill, std::nullopt, none, 0},
        {"Hilfe geben, fresh board", nothing, eliminate, std::nullopt, some, PenaltyEliminate},
        {"Hilfe geben, mid-game", [](GameSession& s) { test::FillEveryThirdCell(s.game().board); }, eliminate,
         std::nullopt, some, PenaltyEliminate},
        {"Hilfe geben, leaving a value", allButOne, eliminate, std::nullopt,
         std::vector<StruckCandidates>{{{2, 1}, "23456789", 1}}, PenaltyEliminate},
        {"Hilfe geben, nothing to strike", [](GameSession& s) { FillSolutionExcept(s.game().board, {}); },
         eliminate, std::nullopt, none, PenaltyEliminate},
        {"Hilfe geben, paused", pause, eliminate, std::nullopt, none, 0},
        {"Tipp", nothing, tipCommand, std::nullopt, none, PenaltyTip},
        {"Tipp, its next level", [](GameSession& s) { s.Tip(); }, tipCommand, std::nullopt, none, PenaltyTip},
        {"Tipp, all its levels on show",
         [](GameSession& s) {
             for (int level = 1; level <= 3; ++level)
                 s.Tip();
         },
         tipCommand, std::nullopt, none, 0},
        {"Tipp, paused", pause, tipCommand, std::nullopt, none, 0},
        {"korrekte Einträge ticked", nothing, tick, std::nullopt, none, PenaltyShowCorrect},
        {"korrekte Einträge ticked again", tick, tick, std::nullopt, none, 0},
        {"korrekte Einträge unticked", tick, [](GameSession& s) { return s.SetShowCorrect(false); }, std::nullopt,
         none, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto played = Started();
        c.before(*played);
        const Board before = played->board();
        // A penalty moves the start time back, so comparing start times measures the charge
        // without any time played.
        const double startTime = played->clock().StartTime();
        const CommandResult did = c.command(*played);

        EXPECT_EQ(did.filled, c.filled);
        // A copy on which the filled cell is set back to its old notes. What still differs from
        // the board before must then be struck candidates.
        Board rest = played->board();
        if (did.filled) {
            const auto [col, row] = did.filled->cell;
            const int digit = did.filled->digit;
            // The cell must have lacked this digit before, so an aid that fills in a value already
            // there would fail.
            EXPECT_NE(before.Entry[col][row], digit);
            EXPECT_EQ(rest.Entry[col][row], digit);
            rest.StoreNotes(col, row, before.Notes[col][row]);
        }
        // Beyond the cell filled, the board lost just what was struck.
        EXPECT_EQ(did.struck, Lost(before, rest));
        // The list covers the notes alone. Comparing whole boards also catches a change anywhere
        // else.
        if (did.struck.empty()) {
            EXPECT_EQ(rest, before);
        }
        if (c.struck) {
            EXPECT_EQ(did.struck, *c.struck);
        } else {
            EXPECT_FALSE(did.struck.empty());
        }
        EXPECT_EQ((did.changes & BoardChanged) != 0, played->board() != before);

        // The cost is what the clock was charged.
        EXPECT_EQ(did.cost, c.cost);
        // The tolerance is in days and comes to less than a tenth of a millisecond.
        EXPECT_NEAR(startTime - played->clock().StartTime(), c.cost, 1e-9);
        EXPECT_EQ((did.changes & ClockChanged) != 0, c.cost > 0);
    }
}

TEST_F(GameSessionTest, DifficultyLimitsTheDrawAndRefusesAnEmptyGrade)
{
    EXPECT_TRUE(session.CanChoose(AllGrades));
    // None of the three puzzles has this grade. Accepting it would leave NewGame nothing to draw
    // from, so the old choice stays.
    EXPECT_FALSE(session.CanChoose(GradeModerate));
    EXPECT_EQ(session.SetDifficulty(GradeModerate), NoChange);
    EXPECT_EQ(session.Difficulty(), AllGrades);

    EXPECT_EQ(session.SetDifficulty(GradeTough), DifficultyChanged);
    EXPECT_EQ(session.SetDifficulty(GradeTough), NoChange);
    // Puzzle 2 is the only one of its grade, so it must come up again and again, whatever number
    // is drawn.
    for (int i = 0; i < 3; ++i) {
        session.NewGame();
        EXPECT_EQ(session.game().LastPuzzle, 2);
        EXPECT_EQ(session.GradeOf(session.game().LastPuzzle), GradeTough);
    }
    EXPECT_EQ(session.SetDifficulty(GradeGentle), DifficultyChanged);
    // The index counts within the allowed puzzles and not within the whole list, where 1 would
    // have meant puzzle 2.
    random.ints = {1};  // the second of the allowed 1 and 3
    session.NewGame();
    EXPECT_EQ(session.game().LastPuzzle, 3);
}

// With "Alle" a session draws exactly as the classic game does: the same
// puzzles in the same disguises from the same draws, also after a grade was
// chosen and given up again.
TEST(GameSessionDraw, AlleDrawsAsTheClassicGame)
{
    const PuzzleList list = ThreePuzzles();
    // Both generators are set up alike but kept apart, so each side draws its own copy of the same
    // sequence.
    GTestRandom classicRandom, sessionRandom;
    classicRandom.generateInts(5).generateReals(6);
    sessionRandom.generateInts(5).generateReals(6);
    FakeTime time;
    Game classic(list, classicRandom);
    GameSession session(list, sessionRandom, time);
    session.SetPuzzleGrades({0, GradeGentle, GradeTough, GradeGentle});
    session.SetDifficulty(GradeTough);
    session.SetDifficulty(AllGrades);
    // The draws carry on from game to game, so one number too many or too few on either side would
    // shift those that follow. Forty rounds make such a shift very likely to show.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(classic.StartNewGame());
        ASSERT_NE(session.NewGame(), NoChange);
        EXPECT_EQ(session.game().LastPuzzle, classic.LastPuzzle);
        EXPECT_EQ(session.game().LastVariants, classic.LastVariants);
        EXPECT_EQ(session.board(), classic.board);
    }
    // Equal boards could still hide an extra number drawn at the end, so the counts are compared
    // too.
    EXPECT_EQ(sessionRandom.intDraws, classicRandom.intDraws);
}

}  // namespace
}  // namespace trepix
