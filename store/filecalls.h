// The file system calls through which the store replaces its file, and the
// replacing itself. The calls are the system's unless a test puts a double
// in their place that fails one of them, as a full disk, a quota, an I/O
// error or a file system that cuts writes short would.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace trepix {

// Each call returns as the system call of its name does: -1 with errno set
// when it fails.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    // open(2)
    virtual int Open(const char* path, int flags, mode_t mode);
    // write(2): may write fewer bytes than asked.
    virtual ssize_t Write(int fd, const char* data, size_t size);
    // fdatasync(2)
    virtual int Sync(int fd);
    // Gives the unnamed file fd (opened with O_TMPFILE) the name path;
    // linkat(2).
    virtual int Link(int fd, const char* path);
    // close(2)
    virtual int Close(int fd);
    // rename(2)
    virtual int Rename(const char* from, const char* to);
    // unlink(2)
    virtual int Unlink(const char* path);

    // The system's calls.
    static FileCalls& System();
};

// Replaces the file at path by one holding bytes, readable and writable by
// its owner only. The bytes go into a new file in the same folder, unnamed
// while it is written where the file system allows; it is synced to the
// disk, named path.XXXXXX and renamed over path. A write that takes fewer
// bytes than given goes on with the rest. Returns 0 when done; when any
// step fails, path stays as it was, no new file stays behind, and the
// result is the errno of that step. A path that is a symbolic link is
// followed: the file it leads to is replaced, the link stays.
int ReplaceFile(FileCalls& calls, const QString& path, const QByteArray& bytes);

// Why a write failed, from errno, in German for the player: "kein Platz mehr
// auf dem Datenträger".
QString WriteErrorText(int error);

}  // namespace trepix
