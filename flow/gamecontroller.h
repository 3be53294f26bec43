// The game's flow, without widgets: the game session, the saved data with
// its read ahead, the puzzle maker, resuming a kept game and starting the
// puzzles the player asks for. The window forwards every command here and
// shows what each one says it changed; what happens later (a made puzzle
// arriving, the saved data read, a line for the player) it hears through
// the signals below. The controller knows no widget.
#pragma once

#include "gamerecords.h"
#include "gamesession.h"
#include "puzzle.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace trepix {

class PuzzleMaker;
class VerdictJudge;
class ReadAheadKeeper;
class School;
struct SolvedGame;
struct StoreData;

// Runs a job off the caller's thread: the reading of the saved data. A test
// may hold the job back, or run it when it likes, on whichever thread.
using ReadRunner = std::function<void(std::function<void()> job)>;

// What became of the first game.
struct FirstGame {
    bool resumed = false;  // the kept game is on the board again
    // A new game's changes; NoChange while a made one is still being made
    // (started() brings it).
    SessionChanges changes = NoChange;
};

class GameController final : public QObject {
    Q_OBJECT

public:
    // The controller plays puzzles from list, draws from random and reads
    // its clock from time; all three must outlive it.
    GameController(const PuzzleList& list, RandomSource& random, TimeSource& time, QObject* parent = nullptr);
    ~GameController() override;

    const GameSession& session() const { return session_; }
    Game& game() { return session_.game(); }
    const Game& game() const { return session_.game(); }
    RandomSource& random() { return random_; }

    // Choices. The collection's grades, indexed by puzzle number (0
    // unknown); the difficulty and the source take effect with the next
    // game and are kept while saving is on.
    void SetPuzzleGrades(std::vector<int> gradeOfPuzzle);
    void SetDifficulty(int grade);
    void SetSource(PuzzleSource source);

    // The local date and time: what dates a game's end and names the day's
    // puzzle. The system clock unless another is given; a test gives its own.
    void SetNow(std::function<QDateTime()> now);
    QDate Today() const { return now_().date(); }

    // The first game, once the window is on screen: the kept game when
    // there is one, else a new one. The rest of the saved data is read
    // after it, and what saving has to tell is told from then on.
    FirstGame StartFirstGame();
    // A new game of the chosen difficulty and source: a drawn one at once,
    // a made one as soon as it is made (started()).
    SessionChanges NewGame();
    // A puzzle the player named: of the collection, entered (with its
    // solution, as the verdict gives it) or made (started() brings it, or
    // told() says that none can be made of it).
    SessionChanges Play(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle = std::nullopt);
    // "Rätsel des Tages": today's puzzle (by the local date) in the chosen
    // difficulty, with "Alle" in the weekday's grade. Made off the window's
    // thread like any made puzzle: started() brings it.
    SessionChanges PlayDayPuzzle();
    // The puzzle PlayDayPuzzle plays now.
    PuzzleRef TodaysPuzzle() const;
    // The day whose puzzle is on the board, however it was started (the
    // menu, its code, a kept game); invalid for any other puzzle.
    QDate CurrentDay() const { return day_; }

    // The player's moves and aids, as the session does them. A cell's notes
    // are Latin-1 on the board: a character beyond it becomes '?'.
    SessionChanges CommitEntry(int col, int row, const QString& text);
    QString NotesText(const Cell& cell) const;
    CommandResult FillOneCell();
    CommandResult EliminateCandidates();
    SessionChanges RevealSolution();
    CommandResult SetShowCorrect(bool on);
    SessionChanges SetShowCandidates(bool on);
    CommandResult Tip();
    SessionChanges ApplyTip();
    CommandResult BackToErrorFree();
    CommandResult Undo();
    CommandResult Redo();
    SessionChanges Pause();
    SessionChanges Resume();
    void StopClock();
    void ApplyPenalty(double days);
    // The completion test; a game solved is recorded among every game
    // solved before, at once, and reported once.
    std::optional<SolveRecord> CompletionTest();

    // The window closes. A game it does not keep (saving off) ends here,
    // left: recorded for this run.
    void Closing();
    // Every game that ended: while saving is on the saved records (solved
    // first, then the others), else those of this run.
    std::vector<SolvedGame> Records();
    // The day's puzzles' streaks, to today.
    Streaks DayStreaks();
    // The line to share about the day's puzzle just solved (solve), „Trepix
    // · Rätsel des Tages 17.12.2026 · schwer · 0:12:34 · ohne Hilfen · Code
    // 3GKM“; empty when the puzzle on the board is no day's puzzle.
    QString DayResultLine(const SolveRecord& solve) const;
    // The puzzle school ("Rätselschule…"), beside the game: made on first
    // use from the lines SetSchoolLines names (they outlive the controller),
    // drawing from the controller's randomness. Its progress goes to the
    // school's own file beside the saved data while saving is on, and stays
    // in memory while it is off.
    void SetSchoolLines(std::span<const std::string_view> lines) { schoolLines_ = lines; }
    School& school();
    // A whole puzzle of a lesson, whose hardest step is the lesson's form,
    // played as a new game: started() brings a made one.
    SessionChanges PlayWholePuzzle(int lesson);

    // Judges what the player enters in the editor, off the window's thread;
    // made when first asked for.
    VerdictJudge& EditorJudge();

    // The puzzle on the board as a code and as text (its black cells,
    // clues and givens, nothing the player wrote); empty before the first
    // game.
    QString CurrentCode() const;
    QString CurrentPuzzleText() const;

    // Saving: see SaveKeeper. SetStoreFile names the file and, when it
    // exists, loads it; with readRunner only a kept game in a file of its
    // own at once, the rest by a job that readRunner runs, begun once the
    // first game is on the board (at once without a kept game).
    void SetStoreFile(const QString& path, std::function<QDateTime()> now = {}, ReadRunner readRunner = {});
    // The file under the user's data folder.
    static QString DefaultStoreFile();
    // Runs a read on Qt's global thread pool.
    static void ReadInThreadPool(std::function<void()> job);
    bool Saving() const;
    // What is saved now, all of it read first: empty while saving is off.
    const StoreData& SavedData();
    // The games solved before, all of them read first.
    const std::vector<SolvedGame>& SolvedGames();
    // Turns saving on or off; off asks first how (askHowOff): the file
    // deleted, put aside for later, or saving left on.
    enum class OffChoice { Delete, PutAside, Cancel };
    void SetSaving(bool on, const std::function<OffChoice()>& askHowOff);
    // Keeps what changed; with the time to the moment when the window
    // closes.
    void Keep();
    void KeepWithTime();

signals:
    // A puzzle asked for earlier (a made one) is on the board now.
    void started(trepix::SessionChanges changes);
    // The saved difficulty and source are taken over.
    void choicesRead();
    // A line for the player: saved data damaged or not written, a code
    // that gives no puzzle. Held back until the first game is on the board.
    void told(const QString& line);
    // Saving was turned on or off, here or, noticed here, elsewhere.
    void savingChanged();

private:
    void Tell(const QStringList& lines);
    void TakenOver(const QStringList& lines);
    void UseSavedChoices();
    bool ResumeKeptGame();
    bool RestoreKept(const GameSnapshot& kept);
    SessionChanges StartPuzzle(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle);
    // Starts another game with start, recording the one on the board as
    // left when it is given up unfinished.
    template <typename Start>
    SessionChanges Replace(Start start);
    // A new game on the board: not changed, not ended, perhaps a day's.
    void Began(bool resumed);
    // Notes whether a command changed the game.
    SessionChanges Noted(SessionChanges changes);
    CommandResult Noted(CommandResult result);
    // The game on the board as ended with outcome; nothing when it has no
    // place among the records (no change yet, ended already, no grade).
    std::optional<SolvedGame> Ending(GameOutcome outcome) const;
    void Record(const SolvedGame& record);
    void PrepareNext();
    void BeginHeldRead();
    // Tells savingChanged() when saving is not what it was last told.
    void NoteSaving();
    // Gives the school its file while saving is on, and takes it while off.
    void SyncSchoolFile();

    GameSession session_;
    RandomSource& random_;
    std::unique_ptr<ReadAheadKeeper> saved_;
    PuzzleMaker* maker_ = nullptr;
    VerdictJudge* judge_ = nullptr;
    // The first game is on the board: lines are told at once.
    bool started_ = false;
    QStringList pendingLines_;
    // The reading of the saved data, waiting for the kept game to be on
    // the board.
    std::function<void()> heldRead_;
    // Saving as last told by savingChanged().
    bool savingShown_ = false;
    std::function<QDateTime()> now_;
    // The game on the board: changed by the player, its end recorded, and
    // the day it is the puzzle of (invalid for others).
    bool changed_ = false;
    bool ended_ = false;
    QDate day_;
    // The games that ended in this run while saving was off.
    std::vector<SolvedGame> runRecords_;
    // The saved data's file, and the clock that names a damaged file kept aside.
    QString storePath_;
    std::function<QDateTime()> storeNow_;
    std::span<const std::string_view> schoolLines_;
    std::unique_ptr<School> school_;
};

}  // namespace trepix
