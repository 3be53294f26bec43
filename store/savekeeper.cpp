#include "savekeeper.h"

#include "aidnames.h"
#include "besttimes.h"
#include "codetext.h"
#include "notestext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <atomic>
#include <future>
#include <utility>

namespace trepix {

namespace {

// Makes folder and the folders above it that are missing, each for its
// owner alone (0700), as the XDG base directory rules ask of folders made
// for the user's data; folders that exist stay as they are.
bool MakePrivateFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath() && !MakePrivateFolder(parent))
        return false;
    return ::mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), 0700) == 0 || info.isDir();
}

}  // namespace

// Shared by the keeper and the job, which may outlive it: a job that begins
// after the keeper read for itself touches nothing but this.
struct SaveKeeper::PendingRead {
    Store* store = nullptr;  // the keeper's, which waits for a job that read
    std::function<void()> done;
    std::atomic<bool> begun{false};
    std::promise<void> read;
    std::future<void> readFuture = read.get_future();
    LoadResult result;

    // Reads, unless that has begun elsewhere; whether it read here.
    bool Read()
    {
        if (begun.exchange(true))
            return false;
        result = store->Load();
        return true;
    }
};

SavedGame ToSavedGame(const GameSnapshot& snapshot)
{
    SavedGame game;
    game.code = CodeText(snapshot.ref);
    for (std::size_t i = 0; i < game.notes.size(); ++i)
        game.notes[i] = NotesToText(snapshot.notes[i]);
    game.elapsedMilliseconds = snapshot.elapsedMilliseconds;
    game.showCorrect = snapshot.showCorrect;
    game.showCandidates = snapshot.showCandidates;
    game.aids = AidNames(snapshot.aids);
    return game;
}

GameSnapshot ToSnapshot(const SavedGame& game, int puzzleCount)
{
    GameSnapshot snapshot;
    // A code the file held has been read already; one that names no puzzle
    // leaves a reference no game can be set up from.
    snapshot.ref = RefOfCode(game.code, puzzleCount).value_or(PuzzleRef::Collection(0, 0));
    for (std::size_t i = 0; i < game.notes.size(); ++i)
        snapshot.notes[i] = TextToNotes(game.notes[i]);
    snapshot.elapsedMilliseconds = game.elapsedMilliseconds;
    snapshot.showCorrect = game.showCorrect;
    snapshot.showCandidates = game.showCandidates;
    snapshot.aids = AidsFromNames(game.aids);
    return snapshot;
}

SaveKeeper::SaveKeeper(QString path, int puzzleCount, std::function<QDateTime()> now)
    : path_(std::move(path)), puzzleCount_(puzzleCount), now_(std::move(now))
{
    if (!now_)
        now_ = [] { return QDateTime::currentDateTime(); };
}

SaveKeeper::~SaveKeeper()
{
    // A job reading reads through the store; one not begun never will.
    if (pending_ && pending_->begun.exchange(true))
        pending_->readFuture.wait();
}

QString SaveKeeper::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/trepix.json");
}

void SaveKeeper::SetLockTimes(int timeout, int staleTime)
{
    lockTimeout_ = timeout;
    staleLockTime_ = staleTime;
}

std::unique_ptr<Store> SaveKeeper::OpenStore() const
{
    auto store = std::make_unique<Store>(path_, puzzleCount_, now_);
    // The game saves after every move, and a save takes milliseconds:
    // waiting long for another instance's lock would only freeze the game,
    // and a lock left empty by a crash need not hold off saving for long.
    store->SetLockTimeout(lockTimeout_);
    store->SetStaleLockTime(staleLockTime_);
    store->SetFileCalls(fileCalls_);
    return store;
}

QStringList SaveKeeper::Open()
{
    // Only whether the file is there: nothing is read while saving is off.
    if (path_.isEmpty() || !QFileInfo::exists(path_))
        return {};
    store_ = OpenStore();
    return Opened(store_->Load());
}

QStringList SaveKeeper::OpenGameFirst(const ReadRunner& run, std::function<void()> done)
{
    if (path_.isEmpty() || !QFileInfo::exists(path_))
        return {};
    store_ = OpenStore();
    earlyGame_ = store_->ReadGame();
    pending_ = std::make_shared<PendingRead>();
    pending_->store = store_.get();
    pending_->done = std::move(done);
    run([pending = pending_] {
        if (!pending->Read())
            return;
        // Told before the keeper may go on: it waits for this too.
        if (pending->done)
            pending->done();
        pending->read.set_value();
    });
    return {};
}

QStringList SaveKeeper::FinishReading()
{
    if (!pending_)
        return {};
    const std::shared_ptr<PendingRead> pending = std::exchange(pending_, nullptr);
    if (!pending->Read())
        pending->readFuture.wait();
    earlyGame_.reset();
    return Opened(std::move(pending->result));
}

QStringList SaveKeeper::Opened(LoadResult loaded)
{
    if (loaded.leftAlone)
        return StopSaving(loaded.problem + QStringLiteral(" Das Speichern bleibt aus."));
    saved_ = std::move(loaded.data);
    QStringList told;
    if (!loaded.problem.isEmpty())
        told << loaded.problem;
    // A damaged file moved aside leaves the place empty: a new file takes
    // it at once, or another window saving meanwhile would find its file
    // gone and stop. A file of an older format is written in the current
    // one at once, so that every later save is the short one.
    // When that fails, the next save is a whole one and tells why.
    if (!loaded.keptAs.isEmpty() || (loaded.format != 0 && loaded.format < StoreFormatVersion))
        wholeOwed_ = !WriteStore(saved_, told);
    return told;
}

QStringList SaveKeeper::StopSaving(const QString& why)
{
    store_.reset();
    saved_ = {};
    return {why};
}

std::optional<GameSnapshot> SaveKeeper::KeptGame() const
{
    const std::optional<SavedGame>& game = pending_ ? earlyGame_ : saved_.game;
    if (!store_ || !game)
        return std::nullopt;
    return ToSnapshot(*game, puzzleCount_);
}

QStringList SaveKeeper::TurnOn(const GameSession& session)
{
    QStringList problems = FinishReading();
    if (store_ || path_.isEmpty())
        return problems;
    MakePrivateFolder(QFileInfo(path_).absolutePath());
    store_ = OpenStore();
    // What the player put aside when turning saving off comes back.
    store_->TakeBack();
    LoadResult loaded = store_->Load();
    if (loaded.leftAlone)
        return problems + StopSaving(loaded.problem + QStringLiteral(" Das Speichern bleibt aus."));
    if (!loaded.problem.isEmpty())
        problems << loaded.problem;
    // The game on the board and the difficulty chosen now replace what the
    // file held of them; its best times stay.
    StoreData data = std::move(loaded.data);
    data.difficulty = session.Difficulty();
    data.source = session.Source();
    const auto snapshot = session.Snapshot();
    data.game = snapshot ? std::optional(ToSavedGame(*snapshot)) : std::nullopt;
    if (!WriteStore(data, problems)) {
        problems << QStringLiteral("Das Speichern ließ sich nicht einschalten: „%1“ kann nicht angelegt werden (%2).")
                        .arg(QDir::toNativeSeparators(path_), store_->FailureText());
        store_.reset();
        saved_ = {};
    }
    return problems;
}

QStringList SaveKeeper::TurnOff(Off how)
{
    QStringList told = FinishReading();
    if (!store_)
        return told;
    switch (how) {
    case Off::Delete:
        if (!store_->Remove())
            return told << QStringLiteral("Die gespeicherten Daten konnten nicht gelöscht werden.");
        break;
    case Off::PutAside:
        if (!store_->PutAside())
            return told << QStringLiteral("Die gespeicherten Daten konnten nicht beiseitegelegt werden.");
        break;
    }
    store_.reset();
    saved_ = {};
    return told;
}

QStringList SaveKeeper::Keep(const GameSession& session)
{
    QStringList told = FinishReading();
    return told + Write(session, Changed);
}

QStringList SaveKeeper::KeepWithTime(const GameSession& session)
{
    QStringList told = FinishReading();
    return told + Write(session, Always);
}

QStringList SaveKeeper::RecordSolve(const SolveRecord& solve, const GameSession& session, const QDate& day)
{
    // Recorded among every game solved before, read or not.
    QStringList told = FinishReading();
    if (!store_)
        return told;
    // A puzzle of unknown grade has no place among the best times; one the
    // player entered that only trying solves has one without a grade.
    if (IsGrade(solve.grade) || (solve.ref.IsEntered() && solve.grade == NoGrade))
        RecordSolved(saved_, SolvedGame{CodeText(solve.ref), solve.grade, solve.milliseconds, AidNames(solve.aids),
                                        now_().date(), GameOutcome::Solved, day});
    return told + Write(session, WithSolved);
}

QStringList SaveKeeper::RecordEnded(const SolvedGame& game, const GameSession& session)
{
    QStringList told = FinishReading();
    if (!store_)
        return told;
    if (game.outcome == GameOutcome::Solved)
        RecordSolved(saved_, game);
    else
        saved_.unsolved.push_back(game);
    return told + Write(session, WithSolved);
}

QStringList SaveKeeper::Write(const GameSession& session, What what)
{
    // Nothing before the first game: a kept game waits to be resumed.
    if (!store_ || !session.Current())
        return {};
    const auto snapshot = session.Snapshot();
    std::optional<SavedGame> game = snapshot ? std::optional(ToSavedGame(*snapshot)) : std::nullopt;
    const bool settings = saved_.difficulty != session.Difficulty() || saved_.source != session.Source();
    if (what == Changed && !settings) {
        // A click that changes nothing writes nothing.
        std::optional<SavedGame> before = saved_.game;
        if (before && game)
            before->elapsedMilliseconds = game->elapsedMilliseconds;
        if (before == game)
            return {};
    }
    QStringList problems;
    bool written = false;
    // A whole write that failed is made up for by the next one.
    if (settings || what == WithSolved || wholeOwed_) {
        StoreData data = saved_;
        data.difficulty = session.Difficulty();
        data.source = session.Source();
        data.game = std::move(game);
        written = WriteStore(data, problems);
        wholeOwed_ = !written;
    } else {
        // A move: the game's own small file alone.
        written = store_->SaveGame(game);
        if (written)
            Written(problems);
    }
    if (written)
        return problems;
    // A file this Trepix may not write over ends saving here, and so does
    // the file gone: saving was turned off in another window, and the
    // windows of one player agree on it.
    switch (store_->LastFailure()) {
    case Store::Failure::LeftAlone:
        return StopSaving(QStringLiteral("Spielstand und Bestzeiten werden nicht mehr gespeichert: %1; Trepix lässt "
                                         "die Datei, wie sie ist.")
                              .arg(store_->FailureText()));
    case Store::Failure::Gone:
        return StopSaving(QStringLiteral("Spielstand und Bestzeiten werden nicht mehr gespeichert: %1, gelöscht oder "
                                         "beiseitegelegt, wohl in einem anderen Trepix-Fenster.")
                              .arg(store_->FailureText()));
    default:
        break;
    }
    if (std::exchange(writeFailureTold_, true))
        return {};
    // Told once; the game goes on and the next change tries again. The file
    // keeps what was last saved.
    return {QStringLiteral("Spielstand und Bestzeiten konnten nicht gespeichert werden (%1); die Datei behält, "
                           "was zuletzt gespeichert wurde.")
                .arg(store_->FailureText())};
}

bool SaveKeeper::WriteStore(const StoreData& data, QStringList& problems)
{
    if (!store_->Save(data))
        return false;
    Written(problems);
    return true;
}

void SaveKeeper::Written(QStringList& problems)
{
    saved_ = store_->Written();
    if (const int dropped = store_->Dropped(); dropped > 0 && !std::exchange(shrinkTold_, true)) {
        const QString games =
            dropped == 1 ? QStringLiteral("das älteste Spiel, das keine Bestzeit hält, wurde")
                         : QStringLiteral("die %1 ältesten Spiele, die keine Bestzeit halten, wurden").arg(dropped);
        problems << QStringLiteral("Die gespeicherten Daten haben ihre Höchstgröße von %1 MB erreicht: %2 entfernt; "
                                   "jede Bestzeit bleibt.")
                        .arg(QString::number(MaxStoreFileSize / (1024 * 1024)), games);
    }
}

}  // namespace trepix
