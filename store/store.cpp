#include "store.h"

#include "aidnames.h"
#include "codetext.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace trepix {

namespace {

// Orders solved games by every field, so that the same game is found once.
struct SolvedOrder {
    bool operator()(const SolvedGame* a, const SolvedGame* b) const
    {
        const auto key = [](const SolvedGame* g) {
            return std::tuple(std::cref(g->code), g->grade, g->milliseconds, g->date.toJulianDay(),
                              g->date.isValid(), g->aids.size());
        };
        if (key(a) != key(b))
            return key(a) < key(b);
        return std::lexicographical_compare(a->aids.begin(), a->aids.end(), b->aids.begin(), b->aids.end());
    }
};
using SolvedSet = std::set<const SolvedGame*, SolvedOrder>;

// data with every aid named as the file names it (StoredAidName); nothing
// when data names them so already, as it does unless it still holds an
// older name.
std::optional<StoreData> WithStoredAidNames(const StoreData& data)
{
    const auto stored = [](const QStringList& aids) {
        return std::all_of(aids.begin(), aids.end(), [](const QString& name) { return StoredAidName(name) == name; });
    };
    if (std::all_of(data.solved.begin(), data.solved.end(), [&](const SolvedGame& game) { return stored(game.aids); }) &&
        (!data.game || stored(data.game->aids)))
        return std::nullopt;
    StoreData renamed = data;
    const auto rename = [](QStringList& aids) {
        for (QString& name : aids)
            name = StoredAidName(name);
    };
    for (SolvedGame& game : renamed.solved)
        rename(game.aids);
    if (renamed.game)
        rename(renamed.game->aids);
    return renamed;
}

// What reading the file found.
struct FileRead {
    enum Status { Missing, Read, Unreadable, TooLarge, NotRegular } status = Missing;
    QByteArray bytes;
    mode_t type = 0;  // what a NotRegular is (S_IFDIR, S_IFIFO, ...)
    Store::Stamp stamp;  // of a file Read
};

Store::Stamp StampOf(const struct stat& info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec),
            qint64(info.st_mtim.tv_nsec)};
}

std::optional<Store::Stamp> StampOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return StampOf(info);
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

// What a file read as it was is to the store.
struct Verdict {
    enum Kind { Fine, Damaged, LeftAlone } kind = Fine;
    QString reason;  // why it is damaged or left alone, in German
};

// A file that is no regular file, as the player would call it.
QString NotRegularText(mode_t type)
{
    switch (type) {
    case S_IFDIR: return QStringLiteral("ein Ordner");
    case S_IFIFO: return QStringLiteral("eine benannte Pipe (FIFO)");
    case S_IFSOCK: return QStringLiteral("ein Socket");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("ein Gerät");
    default: return QStringLiteral("keine gewöhnliche Datei");
    }
}

// The size limit of the files, as the player is told it.
QString SizeLimitText()
{
    return QStringLiteral("größer als %1 MB").arg(MaxStoreFileSize / (1024 * 1024));
}

// Why a file that is there was not read whole: Unreadable or TooLarge.
QString NotReadText(FileRead::Status status)
{
    return status == FileRead::TooLarge ? QStringLiteral("Datei ") + SizeLimitText()
                                        : QStringLiteral("Datei nicht lesbar");
}

// Whether a file read again is another than the one read before.
bool Changed(const FileRead& before, const FileRead& again)
{
    return again.status != before.status || again.bytes != before.bytes;
}

// Whether a file read as it was can be used; data then holds what it says.
Verdict Judge(const FileRead& read, int puzzleCount, StoreData& data, int* format = nullptr)
{
    switch (read.status) {
    case FileRead::Missing:
        data = {};
        return {};
    case FileRead::NotRegular:
        return {Verdict::LeftAlone, QStringLiteral("ist %1, keine gewöhnliche Datei").arg(NotRegularText(read.type))};
    case FileRead::Unreadable:
    case FileRead::TooLarge:
        return {Verdict::Damaged, NotReadText(read.status)};
    case FileRead::Read:
        break;
    }
    QString reason;
    auto parsed = ParseStore(read.bytes, puzzleCount, &reason, format);
    if (!parsed) {
        // A newer Trepix's data is its own: it stays where that Trepix
        // looks for it.
        if (IsNewerStoreFormat(read.bytes))
            return {Verdict::LeftAlone, QStringLiteral("stammt von einer neueren Trepix-Version")};
        return {Verdict::Damaged, reason};
    }
    data = std::move(*parsed);
    return {};
}

// Leaves out solved games until the file is ShrinkHeadroom below the size
// limit, so that the next few solves fit without leaving out more: the
// oldest first (the earlier in the list among those of one day), never the
// best time of a puzzle in its grade (the first among equal times). bytes
// is the file as data holds it, and afterwards as it holds it then. Returns
// how many were left out; the file may still be too large when the best
// times alone are.
int Shrink(StoreData& data, QByteArray& bytes)
{
    const std::vector<SolvedGame>& solved = data.solved;
    std::map<std::pair<QString, int>, std::size_t> best;
    for (std::size_t i = 0; i < solved.size(); ++i) {
        const auto [at, first] = best.try_emplace({PuzzleOfCode(solved[i].code), solved[i].grade}, i);
        if (!first && solved[i].milliseconds < solved[at->second].milliseconds)
            at->second = i;
    }
    std::vector<bool> isBest(solved.size(), false);
    for (const auto& [key, index] : best)
        isBest[index] = true;
    std::vector<std::size_t> oldest;
    for (std::size_t i = 0; i < solved.size(); ++i)
        if (!isBest[i])
            oldest.push_back(i);
    std::stable_sort(oldest.begin(), oldest.end(),
                     [&](std::size_t a, std::size_t b) { return solved[a].date < solved[b].date; });

    std::vector<bool> out(solved.size(), false);
    int dropped = 0;
    qint64 excess = bytes.size() - (MaxStoreFileSize - Store::ShrinkHeadroom);
    for (std::size_t i = 0; i < oldest.size() && excess > 0; ++i) {
        out[oldest[i]] = true;
        excess -= SolvedGameBytes(solved[oldest[i]]);
        ++dropped;
    }
    std::vector<SolvedGame> kept;
    kept.reserve(solved.size() - std::size_t(dropped));
    for (std::size_t i = 0; i < solved.size(); ++i)
        if (!out[i])
            kept.push_back(std::move(data.solved[i]));
    data.solved = std::move(kept);
    bytes = SerializeStore(data);
    return dropped;
}

// A file's solved games with those of another after them, each game once:
// a solved game is the same game when all its fields are. The rest is
// ours.
StoreData Merged(const StoreData& ours, const StoreData& theirs)
{
    StoreData merged;
    merged.difficulty = ours.difficulty;
    merged.source = ours.source;
    merged.game = ours.game;
    merged.solved.reserve(ours.solved.size() + theirs.solved.size());
    SolvedSet seen;
    const auto keep = [&](const std::vector<SolvedGame>& list) {
        for (const SolvedGame& game : list)
            if (seen.insert(&game).second)
                merged.solved.push_back(game);
    };
    keep(ours.solved);
    keep(theirs.solved);
    return merged;
}

// Why no lock file could be made beside path, as far as its folder tells.
QString NoLockFileText(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return WriteErrorText(ENOENT);
    if (::access(folder.constData(), W_OK) != 0)
        return WriteErrorText(errno);
    struct statvfs space {};
    if (::statvfs(folder.constData(), &space) == 0 && space.f_bavail == 0)
        return WriteErrorText(ENOSPC);
    return QStringLiteral("die Sperrdatei lässt sich nicht anlegen");
}

// The folder of path, told apart from one made in its place afterwards;
// nothing when it is no folder.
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

}  // namespace

class StoreLock {
public:
    StoreLock(const QString& path, int timeout, int staleTime) : lock_(path)
    {
        lock_.setStaleLockTime(staleTime);
        locked_ = lock_.tryLock(timeout);
    }
    bool Locked() const { return locked_; }
    // Not had because another instance holds it, rather than because no
    // lock file could be made.
    bool HeldElsewhere() const { return lock_.error() == QLockFile::LockFailedError; }

private:
    QLockFile lock_;  // unlocks when destroyed
    bool locked_ = false;
};

Store::Store(QString path, int puzzleCount, std::function<QDateTime()> now)
    : path_(std::move(path)), puzzleCount_(puzzleCount), now_(std::move(now))
{
    if (!now_)
        now_ = [] { return QDateTime::currentDateTime(); };
}

LoadResult Store::Load()
{
    LoadResult result;
    stamp_.reset();
    FileRead read = ReadStoreFile(path_);
    Verdict verdict = Judge(read, puzzleCount_, result.data, &result.format);
    if (verdict.kind == Verdict::Damaged)
        result.keptAs = KeepDamagedAside(path_, [&] {
            // Another instance may have replaced it meanwhile.
            if (const FileRead again = ReadStoreFile(path_); Changed(read, again)) {
                read = again;
                verdict = Judge(read, puzzleCount_, result.data, &result.format);
            }
            return verdict.kind == Verdict::Damaged;
        });
    const QString name = QFileInfo(path_).fileName();
    switch (verdict.kind) {
    case Verdict::Fine:
        Remember(read.status == FileRead::Read ? read.bytes : QByteArray(), result.data);
        ExpectFile(read.status == FileRead::Read);
        if (read.status == FileRead::Read) {
            stamp_ = read.stamp;
            LoadGame(result);
        }
        written_ = result.data;
        return result;
    case Verdict::LeftAlone:
        result.leftAlone = true;
        result.problem = QStringLiteral("„%1“ %2; Trepix lässt die Datei, wie sie ist, und beginnt ohne sie.")
                             .arg(name, verdict.reason);
        break;
    case Verdict::Damaged:
        if (result.keptAs.isEmpty())
            result.problem = QStringLiteral("Die gespeicherten Daten sind beschädigt (%1) und konnten nicht "
                                            "beiseitegelegt werden; Trepix beginnt ohne sie.")
                                 .arg(verdict.reason);
        else
            result.problem = QStringLiteral("Die gespeicherten Daten sind beschädigt (%1); die Datei liegt jetzt "
                                            "als „%2“ daneben, Trepix beginnt ohne sie.")
                                 .arg(verdict.reason, QFileInfo(result.keptAs).fileName());
        break;
    }
    result.data = {};
    result.format = 0;
    written_ = {};
    Remember({}, {});
    ExpectFile(false);
    return result;
}

std::optional<SavedGame> Store::ReadGame() const
{
    const FileRead read = ReadStoreFile(GamePath());
    if (read.status != FileRead::Read)
        return std::nullopt;
    return ParseGame(read.bytes, puzzleCount_);
}

void Store::LoadGame(LoadResult& result)
{
    FileRead read = ReadStoreFile(GamePath());
    if (read.status == FileRead::Missing)
        return;
    if (read.status == FileRead::Read) {
        if (auto game = ParseGame(read.bytes, puzzleCount_)) {
            result.data.game = std::move(*game);
            return;
        }
    }
    const QString name = QFileInfo(GamePath()).fileName();
    if (read.status == FileRead::NotRegular) {
        result.problem = QStringLiteral("„%1“ ist %2, keine gewöhnliche Datei; das offene Spiel kann nicht "
                                        "fortgesetzt werden.")
                             .arg(name, NotRegularText(read.type));
        return;
    }
    QString reason;
    if (read.status == FileRead::Read)
        ParseGame(read.bytes, puzzleCount_, &reason);
    else
        reason = NotReadText(read.status);
    // Another instance may have replaced it meanwhile with a game that
    // loads.
    bool replaced = false;
    const QString keptAs = KeepDamagedAside(GamePath(), [&] {
        if (const FileRead again = ReadStoreFile(GamePath()); Changed(read, again) && again.status == FileRead::Read)
            if (auto game = ParseGame(again.bytes, puzzleCount_)) {
                result.data.game = std::move(*game);
                replaced = true;
            }
        return !replaced;
    });
    if (replaced)
        return;
    result.problem = keptAs.isEmpty()
                         ? QStringLiteral("Das offene Spiel ist beschädigt (%1) und konnte nicht beiseitegelegt "
                                          "werden; es wird nicht fortgesetzt.")
                               .arg(reason)
                         : QStringLiteral("Das offene Spiel ist beschädigt (%1); die Datei liegt jetzt als „%2“ "
                                          "daneben, es wird nicht fortgesetzt.")
                               .arg(reason, QFileInfo(keptAs).fileName());
}

QString Store::KeepDamagedAside(const QString& path, const std::function<bool()>& stillDamaged)
{
    const StoreLock lock = Lock();
    if (!lock.Locked() || !stillDamaged())
        return {};
    return KeepAside(path);
}

QString Store::KeepAside(const QString& path)
{
    const QString base = path + QStringLiteral(".damaged-") + now_().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (int n = 1; n <= 100; ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        // rename never replaces an existing file.
        if (!QFileInfo::exists(name) && QFile::rename(path, name))
            return name;
    }
    return {};
}

int Store::WriteGame(const std::optional<SavedGame>& game)
{
    if (game)
        return ReplaceFile(Calls(), GamePath(), SerializeGame(*game));
    if (::unlink(QFile::encodeName(GamePath()).constData()) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

bool Store::PutAside()
{
    const StoreLock lock = Lock();
    if (!lock.Locked())
        return false;
    // rename never replaces a file, so an older one put aside goes first.
    const QString aside = PutAsidePath();
    QFile::remove(aside);
    if (!QFile::rename(path_, aside))
        return false;
    ExpectFile(false);
    QFile::remove(GamePath());
    return true;
}

bool Store::TakeBack()
{
    const QString aside = PutAsidePath();
    if (QFileInfo::exists(path_) || !QFileInfo::exists(aside))
        return true;
    return QFile::rename(aside, path_) || QFileInfo::exists(path_);
}

bool Store::Remove()
{
    const StoreLock lock = Lock();
    if (!lock.Locked())
        return false;
    if (!QFile::remove(path_) && QFileInfo::exists(path_))
        return false;
    ExpectFile(false);
    QFile::remove(GamePath());
    return true;
}

void Store::ExpectFile(bool there)
{
    const std::optional<FolderId> folder = FolderOf(path_);
    expectFile_ = there && folder;
    folder_ = folder.value_or(FolderId{});
}

void Store::Remember(const QByteArray& bytes, const StoreData& data)
{
    knownBytes_ = bytes;
    known_ = data;
}

bool Store::Fail(Failure failure, QString text)
{
    failure_ = failure;
    failureText_ = std::move(text);
    dropped_ = 0;
    return false;
}

void Store::ClearFailure()
{
    failure_ = Failure::None;
    failureText_.clear();
    dropped_ = 0;
}

StoreLock Store::Lock() const
{
    return StoreLock(LockPath(), lockTimeout_, staleLockTime_);
}

bool Store::Had(const StoreLock& lock)
{
    if (lock.Locked())
        return true;
    if (lock.HeldElsewhere())
        return Fail(Failure::Locked, QStringLiteral("die Datei ist von einem anderen Trepix gesperrt"));
    return Fail(Failure::Write, NoLockFileText(path_));
}

bool Store::Wrote(int error)
{
    return error == 0 || Fail(Failure::Write, WriteErrorText(error));
}

FileCalls& Store::Calls() const
{
    return calls_ ? *calls_ : FileCalls::System();
}

bool Store::Save(const StoreData& given)
{
    ClearFailure();
    // Merged and remembered as the file will hold it: an aid still named by
    // an older name is the same aid as its key on disk.
    const std::optional<StoreData> renamed = WithStoredAidNames(given);
    const StoreData& data = renamed ? *renamed : given;
    if (!Check(data))
        return false;
    const StoreLock lock = Lock();
    if (!Had(lock))
        return false;
    StoreData onDisk;
    if (!ReadForMerge(onDisk))
        return false;
    return Write(Merged(data, onDisk));
}

bool Store::Check(const StoreData& data)
{
    // The solved games this store read or wrote itself were checked then;
    // the rest is checked now.
    SolvedSet known;
    for (const SolvedGame& game : known_.solved)
        known.insert(&game);
    StoreData unchecked;
    unchecked.difficulty = data.difficulty;
    unchecked.source = data.source;
    for (const SolvedGame& game : data.solved)
        if (!known.contains(&game))
            unchecked.solved.push_back(game);
    if (QString reason; !ParseStore(SerializeStore(unchecked), puzzleCount_, &reason))
        return Fail(Failure::Invalid, QStringLiteral("ungültige Daten: %1").arg(reason));
    return CheckGame(data.game);
}

bool Store::CheckGame(const std::optional<SavedGame>& game)
{
    if (QString reason; game && !ParseGame(SerializeGame(*game), puzzleCount_, &reason))
        return Fail(Failure::Invalid, QStringLiteral("ungültige Daten: %1").arg(reason));
    return true;
}

bool Store::ReadForMerge(StoreData& onDisk)
{
    const FileRead read = ReadStoreFile(path_);
    // Deleted or put aside by another instance: saving was turned off
    // there. Another instance takes the file only, never its folder: a
    // folder gone (the write fails then) or made anew is something else.
    if (read.status == FileRead::Missing && expectFile_ && FolderOf(path_) == folder_)
        return Fail(Failure::Gone, QStringLiteral("„%1“ ist nicht mehr da").arg(QFileInfo(path_).fileName()));
    if (read.status == FileRead::Read && !knownBytes_.isEmpty() && read.bytes == knownBytes_) {
        onDisk = known_;
        return true;
    }
    const Verdict verdict = Judge(read, puzzleCount_, onDisk);
    if (verdict.kind == Verdict::LeftAlone)
        return Fail(Failure::LeftAlone, QStringLiteral("„%1“ %2").arg(QFileInfo(path_).fileName(), verdict.reason));
    if (verdict.kind == Verdict::Damaged) {
        if (KeepAside(path_).isEmpty())  // a damaged file is never overwritten
            return Fail(Failure::Damaged, QStringLiteral("die beschädigte Datei lässt sich nicht beiseitelegen"));
        onDisk = {};
    }
    return true;
}

bool Store::Write(StoreData merged)
{
    // Never a file Load would refuse as too large: the oldest solved games
    // give way, the best times stay.
    QByteArray bytes = SerializeStore(merged);
    if (bytes.size() > MaxStoreFileSize) {
        dropped_ = Shrink(merged, bytes);
        if (bytes.size() > MaxStoreFileSize)
            return Fail(Failure::TooLarge,
                        QStringLiteral("die Daten wären %1, auch nur mit den Bestzeiten").arg(SizeLimitText()));
    }

    // Every step of the write is checked, the sync to the disk included:
    // a full disk leaves the old file as it was. A game in progress is
    // written first, a finished one's file removed last.
    if (merged.game && !Wrote(WriteGame(merged.game)))
        return false;
    if (!Wrote(ReplaceFile(Calls(), path_, bytes)))
        return false;
    stamp_ = StampOf(path_);
    // The main file no longer holds a game, whatever format it had.
    StoreData remembered = merged;
    remembered.game.reset();
    Remember(bytes, remembered);
    written_ = std::move(merged);
    ExpectFile(true);
    return written_.game.has_value() || Wrote(WriteGame(std::nullopt));
}

bool Store::SaveGame(const std::optional<SavedGame>& game)
{
    ClearFailure();
    if (!CheckGame(game))
        return false;
    // Another instance wrote the main file, or it is gone: a whole save
    // merges, or finds out why not.
    const auto fresh = [&] {
        return expectFile_ && stamp_ && StampOf(path_) == stamp_;
    };
    if (fresh()) {
        const StoreLock lock = Lock();
        if (!Had(lock))
            return false;
        // Looked at again under the lock: no other instance writes now.
        if (fresh()) {
            if (!Wrote(WriteGame(game)))
                return false;
            written_.game = game;
            return true;
        }
    }
    // Save takes the lock itself, after this one is let go: a lock file
    // is not taken twice.
    StoreData data = written_;
    data.game = game;
    return Save(data);
}

}  // namespace trepix
