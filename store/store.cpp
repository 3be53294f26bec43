#include "store.h"

#include "storemessages.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <utility>

#include <unistd.h>

namespace trepix {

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
        result.problem = LeftAloneLine(QFileInfo(path_).fileName(), verdict.reason);
        break;
    case Verdict::Damaged:
        result.problem = DamagedLine(verdict.reason, result.keptAs);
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
    if (read.status == FileRead::NotRegular) {
        result.problem = GameNotRegularLine(QFileInfo(GamePath()).fileName(), read.type);
        return;
    }
    QString reason;
    if (read.status == FileRead::Read)
        ParseGame(read.bytes, puzzleCount_, &reason);
    else
        reason = read.status == FileRead::TooLarge ? TooLargeReason() : UnreadableReason();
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
    result.problem = DamagedGameLine(reason, keptAs);
}

QString Store::KeepDamagedAside(const QString& path, const std::function<bool()>& stillDamaged)
{
    const StoreLock lock = Lock();
    if (!lock.Locked() || !stillDamaged())
        return {};
    return KeepAside(path, now_());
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
        return Fail(Failure::Locked, LockedText());
    return Fail(Failure::Write, NoLockFileText(NoLockFileError(path_)));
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
    return Write(MergedData(data, onDisk));
}

bool Store::Check(const StoreData& data)
{
    // The solved games this store read or wrote itself were checked then;
    // the rest is checked now.
    StoreData unchecked;
    unchecked.difficulty = data.difficulty;
    unchecked.source = data.source;
    unchecked.solved = SolvedNotAmong(data.solved, known_.solved);
    unchecked.unsolved = SolvedNotAmong(data.unsolved, known_.unsolved);
    if (QString reason; !ParseStore(SerializeStore(unchecked), puzzleCount_, &reason))
        return Fail(Failure::Invalid, InvalidDataText(reason));
    return CheckGame(data.game);
}

bool Store::CheckGame(const std::optional<SavedGame>& game)
{
    if (QString reason; game && !ParseGame(SerializeGame(*game), puzzleCount_, &reason))
        return Fail(Failure::Invalid, InvalidDataText(reason));
    return true;
}

bool Store::ReadForMerge(StoreData& onDisk)
{
    const FileRead read = ReadStoreFile(path_);
    // Deleted or put aside by another instance: saving was turned off
    // there. Another instance takes the file only, never its folder: a
    // folder gone (the write fails then) or made anew is something else.
    if (read.status == FileRead::Missing && expected_.TakenAway(path_))
        return Fail(Failure::Gone, GoneText(QFileInfo(path_).fileName()));
    if (read.status == FileRead::Read && !knownBytes_.isEmpty() && read.bytes == knownBytes_) {
        onDisk = known_;
        return true;
    }
    const Verdict verdict = Judge(read, puzzleCount_, onDisk);
    if (verdict.kind == Verdict::LeftAlone)
        return Fail(Failure::LeftAlone, LeftAloneText(QFileInfo(path_).fileName(), verdict.reason));
    if (verdict.kind == Verdict::Damaged) {
        if (KeepAside(path_, now_()).isEmpty())  // a damaged file is never overwritten
            return Fail(Failure::Damaged, DamagedNotMovedText());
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
        dropped_ = Shrink(merged, bytes, MaxStoreFileSize - ShrinkHeadroom);
        if (bytes.size() > MaxStoreFileSize)
            return Fail(Failure::TooLarge, TooLargeText());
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
        return expected_.Expected() && stamp_ && StampOf(path_) == stamp_;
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
