#include "storefiles.h"

#include "storemessages.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace trepix {

namespace {

FileStamp StampOf(const struct stat& info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec),
            qint64(info.st_mtim.tv_nsec)};
}

}  // namespace

std::optional<FileStamp> StampOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return StampOf(info);
}

std::optional<FolderId> FolderOf(const QString& path)
{
    struct statx info {};
    if (::statx(AT_FDCWD, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0,
                STATX_TYPE | STATX_INO | STATX_BTIME, &info) != 0 ||
        !S_ISDIR(info.stx_mode))
        return std::nullopt;
    // Inode numbers are used again; the time a folder was made, where the
    // file system keeps it, is not.
    const bool born = info.stx_mask & STATX_BTIME;
    return FolderId{makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino,
                    born ? info.stx_btime.tv_sec : 0, born ? info.stx_btime.tv_nsec : 0};
}

FileRead ReadStoreFile(const QString& path)
{
    FileRead read;
    const QByteArray name = QFile::encodeName(path);
    // Opened without waiting, as a FIFO would wait for a writer; then what
    // was opened is looked at, so nothing can take its place in between.
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    struct stat info {};
    if (fd < 0) {
        // Nothing there (a link to nothing included); else a socket, which
        // cannot be opened, or a file the player may not read.
        if (errno == ENOENT || errno == ENOTDIR)
            return read;
        const bool regular = ::stat(name.constData(), &info) != 0 || S_ISREG(info.st_mode);
        read.status = regular ? FileRead::Unreadable : FileRead::NotRegular;
        read.type = info.st_mode & S_IFMT;
        return read;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        read.status = FileRead::Unreadable;
        return read;
    }
    if (::fstat(fd, &info) != 0) {
        read.status = FileRead::Unreadable;
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.status = FileRead::NotRegular;
        read.type = info.st_mode & S_IFMT;
        return read;
    }
    if (info.st_size > MaxStoreFileSize) {
        read.status = FileRead::TooLarge;
        return read;
    }
    read.stamp = StampOf(info);
    // The size may change while reading; never take more than the limit.
    read.bytes = file.read(MaxStoreFileSize + 1);
    if (read.bytes.size() > MaxStoreFileSize)
        read.status = FileRead::TooLarge;
    else if (file.error() != QFileDevice::NoError)
        read.status = FileRead::Unreadable;
    else
        read.status = FileRead::Read;
    return read;
}

bool Changed(const FileRead& before, const FileRead& again)
{
    return again.status != before.status || again.bytes != before.bytes;
}

Verdict Judge(const FileRead& read, int puzzleCount, StoreData& data, int* format)
{
    switch (read.status) {
    case FileRead::Missing:
        data = {};
        return {};
    case FileRead::NotRegular:
        return {Verdict::LeftAlone, NotRegularReason(read.type)};
    case FileRead::Unreadable:
        return {Verdict::Damaged, UnreadableReason()};
    case FileRead::TooLarge:
        return {Verdict::Damaged, TooLargeReason()};
    case FileRead::Read:
        break;
    }
    QString reason;
    auto parsed = ParseStore(read.bytes, puzzleCount, &reason, format);
    if (!parsed) {
        // A newer Trepix's data is its own: it stays where that Trepix
        // looks for it.
        if (IsNewerStoreFormat(read.bytes))
            return {Verdict::LeftAlone, NewerFileReason()};
        return {Verdict::Damaged, reason};
    }
    data = std::move(*parsed);
    return {};
}

StoreLock::StoreLock(const QString& path, int timeout, int staleTime) : lock_(path)
{
    lock_.setStaleLockTime(staleTime);
    locked_ = lock_.tryLock(timeout);
}

int NoLockFileError(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return ENOENT;
    if (::access(folder.constData(), W_OK) != 0)
        return errno;
    struct statvfs space {};
    if (::statvfs(folder.constData(), &space) == 0 && space.f_bavail == 0)
        return ENOSPC;
    return 0;
}

QString KeepAside(const QString& path, const QDateTime& now)
{
    const QString base = path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (int n = 1; n <= 100; ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        // rename never replaces an existing file.
        if (!QFileInfo::exists(name) && QFile::rename(path, name))
            return name;
    }
    return {};
}

void ExpectedFile::Seen(const QString& path, bool there)
{
    const std::optional<FolderId> folder = FolderOf(path);
    expected_ = there && folder;
    folder_ = folder.value_or(FolderId{});
}

bool ExpectedFile::TakenAway(const QString& path) const
{
    return expected_ && FolderOf(path) == folder_;
}

}  // namespace trepix
