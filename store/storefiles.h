// The files on disk as the store finds them, apart from what they hold:
// reading one without waiting and only when it is a regular file, judging
// what was read, telling a file or a folder apart from one that replaced
// it, the lock beside the files, moving a damaged file aside, and noticing
// that a file was taken away by another instance turning saving off.
// filecalls.h writes them atomically.
#pragma once

#include "storeformat.h"

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace trepix {

// A file, told apart from the one that replaces it: device, inode, size and
// when it was last changed.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = 0, changedSeconds = 0, changedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The file at path; nothing when there is none.
std::optional<FileStamp> StampOf(const QString& path);

// A folder, told apart from one made in its place afterwards: its device, its
// inode and when it was made.
struct FolderId {
    quint64 device = 0, inode = 0;
    qint64 madeSeconds = 0, madeNanoseconds = 0;
    friend bool operator==(const FolderId&, const FolderId&) = default;
};
// The folder path lies in; nothing when that is no folder.
std::optional<FolderId> FolderOf(const QString& path);

// What reading a file found.
struct FileRead {
    enum Status { Missing, Read, Unreadable, TooLarge, NotRegular } status = Missing;
    QByteArray bytes;
    mode_t type = 0;   // what a NotRegular is (S_IFDIR, S_IFIFO, ...)
    FileStamp stamp;   // of a file Read
};
// Reads the file at path whole, when it is a regular file of at most
// MaxStoreFileSize bytes. Opening never waits (a FIFO has no writer), and
// what was opened is looked at, so nothing can take its place in between.
FileRead ReadStoreFile(const QString& path);
// Whether a file read again is another than the one read before.
bool Changed(const FileRead& before, const FileRead& again);

// What a main file read as it was is to the store.
struct Verdict {
    enum Kind { Fine, Damaged, LeftAlone } kind = Fine;
    QString reason;  // why it is damaged or left alone, in German
};
// Whether the main file read can be used; data then holds what it says (empty
// data for a missing one) and format, when given, its version. A file of a
// newer Trepix, or no regular file, is left alone; any other the store
// cannot read whole and valid is damaged.
Verdict Judge(const FileRead& read, int puzzleCount, StoreData& data, int* format = nullptr);

// The lock beside the files (a QLockFile at path), held while this lives.
class StoreLock {
public:
    // Waits for it up to timeout milliseconds; a lock older than staleTime
    // is taken over.
    StoreLock(const QString& path, int timeout, int staleTime);
    bool Locked() const { return locked_; }
    // Not had because another instance holds it, rather than because no
    // lock file could be made.
    bool HeldElsewhere() const { return lock_.error() == QLockFile::LockFailedError; }

private:
    QLockFile lock_;  // unlocks when destroyed
    bool locked_ = false;
};
// Why no lock file could be made at path, as far as its folder tells: an
// errno value (ENOENT when the folder is gone), or 0 when it tells nothing.
int NoLockFileError(const QString& path);

// Moves the damaged file at path aside, beside it as
// path.damaged-yyyyMMdd-hhmmss of now (-2, -3, … when that name is taken:
// no earlier kept file is replaced); where it went, or empty when it could
// not be moved.
QString KeepAside(const QString& path, const QDateTime& now);

// Whether a file missing now was taken away on purpose, deleted or put
// aside by another instance turning saving off: it was there when last
// seen, and the folder it lay in is still that folder. A folder gone (a
// write fails then) or made anew is something else.
class ExpectedFile {
public:
    // After the file at path was read, written or moved: whether it is there.
    void Seen(const QString& path, bool there);
    // Whether the file was there when last seen.
    bool Expected() const { return expected_; }
    bool TakenAway(const QString& path) const;

private:
    bool expected_ = false;
    FolderId folder_;
};

}  // namespace trepix
