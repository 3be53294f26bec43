/*
 * Runs one game at a time: it starts or restores a puzzle, passes the player's moves and aids to
 * the board, and returns change flags that say what is different. Entries, board aids and applied
 * tips go through Step, which records them in the history and drops a shown tip. An aid is then
 * charged, which moves the clock's start back and notes the aid for the solve record. Revealing
 * the solution stops the clock, and CompletionTest reports a solve only if the clock was still
 * running.
 */
#include "gamesession.h"

#include "grades.h"

#include <algorithm>
#include <utility>

namespace trepix {

GameSession::GameSession(const PuzzleList& list, RandomSource& random, TimeSource& time)
    : game_(list, random), random_(random), clock_(time)
{
}

void GameSession::SetPuzzleGrades(std::vector<int> gradeOfPuzzle)
{
    grades_ = std::move(gradeOfPuzzle);
}

int GameSession::GradeOf(int puzzle) const
{
    // The entry at index n is the grade of puzzle n; 0 and numbers beyond the list have no grade.
    if (puzzle < 1 || static_cast<std::size_t>(puzzle) >= grades_.size())
        return 0;
    const int grade = grades_[static_cast<std::size_t>(puzzle)];
    return IsGrade(grade) ? grade : 0;
}

bool GameSession::CanChoose(int difficulty) const
{
    return difficulty == AllGrades ||
           (IsGrade(difficulty) && std::find(grades_.begin(), grades_.end(), difficulty) != grades_.end());
}

SessionChanges GameSession::SetDifficulty(int difficulty)
{
    if (!CanChoose(difficulty))
        return NoChange;  // no puzzle of that grade: the choice stays as it was
    std::vector<int> numbers;
    // For AllGrades the loop does not run, and the empty list it leaves means no limit to Game.
    for (std::size_t n = 1; difficulty != AllGrades && n < grades_.size(); ++n)
        if (grades_[n] == difficulty)
            numbers.push_back(static_cast<int>(n));
    game_.SetAllowedPuzzles(std::move(numbers));
    return std::exchange(difficulty_, difficulty) == difficulty ? NoChange : DifficultyChanged;
}

void GameSession::NoteAid(Aid aid)
{
    if (std::find(aids_.begin(), aids_.end(), aid) == aids_.end())
        aids_.push_back(aid);
}

void GameSession::Charge(Aid aid, CommandResult& did)
{
    NoteAid(aid);
    did.cost = AidPenalty(aid);
    clock_.ApplyPenalty(did.cost);
    // Added to the flags already there, so callers assign did.changes before they charge.
    did.changes |= ClockChanged | AidsChanged;
}

SessionChanges GameSession::DropTipIfMoved(SessionChanges changes)
{
    // A tip was worked out for the board it was asked on, so it does not outlive a change of that
    // board.
    if ((changes & BoardChanged) && tip_) {
        tip_.reset();
        tipLevel_ = 0;
        changes |= TipChanged;
    }
    return changes;
}

CommandResult GameSession::SetShowCorrect(bool on)
{
    CommandResult did;
    if (on == showCorrect_)
        return did;
    showCorrect_ = on;
    did.changes = DisplayChanged;
    // Ticked: it costs every time, whether or not it was ticked before.
    if (on)
        Charge(Aid::ShowCorrect, did);
    return did;
}

SessionChanges GameSession::SetShowCandidates(bool on)
{
    return std::exchange(showCandidates_, on) == on ? NoChange : DisplayChanged;
}

SessionChanges GameSession::NewGame()
{
    if (!game_.StartNewGame())
        return NoChange;
    return Started(PuzzleRef::Collection(game_.LastPuzzle, game_.LastVariants));
}

SessionChanges GameSession::Started(const PuzzleRef& ref)
{
    current_ = ref;
    // Once started, the prepared puzzle is used up, and NextMade draws another one.
    if (nextMade_ == ref)
        nextMade_.reset();
    // A new game is never paused, whatever the last one was.
    paused_ = false;
    history_.Clear();
    aids_.clear();
    clock_.Start();
    return DropTipIfMoved(BoardChanged | PuzzleChanged | ClockChanged | HistoryChanged | PauseChanged | AidsChanged);
}

SessionChanges GameSession::SetSource(PuzzleSource source)
{
    return std::exchange(source_, source) == source ? NoChange : SourceChanged;
}

int GameSession::CurrentGrade() const
{
    if (!current_)
        return 0;
    return current_->IsCollection() ? GradeOf(current_->number) : current_->grade;
}

PuzzleRef GameSession::NextMade()
{
    // The same puzzle comes back on each call until it is started or no longer fits the chosen
    // grade.
    if (!nextMade_ || (difficulty_ != AllGrades && nextMade_->grade != difficulty_)) {
        const int grade = difficulty_ != AllGrades ? difficulty_ : random_.UniformInt(GradeCount) + 1;
        // Two draws of 16 bits are joined into one 32-bit number: high 1 and low 5 give 65541.
        const auto high = static_cast<std::uint32_t>(random_.UniformInt(1 << 16));
        const auto low = static_cast<std::uint32_t>(random_.UniformInt(1 << 16));
        nextMade_ = PuzzleRef::Made(NewestMadeVersion, grade, high << 16 | low);
    }
    return *nextMade_;
}

bool GameSession::SetUp(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle)
{
    // A collection puzzle is found by its number, and a puzzle passed along with it is ignored;
    // any other reference needs one.
    if (ref.IsCollection())
        return game_.SetUpPuzzle(ref.number, ref.variants);
    return puzzle && game_.SetUpPuzzle(*puzzle);
}

SessionChanges GameSession::StartPuzzle(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle)
{
    // Checked first: a failed set-up must leave the old game as it was.
    const Board board = game_.board;
    const int lastPuzzle = game_.LastPuzzle;
    const int lastVariants = game_.LastVariants;
    if (!SetUp(ref, puzzle)) {
        game_.board = board;
        game_.LastPuzzle = lastPuzzle;
        game_.LastVariants = lastVariants;
        return NoChange;
    }
    return Started(ref);
}

template <typename Change>
SessionChanges GameSession::Step(Change change)
{
    // The change may also fill in a result for the caller, but the board alone decides whether
    // there was a step. An unchanged board leaves history and tip as they were.
    const Board before = game_.board;
    change();
    if (before == game_.board)
        return NoChange;
    history_.Record(before, game_.board);
    return DropTipIfMoved(BoardChanged | HistoryChanged);
}

SessionChanges GameSession::CommitEntry(int col, int row, std::string_view text)
{
    if (paused_)
        return NoChange;
    return Step([&] { game_.board.CommitEntry(col, row, text); });
}

CommandResult GameSession::FillOneCell()
{
    CommandResult did;
    if (paused_)
        return did;
    did.changes = Step([&] { did.filled = game_.FillOneCell(); });
    Charge(Aid::FillOneCell, did);  // also when no cell was filled
    return did;
}

CommandResult GameSession::EliminateCandidates()
{
    CommandResult did;
    if (paused_)
        return did;
    did.changes = Step([&] { did.struck = game_.EliminateCandidates(); });
    Charge(Aid::Eliminate, did);
    return did;
}

SessionChanges GameSession::RevealSolution()
{
    if (paused_)
        return NoChange;
    // Stopped first: the revealed board is no solve.
    clock_.Stop();
    game_.RevealSolution();
    history_.Clear();  // nothing is left to take back
    return DropTipIfMoved(BoardChanged | ClockChanged | HistoryChanged);
}

bool GameSession::CanTip() const
{
    return tipFinder_ && !paused_ && clock_.Running() && !game_.board.IsSolved();
}

CommandResult GameSession::Tip()
{
    CommandResult did;
    if (!CanTip())
        return did;
    // With no tip held, a call finds one and shows level 1; each further call shows one level more
    // and charges again. A costing tip of three levels is charged three times, and a fourth call
    // does nothing.
    if (!tip_) {
        BoardTip found = tipFinder_(game_.board);
        if (found.levels.empty())
            return did;
        tip_ = std::move(found);
        tipLevel_ = 1;
    } else if (tipLevel_ < tip_->LevelCount()) {
        ++tipLevel_;
    } else {
        return did;  // all of it is on show already
    }
    did.changes = TipChanged;
    if (tip_->Costs())
        Charge(Aid::Tip, did);
    return did;
}

const TipLevel* GameSession::ShownTipLevel() const
{
    // tipLevel_ counts from 1 while a tip is held, so level 1 is element 0.
    return tip_ ? &tip_->levels[static_cast<std::size_t>(tipLevel_ - 1)] : nullptr;
}

bool GameSession::CanApplyTip() const
{
    return tip_ && tip_->kind == TipKind::Step && tipLevel_ == tip_->LevelCount() && !paused_ &&
           clock_.Running();
}

SessionChanges GameSession::ApplyTip()
{
    if (!CanApplyTip())
        return NoChange;
    // A copy of the step, as Step resets tip_ once the board has changed.
    const TipLevel step = tip_->levels.back();
    return Step([&] { ApplyTipStep(game_.board, step); });
}

CommandResult GameSession::BackToErrorFree()
{
    CommandResult did;
    if (paused_ || IsErrorFree(game_.board))
        return did;
    // Looked for on copies first: with no such board in the history nothing
    // is taken back.
    Board board = game_.board;
    History history = history_;
    int steps = 0;
    do {
        if (!history.Undo(board))
            return did;
        ++steps;
    } while (!IsErrorFree(board));
    // Repeats on the real board the steps counted above: when the last board without errors lies
    // two steps back, Undo runs twice. The charge comes only on this path, so a search that finds
    // nothing costs nothing.
    for (int i = 0; i < steps; ++i)
        history_.Undo(game_.board);
    did.changes = DropTipIfMoved(BoardChanged | HistoryChanged);
    Charge(Aid::BackToErrorFree, did);
    return did;
}

// Taking back an aid's change returns neither its cost nor its note in aids_.
CommandResult GameSession::Undo()
{
    CommandResult did;
    if (!paused_ && history_.Undo(game_.board, &did.cells))
        did.changes = DropTipIfMoved(BoardChanged | HistoryChanged);
    return did;
}

CommandResult GameSession::Redo()
{
    CommandResult did;
    if (!paused_ && history_.Redo(game_.board, &did.cells))
        did.changes = DropTipIfMoved(BoardChanged | HistoryChanged);
    return did;
}

SessionChanges GameSession::Pause()
{
    // Once the clock has stopped after a solve or a reveal, there is nothing to pause.
    if (paused_ || !clock_.Running())
        return NoChange;
    paused_ = true;
    clock_.Pause();
    return PauseChanged | ClockChanged;
}

SessionChanges GameSession::Resume()
{
    if (!paused_)
        return NoChange;
    paused_ = false;
    clock_.Resume();
    return PauseChanged | ClockChanged;
}

std::optional<SolveRecord> GameSession::CompletionTest()
{
    if (!game_.board.IsSolved())
        return std::nullopt;
    // Read before the clock is stopped below. A revealed board arrives here with its clock stopped
    // and gives no record. A running clock also means that current_ is set, since Started and
    // Restore do both.
    const bool wasRunning = clock_.Running();
    const double elapsed = clock_.Elapsed();
    // The clock stops at once, so the same game is never reported twice.
    clock_.Stop();
    history_.Clear();
    if (!wasRunning)
        return std::nullopt;
    return SolveRecord{*current_, current_->IsCollection() ? current_->number : 0, CurrentGrade(),
                       DaysToMilliseconds(elapsed), aids_};
}

std::optional<GameSnapshot> GameSession::Snapshot() const
{
    if (!InProgress() || !current_)
        return std::nullopt;
    GameSnapshot snapshot;
    snapshot.ref = *current_;
    // The notes stand for the player's whole progress; entries and history are not kept, and
    // Restore feeds the notes through StoreNotes again.
    for (const Cell cell : AllCells)
        snapshot.notes[static_cast<std::size_t>(cell.Index())] = game_.board.Notes[cell.col][cell.row];
    snapshot.elapsedMilliseconds = DaysToMilliseconds(clock_.Elapsed());
    snapshot.showCorrect = showCorrect_;
    snapshot.showCandidates = showCandidates_;
    snapshot.aids = aids_;
    return snapshot;
}

bool GameSession::Restore(const GameSnapshot& snapshot, const std::optional<Puzzle>& puzzle)
{
    if (snapshot.elapsedMilliseconds < 0 || snapshot.elapsedMilliseconds > MaxGameMilliseconds)
        return false;
    // Kept to put back if the kept game turns out to be no game.
    const Board board = game_.board;
    const int lastPuzzle = game_.LastPuzzle;
    const int lastVariants = game_.LastVariants;
    if (!SetUp(snapshot.ref, puzzle))
        return false;
    for (const auto [col, row] : AllCells) {
        const std::string& text = snapshot.notes[static_cast<std::size_t>(Cell{col, row}.Index())];
        // Fixed cells keep their mark, and no open cell is locked by one.
        if (game_.board.IsOpen(col, row) && text != FixedNotes)
            game_.board.StoreNotes(col, row, text);
    }
    // A finished board is no game to go on with.
    if (game_.board.IsSolved()) {
        // Only the board and its two numbers have been touched so far; history, tip, clock and
        // settings still belong to the old game and change further down.
        game_.board = board;
        game_.LastPuzzle = lastPuzzle;
        game_.LastVariants = lastVariants;
        return false;
    }
    showCorrect_ = snapshot.showCorrect;
    showCandidates_ = snapshot.showCandidates;
    aids_.clear();
    // Goes through NoteAid so that repeats in a snapshot are dropped.
    for (const Aid aid : snapshot.aids)
        NoteAid(aid);
    history_.Clear();
    tip_.reset();
    tipLevel_ = 0;
    paused_ = false;
    current_ = snapshot.ref;
    // The restored game runs at once: a kept time of 90000 ms puts the start 90 seconds back, and
    // the clock goes on from 00:01:30.
    clock_.StartFrom(MillisecondsToDays(snapshot.elapsedMilliseconds));
    return true;
}

}  // namespace trepix
