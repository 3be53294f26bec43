// The file system calls through which a file is replaced atomically (the
// saved data, a PDF the player saves), and the replacing itself. The calls
// are the system's unless a test puts a double in their place that fails
// one of them, as a full disk, a quota, an I/O error or a file system that
// cuts writes short would.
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
    // fchmod(2)
    virtual int Chmod(int fd, mode_t mode);

    // The system's calls.
    static FileCalls& System();
};

// Who may read the file that replaces another.
enum class FileAccess {
    OwnerOnly,  // its owner alone (0600), whatever the file replaced allowed: the saved data
    AsBefore,   // whoever could read the file replaced, or as the umask lets a new file be read: a file the player saves
};

// How replacing a file went: error is 0 when done, else the errno of the
// step that failed; made says whether the new file was made before it
// failed (making it fails with no room for another file or no right to
// write in the folder).
struct Replaced {
    int error = 0;
    bool made = false;
};

// Replaces the file at path by one holding bytes, readable as access says.
// The bytes go into a new file in the same folder, unnamed while it is
// written where the file system allows; it is synced to the disk, named
// path.XXXXXX and renamed over path. A write that takes fewer bytes than
// given goes on with the rest. When any step fails, path stays as it was
// and no new file stays behind. A path that is a symbolic link is
// followed: the file it leads to is replaced, the link stays.
Replaced ReplaceFile(FileCalls& calls, const QString& path, const QByteArray& bytes, FileAccess access);
// The same for the saved data, readable by its owner only: 0 when done,
// else the errno of the step that failed.
int ReplaceFile(FileCalls& calls, const QString& path, const QByteArray& bytes);

}  // namespace trepix
