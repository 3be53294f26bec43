// One game session: the game on the board with its clock, its undo history,
// the pause, the difficulty new games are drawn from, the aids used and the
// two display options. The window forwards the player's commands here and
// shows what each one says it changed; the session never calls back.
#pragma once

#include "aids.h"
#include "game.h"
#include "gameclock.h"
#include "history.h"
#include "puzzlecode.h"
#include "puzzlesource.h"
#include "tip.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trepix {

// What a command changed, as bits. NoChange when it was refused or had
// nothing to do.
enum SessionChange : unsigned {
    NoChange = 0,
    BoardChanged = 1u << 0,       // values or notes of cells
    PuzzleChanged = 1u << 1,      // another puzzle is on the board
    ClockChanged = 1u << 2,       // started, stopped, paused, resumed or charged
    HistoryChanged = 1u << 3,     // what can be undone or redone
    PauseChanged = 1u << 4,
    DisplayChanged = 1u << 5,     // "korrekte Einträge" or "mögliche Werte"
    DifficultyChanged = 1u << 6,
    AidsChanged = 1u << 7,        // the aids the game used
    SourceChanged = 1u << 8,      // where new games come from
    TipChanged = 1u << 9,         // a tip shown, or gone with a change to the board
};

using SessionChanges = unsigned;

// What an aid, a display option, undo or redo did: the bits of what
// changed, the cell filled, the candidates struck, the cells set back or
// again and the time it cost, in days of the game clock. A refused command
// did nothing and cost nothing.
struct CommandResult {
    SessionChanges changes = NoChange;
    std::optional<FilledCell> filled;      // "Feld ausfüllen"
    std::vector<StruckCandidates> struck;  // "Hilfe geben"
    std::vector<Cell> cells;               // undo and redo: the cells they changed
    double cost = 0.0;

    friend bool operator==(const CommandResult&, const CommandResult&) = default;
};

// A game the player solved while its clock ran.
struct SolveRecord {
    PuzzleRef ref;  // the puzzle, as laid out
    int puzzle = 0;  // its number in the collection; 0 for a made or entered puzzle
    int grade = 0;  // 0 when the puzzle's grade is unknown
    std::int64_t milliseconds = 0;  // what the clock showed, penalties included
    AidList aids;

    friend bool operator==(const SolveRecord&, const SolveRecord&) = default;
};

// The game in progress as plain data, enough to set it up again later.
struct GameSnapshot {
    PuzzleRef ref;  // the puzzle and its disguises
    std::array<std::string, BoardCells> notes{};  // row by row, each cell's notes as stored on the board
    std::int64_t elapsedMilliseconds = 0;
    bool showCorrect = false;
    bool showCandidates = true;
    AidList aids;

    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

class GameSession {
public:
    // The session plays puzzles from list, draws from random and reads its
    // clock from time; all three must outlive it.
    GameSession(const PuzzleList& list, RandomSource& random, TimeSource& time);

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    const Board& board() const { return game_.board; }
    const GameClock& clock() const { return clock_; }
    const History& history() const { return history_; }

    // The collection's grades, indexed by puzzle number (0 where unknown).
    void SetPuzzleGrades(std::vector<int> gradeOfPuzzle);
    // The grade of a puzzle: 0 when unknown or outside the collection.
    int GradeOf(int puzzle) const;
    // Whether some puzzle has this grade; AllGrades always has puzzles.
    bool CanChoose(int difficulty) const;
    // The difficulty new games are drawn from: AllGrades or a grade. A grade
    // without puzzles is refused, keeping the choice as it was.
    int Difficulty() const { return difficulty_; }
    SessionChanges SetDifficulty(int difficulty);

    // The display options. Ticking "korrekte Einträge" costs time and counts
    // as an aid; unticking it and "mögliche Werte" are free.
    bool ShowCorrect() const { return showCorrect_; }
    bool ShowCandidates() const { return showCandidates_; }
    CommandResult SetShowCorrect(bool on);
    SessionChanges SetShowCandidates(bool on);

    // Draws the next puzzle of the collection and starts its clock; a pause
    // ends. NoChange when no game could be set up (the old one stays).
    SessionChanges NewGame();

    PuzzleSource Source() const { return source_; }
    SessionChanges SetSource(PuzzleSource source);
    // The puzzle on the board; nothing before the first game.
    const std::optional<PuzzleRef>& Current() const { return current_; }
    // Its grade: 0 when unknown.
    int CurrentGrade() const;
    // The made puzzle the next new game brings, drawn ahead so that it can
    // be made before it is needed: of the chosen grade, or with "Alle" of a
    // grade drawn at random, with a seed drawn at random.
    PuzzleRef NextMade();
    // Starts a given puzzle as NewGame starts a drawn one: one of the
    // collection as its reference names it, or a made or entered one as
    // puzzle gives it, with its solution. NoChange, the old game staying,
    // when it cannot be set up.
    SessionChanges StartPuzzle(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle = std::nullopt);
    // Stores text, as Latin-1 notes, into an open cell.
    SessionChanges CommitEntry(int col, int row, std::string_view text);
    // The aids, each with its cost, also when it found nothing to do; a
    // pause refuses them. "Lösung zeigen" stops the clock first.
    CommandResult FillOneCell();
    CommandResult EliminateCandidates();
    SessionChanges RevealSolution();
    // "Tipp": the next step of reasoning on the board, from the finder given
    // (the solver library's TipFor; core does not reason itself), shown in
    // levels. The first call shows level 1; while the tip is on show each
    // further call shows the next level; after the last one it shows nothing
    // new and costs nothing (NoChange: the window says the level again).
    // Each level shown costs its time, a tip that finds no step nothing.
    // Nothing changes on the board; the tip stays on show until the next
    // change to the board. Refused while paused, once the clock has stopped
    // ("Lösung zeigen", a solved game), on a solved board and without a
    // finder.
    using TipFinder = std::function<BoardTip(const Board&)>;
    void SetTipFinder(TipFinder finder) { tipFinder_ = std::move(finder); }
    bool CanTip() const;
    CommandResult Tip();
    const std::optional<BoardTip>& CurrentTip() const { return tip_; }
    // The level on show, from 1; 0 without a tip.
    int TipLevelShown() const { return tip_ ? tipLevel_ : 0; }
    // What the level on show marks and says; nothing without a tip.
    const TipLevel* ShownTipLevel() const;
    // "Tipp anwenden": with the last level of a step on show, makes the
    // step on the board as one step to undo, for nothing more.
    bool CanApplyTip() const;
    SessionChanges ApplyTip();
    // "Zurück zum letzten fehlerfreien Stand": undoes the steps since the
    // last board of the history without a mistake (IsErrorFree); redo
    // brings them back one by one. Costs its time and counts as an aid when
    // it takes something back; refused, for nothing, on a board without a
    // mistake, when no board of the history is free of them and while
    // paused.
    CommandResult BackToErrorFree();
    CommandResult Undo();
    CommandResult Redo();
    // Pause stops the clock of a running game; while paused the board takes
    // no commands and no aid.
    bool Paused() const { return paused_; }
    SessionChanges Pause();
    SessionChanges Resume();

    // The clock as the window shows it.
    bool ClockRunning() const { return clock_.Running(); }
    std::string ClockText() const { return clock_.Text(); }
    void StopClock() { clock_.Stop(); }
    void ApplyPenalty(double days) { clock_.ApplyPenalty(days); }

    const AidList& AidsUsed() const { return aids_; }

    // The completion test: when every open cell is right, the clock stops
    // and nothing is left to undo. A game solved while its clock ran is
    // reported, once; a revealed or already finished one is not.
    std::optional<SolveRecord> CompletionTest();

    // A game goes on while its clock runs or it is paused; solved and
    // revealed games do not.
    bool InProgress() const { return clock_.Running() || paused_; }
    // The game in progress; nothing when there is none.
    std::optional<GameSnapshot> Snapshot() const;
    // Sets up a kept game again, its clock running on from the kept time; a
    // made or entered puzzle needs the puzzle with its solution, as for
    // StartPuzzle. Refused, changing nothing, for a puzzle that cannot be
    // set up and for a board that would already be solved.
    bool Restore(const GameSnapshot& snapshot, const std::optional<Puzzle>& puzzle = std::nullopt);

private:
    void NoteAid(Aid aid);
    // Notes the aid as used and charges its time, as did tells.
    void Charge(Aid aid, CommandResult& did);
    // A change to the board takes the tip away.
    SessionChanges DropTipIfMoved(SessionChanges changes);
    // Changes the board by change, as one step to undo.
    template <typename Change>
    SessionChanges Step(Change change);
    // Lays out the puzzle ref names, nothing else.
    bool SetUp(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle);
    SessionChanges Started(const PuzzleRef& ref);

    Game game_;
    RandomSource& random_;
    GameClock clock_;
    History history_;
    std::vector<int> grades_;
    int difficulty_ = 0;
    bool paused_ = false;
    bool showCorrect_ = false;
    bool showCandidates_ = true;
    AidList aids_;
    PuzzleSource source_ = PuzzleSource::Collection;
    std::optional<PuzzleRef> current_;
    std::optional<PuzzleRef> nextMade_;
    TipFinder tipFinder_;
    std::optional<BoardTip> tip_;
    int tipLevel_ = 0;
};

}  // namespace trepix
