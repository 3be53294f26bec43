// The keeper of the player's saved data: best times, the difficulty and the
// game in progress, in one file, and only while the player wants it. Saving
// is on exactly while that file exists; off, the keeper reads and writes no
// file at all. It converts between a game session and the stored form and
// writes only when something worth keeping changed. Problems come back as
// German lines for the player; the keeper shows nothing itself.
//
// Opening can read the game in progress alone at once and leave the solved
// games, the larger part by far, to a job off the caller's thread
// (OpenGameFirst): a game kept beside thousands of solved ones is then on
// the board as soon as without them.
#pragma once

#include "gamesession.h"
#include "store.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace trepix {

// The session's snapshot as the file keeps it, and back.
SavedGame ToSavedGame(const GameSnapshot& snapshot);
// A game whose code names no puzzle of a collection of puzzleCount gives a
// snapshot no session restores.
GameSnapshot ToSnapshot(const SavedGame& game, int puzzleCount);

// Runs a job off the caller's thread. The keeper hands the reading of the
// solved games to one; a test may hold the job back, or run it when it
// likes, on whichever thread.
using ReadRunner = std::function<void(std::function<void()> job)>;

class SaveKeeper {
public:
    // path names the file; now gives the local time that dates a solve and
    // names a damaged file kept aside (the system clock when empty).
    SaveKeeper(QString path, int puzzleCount, std::function<QDateTime()> now = {});
    ~SaveKeeper();

    // The file under the user's data folder.
    static QString DefaultPath();
    QString Path() const { return path_; }

    // Looks only whether the file exists, and reads it if so: saving is then
    // on, with what the file holds. A file the store leaves alone (a newer
    // Trepix's, or no regular file) keeps saving off, with a line saying so.
    QStringList Open();
    // The same, but of the file only the game in progress is read now, when
    // it has a file of its own that loads; KeptGame() gives it at once. The
    // rest is read by a job handed to run, which calls done on its own
    // thread once it has read. Until FinishReading takes that over,
    // Reading() is true and Saved() holds nothing; Keep, KeepWithTime,
    // RecordSolve, TurnOn and TurnOff take it over first, and so does the
    // keeper's end. Whoever needs it first waits for the job, or reads
    // himself when the job has not begun; the job then does nothing.
    QStringList OpenGameFirst(const ReadRunner& run, std::function<void()> done = {});
    bool Reading() const { return pending_ != nullptr; }
    // Takes over what the job read, reading or waiting for it first if need
    // be, and returns what Open would have told. The file may turn out to be
    // one the store leaves alone: saving is then off. Nothing once read.
    QStringList FinishReading();
    bool Saving() const { return store_ != nullptr; }
    // What is saved now: empty while saving is off, and while Reading().
    const StoreData& Saved() const { return saved_; }
    // The game an earlier run left unfinished, if saving is on; while
    // Reading(), the one of the game's own file.
    std::optional<GameSnapshot> KeptGame() const;

    // Turns saving on: the file is made (what an earlier "off" put aside
    // comes back first), holding its best times with the session's game and
    // difficulty, in a folder made for the player alone (0700) if missing.
    // Saving stays off when the file cannot be made.
    QStringList TurnOn(const GameSession& session);
    // Turns saving off, deleting the file or putting it aside for later.
    // Saving stays on when that fails.
    enum class Off { Delete, PutAside };
    QStringList TurnOff(Off how);

    // Writes the session's difficulty, puzzle source and game in progress
    // when any changed since the last write; the time alone moving on is no
    // change. A change of the game alone writes only its own small file.
    // A failed write is told once and tried again at the next change. The
    // file found gone (deleted or put aside in another window), or found to
    // be one the store leaves alone, turns saving off, with a line saying
    // so; Saving() then says false.
    QStringList Keep(const GameSession& session);
    // The same, always written, with the time to the moment: when the
    // window closes.
    QStringList KeepWithTime(const GameSession& session);
    // Records a solved game of known grade, or of an entered puzzle that
    // has none (only trying solves it), with its day, and writes it with
    // the session at once.
    // day names the day's puzzle it was, if it was one.
    QStringList RecordSolve(const SolveRecord& solve, const GameSession& session, const QDate& day = {});
    // Records a game that ended otherwise (its solution shown, or left for
    // another), or a solved one as RecordSolve does, and writes it with the
    // session at once.
    QStringList RecordEnded(const SolvedGame& game, const GameSession& session);

    // How long a save waits for another instance's lock, and after how long
    // a lock left behind counts as stale; for the stores opened from now on.
    void SetLockTimes(int timeout, int staleTime);
    // The file system calls the stores opened from now on write through;
    // the system's unless a test gives others.
    void SetFileCalls(std::shared_ptr<FileCalls> calls) { fileCalls_ = std::move(calls); }

private:
    // The solved games being read off the window's thread.
    struct PendingRead;
    // What Open tells and does once the store has read the file.
    QStringList Opened(LoadResult loaded);

    // What Write writes: what changed, everything with the time to the
    // moment, or that and a solved game just recorded.
    enum What { Changed, Always, WithSolved };
    QStringList Write(const GameSession& session, What what);
    // Takes over what the store wrote; a line about solved games left out
    // goes to problems, once per keeper.
    void Written(QStringList& problems);
    // Saving off without touching the file, saying why.
    QStringList StopSaving(const QString& why);
    std::unique_ptr<Store> OpenStore() const;
    // Saves data; a line about solved games left out to keep the file
    // within its size limit goes to problems, once per keeper.
    bool WriteStore(const StoreData& data, QStringList& problems);

    QString path_;
    int puzzleCount_;
    std::function<QDateTime()> now_;
    int lockTimeout_ = 1000;
    int staleLockTime_ = 10000;
    std::shared_ptr<FileCalls> fileCalls_;
    std::unique_ptr<Store> store_;
    StoreData saved_;
    bool writeFailureTold_ = false;
    // A solved game or a choice is yet to be written.
    bool wholeOwed_ = false;
    bool shrinkTold_ = false;
    std::shared_ptr<PendingRead> pending_;
    // The game of the game's own file, read at once by OpenGameFirst.
    std::optional<SavedGame> earlyGame_;
};

}  // namespace trepix
