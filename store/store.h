// The player's saved data on disk: a file whose path the caller names, with
// the unfinished game in a small one beside it (GamePath), each read whole,
// written atomically under one lock, and moved aside when it is damaged.
// storeformat.h holds the records and the files' format, storerules.h the
// rules on what a save writes, storefiles.h the files as the store finds
// them and storemessages.h what the player is told.
#pragma once

#include "filecalls.h"
#include "storefiles.h"
#include "storeformat.h"
#include "storerules.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace trepix {

struct LoadResult {
    StoreData data;
    QString problem;  // empty when fine; one German line for the player when the file was damaged or left alone
    QString keptAs;   // where the damaged file was moved; empty when nothing was moved
    // The format version of the file read; 0 when there was none. A file of
    // an older version is rewritten in the current one at the next save.
    int format = 0;
    // The file is there but this Trepix may neither use nor replace it: one
    // of a newer Trepix, or no regular file (a folder, a FIFO, a socket, a
    // device). It stays as it is, and Save refuses to write over it.
    bool leftAlone = false;
};

class Store {
public:
    // now gives the local time that names a damaged file kept aside; the
    // system clock when empty.
    explicit Store(QString path, int puzzleCount, std::function<QDateTime()> now = {});

    // Reads the file. A missing file gives empty data and no problem. A file
    // of a newer Trepix or anything but a regular file is left alone
    // (leftAlone): empty data and a problem line. A file that cannot be read
    // whole and valid is moved aside (keptAs) and the result is a fresh
    // start with a problem line. Only regular files are read, and opening
    // never waits (a FIFO has no writer).
    //
    // The unfinished game comes from its own file when that is there and
    // valid, else from a file of the oldest format that holds it. A damaged
    // game file is moved aside the same way, with a line of its own; the
    // solved games load all the same.
    LoadResult Load();
    // The unfinished game's own file alone, when it is there and loads, as
    // Load would read it; nothing else is read, moved or remembered. A few
    // hundred bytes, where the main file may hold a megabyte.
    std::optional<SavedGame> ReadGame() const;

    // Writes data atomically under the lock, after merging in the solved
    // games another instance wrote meanwhile; an aid named by a name other
    // than its key is saved by its key (StoredAidName). Returns false,
    // leaving the file as it was, when data breaks the file's limits, the
    // lock cannot be had or the write fails; LastFailure() then says why.
    // A file this store read or wrote that is no longer there, while the
    // folder it was in still is, was deleted or put aside on purpose, by
    // another instance turning saving off: Save does not make it again but
    // fails with Gone. Where there was no file, where this store removed it
    // itself, or where its folder was made anew, Save makes one.
    //
    // The unfinished game (data.game) goes to its own file, written before
    // the main one; without one, that file is removed after the main one is
    // written. So a crash in between loses neither a solved game nor the
    // game in progress.
    bool Save(const StoreData& data);

    // Writes the unfinished game alone, or removes its file when there is
    // none: what a move changes. It costs the same however many solved
    // games the main file holds, as long as that file is the one this store
    // last read or wrote; when another instance wrote it since, or it is
    // gone, this is a Save of what was written last with this game, merging
    // and failing as Save does.
    bool SaveGame(const std::optional<SavedGame>& game);

    // Why the last Save wrote nothing.
    enum class Failure {
        None,     // it wrote
        Invalid,  // the data breaks the file's limits
        Locked,   // another instance held the lock past the lock timeout
        Damaged,  // the file on disk is damaged and could not be moved aside
        Write,    // writing failed (the lock file's included): a full disk, a quota, an I/O error, no right to write
        TooLarge, // the file would exceed MaxStoreFileSize even with only the best times
        LeftAlone,  // the file on disk is one Load leaves alone: a newer Trepix's, or no regular file
        Gone,     // the file this store read or wrote was deleted or put aside since, by another instance
    };
    Failure LastFailure() const { return failure_; }
    // The same as one German phrase for the player ("kein Platz mehr auf
    // dem Datenträger"); empty after a save that wrote.
    QString FailureText() const { return failureText_; }

    // How many solved games the last Save left out so that the file stays
    // within MaxStoreFileSize (ShrinkHeadroom below it): the oldest ones,
    // never the best time of a puzzle in its grade.
    int Dropped() const { return dropped_; }
    static constexpr qint64 ShrinkHeadroom = StoreShrinkHeadroom;

    // The file system calls Save writes through; the system's unless a test
    // gives others.
    void SetFileCalls(std::shared_ptr<FileCalls> calls) { calls_ = std::move(calls); }

    // What the files hold as far as this store knows: what the last
    // successful Save (or SaveGame) wrote, merged games and aid keys
    // included, or else what Load read.
    const StoreData& Written() const { return written_; }

    // How long Save and Load wait for another instance's lock, and after how
    // long a lock left behind counts as stale.
    void SetLockTimeout(int milliseconds) { lockTimeout_ = milliseconds; }
    void SetStaleLockTime(int milliseconds) { staleLockTime_ = milliseconds; }

    // Saving turned off and on again: the file is put aside under
    // PutAsidePath() and taken back from there. Turning off removes the
    // unfinished game's file either way: turning on again keeps the game
    // then on the board. PutAside and Remove take
    // the lock, waiting for it as Save does, and fail without it, so that
    // no save of another instance is under way and brings the file back;
    // TakeBack does not. None makes a folder (Save needs the file's
    // folder).
    //
    // PutAside renames the file to PutAsidePath(), replacing a file an
    // earlier PutAside left there; that one is removed first, even when the
    // rename then fails. False when the file could not be renamed, also when
    // there is none.
    bool PutAside();
    // When there is no file but one at PutAsidePath(), renames that back to
    // Path(). A file at Path() is never replaced; the one put aside then
    // stays where it is. True when a file is at Path() afterwards, or when
    // neither path held one and so nothing was to be taken back; false only
    // when the file put aside could not be renamed back.
    bool TakeBack();
    // Deletes the file, leaving whatever was put aside. True when no file is
    // at Path() afterwards, whether there was one or not.
    bool Remove();

    QString Path() const { return path_; }
    QString LockPath() const { return path_ + QStringLiteral(".lock"); }
    QString PutAsidePath() const { return path_ + QStringLiteral(".off"); }
    QString GamePath() const { return path_ + QStringLiteral(".game"); }

    // A file, told apart from the one that replaces it.
    using Stamp = FileStamp;

private:
    // Moves the damaged file at path aside (KeepAside) under the lock, and
    // only when stillDamaged, which reads the file again under it, says it
    // is still the damaged file: another instance may have replaced it
    // meanwhile. Where it went; empty without the lock.
    QString KeepDamagedAside(const QString& path, const std::function<bool()>& stillDamaged);
    // Reads the unfinished game's file into result.
    void LoadGame(LoadResult& result);
    // Writes the game file, or removes it when there is no game; 0 or an
    // errno value.
    int WriteGame(const std::optional<SavedGame>& game);
    void Remember(const QByteArray& bytes, const StoreData& data);

    // The steps of a save. Each returns false when the save fails, having
    // said why (Fail). Check: never write what Load would refuse. Then,
    // under the lock, ReadForMerge: another instance may have written since
    // this one read, so the file is read again, and taken apart only when it
    // changed (a damaged one is put aside); onDisk is what it holds. Its
    // solved games are merged after ours, and Write writes the result.
    bool Check(const StoreData& data);
    bool CheckGame(const std::optional<SavedGame>& game);
    bool ReadForMerge(StoreData& onDisk);
    bool Write(StoreData merged);

    // The lock, waited for as long as SetLockTimeout says.
    StoreLock Lock() const;
    // Whether a save has the lock; else it fails: Locked, or Write when no
    // lock file could be made.
    bool Had(const StoreLock& lock);
    // Whether a write that gave error (0 or an errno value) went through;
    // else the save fails.
    bool Wrote(int error);
    bool Fail(Failure failure, QString text);
    // Before a save: nothing failed yet.
    void ClearFailure();
    FileCalls& Calls() const;

    QString path_;
    int puzzleCount_;
    std::function<QDateTime()> now_;
    int lockTimeout_ = 5000;
    int staleLockTime_ = 30000;
    StoreData written_;
    std::shared_ptr<FileCalls> calls_;
    Failure failure_ = Failure::None;
    int dropped_ = 0;
    // The file was there when this store last read or wrote it, and the
    // store has not moved it since; and the folder it was in then.
    ExpectedFile expected_;
    void ExpectFile(bool there) { expected_.Seen(path_, there); }
    QString failureText_;
    // The file as this store last read or wrote it, whole and valid, and
    // what it holds: a save that finds the same bytes on disk need not read
    // them again, and its games need no second check.
    QByteArray knownBytes_;
    StoreData known_;
    // The main file as this store last read or wrote it.
    std::optional<Stamp> stamp_;
};

}  // namespace trepix
