#include "filecalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace trepix {

int FileCalls::Open(const char* path, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t FileCalls::Write(int fd, const char* data, size_t size)
{
    return ::write(fd, data, size);
}

int FileCalls::Sync(int fd)
{
    return ::fdatasync(fd);
}

int FileCalls::Link(int fd, const char* path)
{
    // Through /proc, which needs no privilege (AT_EMPTY_PATH would).
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW);
}

int FileCalls::Close(int fd)
{
    // Not repeated on EINTR: on Linux the descriptor is gone either way.
    return ::close(fd);
}

int FileCalls::Rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int FileCalls::Unlink(const char* path)
{
    return ::unlink(path);
}

int FileCalls::Chmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

FileCalls& FileCalls::System()
{
    static FileCalls calls;
    return calls;
}

namespace {

// path.XXXXXX, six random letters and digits.
QByteArray TemporaryName(const QByteArray& path)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = path + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// The file a path leads to through any symbolic links, whether that file
// exists or not; the path itself when it is no link, or when the links go
// round in circles.
QString Followed(const QString& path)
{
    QString at = path;
    for (int depth = 0; depth < 40; ++depth) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), target, sizeof target);
        if (n < 0 || size_t(n) == sizeof target)
            return at;
        const QString next = QFile::decodeName(QByteArray(target, n));
        at = QDir::isRelativePath(next) ? QFileInfo(at).absolutePath() + QLatin1Char('/') + next : next;
    }
    return path;
}

// The steps of one replacement; whatever it made is undone when it fails.
class Replacement {
public:
    Replacement(FileCalls& calls, QByteArray path, FileAccess access)
        : calls_(calls), path_(std::move(path)), access_(access)
    {
    }
    ~Replacement()
    {
        if (fd_ >= 0)
            calls_.Close(fd_);
        if (!temporary_.isEmpty())
            calls_.Unlink(temporary_.constData());
    }

    bool Run(const QByteArray& bytes)
    {
        errno = 0;
        made_ = Open();
        if (made_ && Permit() && WriteAll(bytes) && calls_.Sync(fd_) == 0 && Name() && Close() &&
            calls_.Rename(temporary_.constData(), path_.constData()) == 0) {
            temporary_.clear();  // renamed: nothing left to remove
            return true;
        }
        // errno of the failed step, before the clean-up sets its own; a
        // step that failed without one counts as an I/O error.
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    int Error() const { return error_; }
    // Whether the new file was made, the step that failed coming after.
    bool Made() const { return made_; }

private:
    bool Open()
    {
        const mode_t mode = access_ == FileAccess::OwnerOnly ? 0600 : 0666;  // the umask applies
        // Unnamed while it is written: a crash leaves nothing behind.
        const qsizetype slash = path_.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path_.left(slash);
        fd_ = calls_.Open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0)
            return true;
        // File systems without unnamed files: a named one from the start.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = TemporaryName(path_);
            fd_ = calls_.Open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (fd_ >= 0) {
                temporary_ = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // A file that replaces another is readable by whoever could read that
    // one, when access says so.
    bool Permit()
    {
        if (access_ != FileAccess::AsBefore)
            return true;
        const int before = errno;
        struct stat replaced {};
        if (::stat(path_.constData(), &replaced) != 0) {
            errno = before;  // a new file: nothing to follow
            return true;
        }
        return calls_.Chmod(fd_, replaced.st_mode & 0777) == 0;
    }

    bool WriteAll(const QByteArray& bytes)
    {
        const char* at = bytes.constData();
        size_t left = size_t(bytes.size());
        while (left > 0) {
            const ssize_t written = calls_.Write(fd_, at, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return false;
            if (written == 0) {
                // No error and no progress: nothing more will go.
                errno = EIO;
                return false;
            }
            at += written;
            left -= size_t(written);
        }
        return true;
    }

    bool Name()
    {
        for (int attempt = 0; temporary_.isEmpty() && attempt < 100; ++attempt) {
            const QByteArray name = TemporaryName(path_);
            if (calls_.Link(fd_, name.constData()) == 0)
                temporary_ = name;
            else if (errno != EEXIST)
                return false;
        }
        return !temporary_.isEmpty();
    }

    bool Close()
    {
        // Some file systems report a failed write only here.
        const int fd = std::exchange(fd_, -1);
        return calls_.Close(fd) == 0;
    }

    FileCalls& calls_;
    QByteArray path_;
    FileAccess access_;
    int fd_ = -1;
    int error_ = 0;
    bool made_ = false;
    QByteArray temporary_;  // the new file's name while it has one of its own
};

}  // namespace

Replaced ReplaceFile(FileCalls& calls, const QString& path, const QByteArray& bytes, FileAccess access)
{
    Replacement replacement(calls, QFile::encodeName(Followed(path)), access);
    if (replacement.Run(bytes))
        return {0, true};
    return {replacement.Error(), replacement.Made()};
}

int ReplaceFile(FileCalls& calls, const QString& path, const QByteArray& bytes)
{
    return ReplaceFile(calls, path, bytes, FileAccess::OwnerOnly).error;
}

}  // namespace trepix
