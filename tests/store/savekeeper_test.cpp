#include "besttimes.h"
#include "board_fill.h"
#include "codetext.h"
#include "example_puzzle.h"
#include "fake_time.h"
#include "gamesession.h"
#include "grades.h"
#include "gtest_random.h"
#include "savekeeper.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace trepix {
namespace {

using test::FakeTime;
using test::FillSolutionExcept;
using test::GTestRandom;

constexpr double Minute = 1.0 / 1440.0;
const QDateTime SolveDay(QDate(2026, 5, 4), QTime(20, 15));

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A session on two copies of the example puzzle (1 "mittel", 2 "schwer")
// and a keeper whose file lies in a fresh folder, one level down.
class SaveKeeperTest : public ::testing::Test {
protected:
    SaveKeeperTest()
        : list(PuzzleList::FromText("2\n" + test::Block(1, test::ExampleSolution, test::ExampleMask) +
                                    test::Block(2, test::ExampleSolution, test::ExampleMask) + "[\n")),
          session(list, random, time)
    {
        random.generateInts(3).unscriptedReal(0.99);
        time.now = 0.25;
        session.SetPuzzleGrades({0, GradeModerate, GradeTough});
        keeper = MakeKeeper();
    }

    std::unique_ptr<SaveKeeper> MakeKeeper()
    {
        auto made = std::make_unique<SaveKeeper>(Path(), 2, [] { return SolveDay; });
        made->SetLockTimes(0, 60'000);
        return made;
    }
    QString Path() const { return dir.path() + QStringLiteral("/Trepix/trepix.json"); }
    // The main file, with the game from its own file.
    std::optional<StoreData> OnDisk() const
    {
        auto data = ParseStore(ReadAll(Path()), 2);
        if (data && QFileInfo::exists(Path() + QStringLiteral(".game")))
            data->game = ParseGame(ReadAll(Path() + QStringLiteral(".game")), 2);
        return data;
    }
    // Everything in the folder, the file's own folder included.
    QStringList Files() const
    {
        QStringList files = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        files += QDir(dir.path() + QStringLiteral("/Trepix")).entryList(QDir::Files | QDir::Hidden);
        return files;
    }
    void StartPuzzle(int puzzle)
    {
        random.ints = {puzzle - 1};
        ASSERT_NE(session.NewGame(), NoChange);
        ASSERT_EQ(session.game().LastPuzzle, puzzle);
    }
    std::pair<int, int> OpenCell(int skip = 0) const { return test::OpenCell(session.board(), skip); }
    // Plays the game on the board to its end, with "Feld ausfüllen" once.
    SolveRecord Solve()
    {
        const auto last = OpenCell();
        FillSolutionExcept(session.game().board, {last});
        session.FillOneCell();
        time.Advance(5 * Minute);
        session.CommitEntry(last.first, last.second, std::to_string(session.board().Solution[last.first][last.second]));
        auto solved = session.CompletionTest();
        EXPECT_TRUE(solved);
        return solved.value_or(SolveRecord{});
    }

    QTemporaryDir dir;
    PuzzleList list;
    GTestRandom random;
    FakeTime time;
    GameSession session;
    std::unique_ptr<SaveKeeper> keeper;
};

TEST_F(SaveKeeperTest, SavingOffReadsAndWritesNothing)
{
    EXPECT_TRUE(keeper->Open().isEmpty());
    EXPECT_FALSE(keeper->Saving());
    StartPuzzle(1);
    session.CommitEntry(OpenCell().first, OpenCell().second, "7");
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    EXPECT_TRUE(keeper->KeepWithTime(session).isEmpty());
    EXPECT_TRUE(keeper->RecordSolve(Solve(), session).isEmpty());
    EXPECT_TRUE(keeper->TurnOff(SaveKeeper::Off::PutAside).isEmpty());
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(keeper->Saved(), StoreData());
}

TEST_F(SaveKeeperTest, TurningSavingOnKeepsTheGameAndTheDifficulty)
{
    session.SetDifficulty(GradeTough);
    random.ints = {0};  // the one puzzle of that grade
    session.NewGame();
    ASSERT_EQ(session.game().LastPuzzle, 2);
    const auto cell = OpenCell();
    session.CommitEntry(cell.first, cell.second, "35");
    EXPECT_TRUE(keeper->TurnOn(session).isEmpty());
    EXPECT_TRUE(keeper->Saving());
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->difficulty, GradeTough);
    ASSERT_TRUE(disk->game);
    EXPECT_EQ(*disk->game, ToSavedGame(*session.Snapshot()));
    EXPECT_EQ(*disk, keeper->Saved());

    // A second keeper on the same file, as at the next start, finds it.
    auto next = MakeKeeper();
    EXPECT_TRUE(next->Open().isEmpty());
    EXPECT_TRUE(next->Saving());
    EXPECT_EQ(next->KeptGame(), session.Snapshot());
}

TEST_F(SaveKeeperTest, OnlyAChangeWorthKeepingIsWritten)
{
    StartPuzzle(1);
    keeper->TurnOn(session);
    const QByteArray first = ReadAll(Path());

    // The clock alone moving on, a free display option switched back and
    // forth, an undo with nothing to undo: the file stays as it was.
    time.Advance(3 * Minute);
    session.Undo();
    session.SetShowCandidates(false);
    session.SetShowCandidates(true);
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    EXPECT_EQ(ReadAll(Path()), first);

    // A move is written, with the time it shows by then.
    const auto cell = OpenCell();
    session.CommitEntry(cell.first, cell.second, "4");
    keeper->Keep(session);
    ASSERT_TRUE(OnDisk()->game);
    EXPECT_EQ(OnDisk()->game->notes[std::size_t((cell.second - 1) * 9 + cell.first - 1)], "4");
    EXPECT_EQ(OnDisk()->game->elapsedMilliseconds, 3 * 60'000);

    // So is a new difficulty, and the time on closing.
    session.SetDifficulty(GradeModerate);
    keeper->Keep(session);
    EXPECT_EQ(OnDisk()->difficulty, GradeModerate);
    time.Advance(Minute);
    keeper->KeepWithTime(session);
    EXPECT_EQ(OnDisk()->game->elapsedMilliseconds, 4 * 60'000);
}

TEST_F(SaveKeeperTest, ASolveIsRecordedWithItsGradeTimeAidsAndDay)
{
    StartPuzzle(2);
    keeper->TurnOn(session);
    const SolveRecord solve = Solve();
    EXPECT_TRUE(keeper->RecordSolve(solve, session).isEmpty());
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    const SolvedGame expected{CodeText(*session.Current()), GradeTough, 15 * 60'000, {QStringLiteral("fillOneCell")}, SolveDay.date()};
    ASSERT_EQ(disk->solved.size(), 1u);
    EXPECT_EQ(disk->solved[0], expected);
    EXPECT_FALSE(disk->game);  // a solved game is not kept

    // A puzzle of unknown grade has no best time, but its end is kept.
    session.SetPuzzleGrades({});
    StartPuzzle(1);
    keeper->Keep(session);
    EXPECT_TRUE(OnDisk()->game);
    keeper->RecordSolve(Solve(), session);
    EXPECT_EQ(OnDisk()->solved.size(), 1u);
    EXPECT_FALSE(OnDisk()->game);
}

TEST_F(SaveKeeperTest, AFailedWriteIsToldOnceAndLaterWritesCatchUp)
{
    StartPuzzle(1);
    keeper->TurnOn(session);
    {
        // Another Trepix holds the lock and does not let go.
        QLockFile other(Path() + QStringLiteral(".lock"));
        ASSERT_TRUE(other.tryLock(0));
        session.CommitEntry(OpenCell().first, OpenCell().second, "1");
        EXPECT_EQ(keeper->Keep(session).size(), 1);
        session.CommitEntry(OpenCell(1).first, OpenCell(1).second, "2");
        EXPECT_TRUE(keeper->Keep(session).isEmpty());  // told once only
        EXPECT_TRUE(keeper->RecordSolve(Solve(), session).isEmpty());
        EXPECT_TRUE(OnDisk()->solved.empty());
    }
    // Free again: the next write brings everything, the solve included.
    StartPuzzle(2);
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->solved.size(), 1u);
    ASSERT_TRUE(disk->game);
    EXPECT_EQ(CollectionNumberOfCode(disk->game->code), 2);
}

// File system calls that fail at one step of replacing the file, as a full
// disk, a quota, an I/O error or a file system that cuts writes short
// would, from Break() until Heal(). The real calls do the rest.
class FailingCalls : public FileCalls {
public:
    enum class Step { Open, Write, Sync, Link, Close, Rename };

    // A write step with takes > 0 writes that many bytes of each new file,
    // then fails; with error 0 it writes nothing and reports no error.
    FailingCalls(Step step, int error, size_t takes) : step_(step), error_(error), takes_(takes) {}

    void Break() { failing_ = true; }
    void Heal() { failing_ = false; }
    // Whether a new file was written unnamed, so that naming it is a step.
    bool Linked() const { return linked_; }

    int Open(const char* path, int flags, mode_t mode) override
    {
        written_ = 0;
        return Fails(Step::Open) ? -1 : FileCalls::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const char* data, size_t size) override
    {
        if (failing_ && step_ == Step::Write && written_ < takes_) {
            const ssize_t n = FileCalls::Write(fd, data, std::min(size, takes_ - written_));
            written_ += size_t(std::max<ssize_t>(n, 0));
            return n;
        }
        if (failing_ && step_ == Step::Write && error_ == 0)
            return 0;
        return Fails(Step::Write) ? -1 : FileCalls::Write(fd, data, size);
    }
    int Sync(int fd) override { return Fails(Step::Sync) ? -1 : FileCalls::Sync(fd); }
    int Link(int fd, const char* path) override
    {
        linked_ = true;
        return Fails(Step::Link) ? -1 : FileCalls::Link(fd, path);
    }
    int Close(int fd) override
    {
        // Closed all the same, as on a network file system that reports a
        // failed write only here.
        const int result = FileCalls::Close(fd);
        return Fails(Step::Close) ? -1 : result;
    }
    int Rename(const char* from, const char* to) override
    {
        return Fails(Step::Rename) ? -1 : FileCalls::Rename(from, to);
    }

private:
    bool Fails(Step step)
    {
        if (!failing_ || step != step_)
            return false;
        errno = error_;
        return true;
    }

    Step step_;
    int error_;
    size_t takes_;
    bool failing_ = false;
    bool linked_ = false;
    size_t written_ = 0;
};

struct WriteFailureCase {
    const char* name;
    FailingCalls::Step step;
    int error;
    size_t takes;  // bytes a failing write takes first
    const char* told;
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

const WriteFailureCase WriteFailureCases[] = {
    {"NoRoomForANewFile", FailingCalls::Step::Open, ENOSPC, 0, "kein Platz mehr auf dem Datenträger"},
    {"DiskFullAtTheFirstByte", FailingCalls::Step::Write, ENOSPC, 0, "kein Platz mehr auf dem Datenträger"},
    {"DiskFullAfterSomeBytes", FailingCalls::Step::Write, ENOSPC, 512, "kein Platz mehr auf dem Datenträger"},
    {"QuotaReachedAfterSomeBytes", FailingCalls::Step::Write, EDQUOT, 100, "der zugeteilte Speicherplatz ist erschöpft"},
    {"WriteTakesNothing", FailingCalls::Step::Write, 0, 0, "Ein-/Ausgabefehler des Datenträgers"},
    {"SyncFails", FailingCalls::Step::Sync, EIO, 0, "Ein-/Ausgabefehler des Datenträgers"},
    {"NoRoomForTheName", FailingCalls::Step::Link, ENOSPC, 0, "kein Platz mehr auf dem Datenträger"},
    {"CloseReportsTheFailedWrite", FailingCalls::Step::Close, EDQUOT, 0, "der zugeteilte Speicherplatz ist erschöpft"},
    {"RenameFails", FailingCalls::Step::Rename, EROFS, 0, "der Datenträger ist schreibgeschützt"},
};

class SaveKeeperWriteFailureTest : public SaveKeeperTest, public ::testing::WithParamInterface<WriteFailureCase> {};

// Whatever step fails, the file keeps the bytes it had, nothing new stays
// beside it, and the player is told once, with the reason; once the disk
// takes writes again, the next change is kept with everything before it.
TEST_P(SaveKeeperWriteFailureTest, LeavesTheOldFileAndIsToldOnce)
{
    const WriteFailureCase& c = GetParam();
    const auto calls = std::make_shared<FailingCalls>(c.step, c.error, c.takes);
    keeper->SetFileCalls(calls);
    StartPuzzle(1);
    ASSERT_TRUE(keeper->TurnOn(session).isEmpty());
    keeper->RecordSolve(Solve(), session);
    StartPuzzle(2);
    keeper->Keep(session);
    // A move writes the game's own file.
    const QByteArray before = ReadAll(Path());
    const QByteArray gameBefore = ReadAll(Path() + QStringLiteral(".game"));
    ASSERT_TRUE(ParseStore(before, 2));
    ASSERT_TRUE(ParseGame(gameBefore, 2));
    ASSERT_GT(gameBefore.size(), qsizetype(c.takes) * 2) << "a failing write must fall well within the file";
    const QStringList files = Files();

    calls->Break();
    session.CommitEntry(OpenCell().first, OpenCell().second, "1");
    const QStringList told = keeper->Keep(session);
    if (c.step == FailingCalls::Step::Link && !calls->Linked())
        GTEST_SKIP() << "the file system of the temporary folder has no unnamed files (O_TMPFILE): no naming step";
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.told))) << told[0].toStdString();
    EXPECT_EQ(ReadAll(Path()), before);
    EXPECT_EQ(ReadAll(Path() + QStringLiteral(".game")), gameBefore);
    EXPECT_EQ(Files(), files) << "nothing new beside the file";
    EXPECT_TRUE(keeper->Saving());

    // Told once, however often it fails again.
    session.CommitEntry(OpenCell(1).first, OpenCell(1).second, "2");
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    EXPECT_TRUE(keeper->KeepWithTime(session).isEmpty());
    EXPECT_EQ(ReadAll(Path()), before);
    EXPECT_EQ(ReadAll(Path() + QStringLiteral(".game")), gameBefore);
    EXPECT_EQ(Files(), files);

    calls->Heal();
    session.CommitEntry(OpenCell(2).first, OpenCell(2).second, "3");
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->solved.size(), 1u);
    ASSERT_TRUE(disk->game);
    EXPECT_EQ(*disk->game, ToSavedGame(*session.Snapshot()));
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveKeeperWriteFailureTest, ::testing::ValuesIn(WriteFailureCases),
                         [](const ::testing::TestParamInfo<WriteFailureCase>& info) { return info.param.name; });

// A store at its size limit: the game in progress has a file of its own
// and leaves it as it is; the next solve makes room by leaving out the
// oldest solved games, and the player is told so once.
TEST_F(SaveKeeperTest, AStoreAtItsSizeLimitMakesRoomAndTellsOnce)
{
    // Games whose lines all take the same bytes, as many as fit.
    const auto solved = [](int i) {
        return SolvedGame{CollectionCode(1 + i % 2), GradeModerate + i % 2, 100'000 + i % 800'000, {}, QDate(2000, 1, 1).addDays(i / 100)};
    };
    StoreData full;
    full.solved.push_back(solved(0));
    const qint64 count = 1 + (MaxStoreFileSize - SerializeStore(full).size()) / SolvedGameBytes(solved(0));
    for (int i = 1; i < count; ++i)
        full.solved.push_back(solved(i));
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    const QByteArray bytes = SerializeStore(full);
    ASSERT_LE(bytes.size(), MaxStoreFileSize);
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    ASSERT_TRUE(keeper->Open().isEmpty());

    StartPuzzle(1);
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    EXPECT_EQ(ReadAll(Path()), bytes);
    const QStringList told = keeper->RecordSolve(Solve(), session);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Die gespeicherten Daten haben ihre Höchstgröße von 8 MB erreicht")))
        << told[0].toStdString();
    EXPECT_LE(QFileInfo(Path()).size(), MaxStoreFileSize);
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_LT(disk->solved.size(), full.solved.size());
    EXPECT_EQ(*disk, keeper->Saved());

    StartPuzzle(2);
    session.CommitEntry(OpenCell().first, OpenCell().second, "1");
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    EXPECT_TRUE(keeper->RecordSolve(Solve(), session).isEmpty());
    EXPECT_EQ(OnDisk()->solved.size(), disk->solved.size() + 1);
}

// Where the file belongs lies one of a newer Trepix, a FIFO or a folder:
// at the start and when the player turns saving on, saving stays off, the
// player is told, and what lies there stays as it is.
TEST_F(SaveKeeperTest, AFileTheStoreLeavesAloneKeepsSavingOff)
{
    const QByteArray newer = R"({"format": 5, "difficulty": 0, "solved": []})";
    const struct {
        const char* name;
        std::function<bool()> make;
        const char* told;
    } cases[] = {
        {"newer", [&] { QFile file(Path()); return file.open(QIODevice::WriteOnly) && file.write(newer) > 0; },
         "„trepix.json“ stammt von einer neueren Trepix-Version"},
        {"fifo", [&] { return ::mkfifo(QFile::encodeName(Path()).constData(), 0600) == 0; },
         "„trepix.json“ ist eine benannte Pipe (FIFO)"},
        {"folder", [&] { return QDir().mkdir(Path()); }, "„trepix.json“ ist ein Ordner"},
    };
    StartPuzzle(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QFileInfo(Path()).absolutePath()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path()).absolutePath()));
        ASSERT_TRUE(c.make());
        const QFileInfo before(Path());
        keeper = MakeKeeper();

        const QStringList atStart = keeper->Open();
        ASSERT_EQ(atStart.size(), 1);
        EXPECT_TRUE(atStart[0].startsWith(QString::fromUtf8(c.told))) << atStart[0].toStdString();
        EXPECT_TRUE(atStart[0].endsWith(QStringLiteral("Das Speichern bleibt aus."))) << atStart[0].toStdString();
        EXPECT_FALSE(keeper->Saving());
        EXPECT_TRUE(keeper->Keep(session).isEmpty());

        const QStringList turningOn = keeper->TurnOn(session);
        ASSERT_EQ(turningOn.size(), 1);
        EXPECT_TRUE(turningOn[0].startsWith(QString::fromUtf8(c.told)));
        EXPECT_FALSE(keeper->Saving());

        const QFileInfo after(Path());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(QDir(QFileInfo(Path()).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                    QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("trepix.json")});
        if (before.isFile()) {
            EXPECT_EQ(ReadAll(Path()), newer);
        }
    }
}

// A newer Trepix writes the file while this one saves: this one stops
// saving, says so once, and leaves the newer file as it is.
TEST_F(SaveKeeperTest, ANewerFileTurningUpWhileSavingEndsSaving)
{
    StartPuzzle(1);
    ASSERT_TRUE(keeper->TurnOn(session).isEmpty());
    const QByteArray newer = R"({"format": 5, "difficulty": 0, "solved": []})";
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(newer);
    }
    session.CommitEntry(OpenCell().first, OpenCell().second, "1");
    const QStringList told = keeper->Keep(session);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], QStringLiteral("Spielstand und Bestzeiten werden nicht mehr gespeichert: „trepix.json“ stammt "
                                      "von einer neueren Trepix-Version; Trepix lässt die Datei, wie sie ist."));
    EXPECT_FALSE(keeper->Saving());
    EXPECT_EQ(keeper->Saved(), StoreData{});
    session.CommitEntry(OpenCell(1).first, OpenCell(1).second, "2");
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    EXPECT_TRUE(keeper->KeepWithTime(session).isEmpty());
    EXPECT_EQ(ReadAll(Path()), newer);
}

// Two windows save into one file; one turns saving off, deleting the file
// or putting it aside. The other, at its next change, finds the file gone:
// it stops saving, says so once, and the file stays deleted or put aside.
TEST_F(SaveKeeperTest, SavingTurnedOffInAnotherWindowStopsHereToo)
{
    for (const SaveKeeper::Off how : {SaveKeeper::Off::Delete, SaveKeeper::Off::PutAside}) {
        SCOPED_TRACE(how == SaveKeeper::Off::Delete ? "delete" : "put aside");
        QDir(QFileInfo(Path()).absolutePath()).removeRecursively();
        StartPuzzle(1);
        keeper = MakeKeeper();
        ASSERT_TRUE(keeper->TurnOn(session).isEmpty());
        keeper->RecordSolve(Solve(), session);
        auto other = MakeKeeper();
        ASSERT_TRUE(other->Open().isEmpty());
        ASSERT_TRUE(other->Saving());

        ASSERT_TRUE(keeper->TurnOff(how).isEmpty());
        const QByteArray putAside = ReadAll(Path() + QStringLiteral(".off"));
        const QStringList files = Files();

        StartPuzzle(2);
        const QStringList told = other->Keep(session);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0], QStringLiteral("Spielstand und Bestzeiten werden nicht mehr gespeichert: „trepix.json“ ist "
                                          "nicht mehr da, gelöscht oder beiseitegelegt, wohl in einem anderen "
                                          "Trepix-Fenster."));
        EXPECT_FALSE(other->Saving());
        EXPECT_EQ(other->Saved(), StoreData{});
        // Nothing more is said or written, the solve and the close included.
        session.CommitEntry(OpenCell().first, OpenCell().second, "1");
        EXPECT_TRUE(other->Keep(session).isEmpty());
        EXPECT_TRUE(other->RecordSolve(Solve(), session).isEmpty());
        EXPECT_TRUE(other->KeepWithTime(session).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Path()));
        EXPECT_EQ(Files(), files);
        EXPECT_EQ(ReadAll(Path() + QStringLiteral(".off")), putAside);
    }
}

// A window that moved a damaged file aside makes a new one at once: a
// window saving meanwhile finds a file and goes on.
TEST_F(SaveKeeperTest, ADamagedFileMovedAsideIsReplacedAtOnce)
{
    StartPuzzle(1);
    ASSERT_TRUE(keeper->TurnOn(session).isEmpty());
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ broken");
    }
    auto other = MakeKeeper();
    ASSERT_EQ(other->Open().size(), 1);
    EXPECT_TRUE(other->Saving());
    EXPECT_EQ(OnDisk(), StoreData{});
    session.CommitEntry(OpenCell().first, OpenCell().second, "1");
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    EXPECT_TRUE(keeper->Saving());
}

TEST_F(SaveKeeperTest, TurningSavingOffDeletesOrPutsAsideAndOnAgainTakesItBack)
{
    StartPuzzle(1);
    keeper->TurnOn(session);
    keeper->RecordSolve(Solve(), session);
    const QString aside = Path() + QStringLiteral(".off");

    EXPECT_TRUE(keeper->TurnOff(SaveKeeper::Off::PutAside).isEmpty());
    EXPECT_FALSE(keeper->Saving());
    EXPECT_FALSE(QFileInfo::exists(Path()));
    EXPECT_TRUE(QFileInfo::exists(aside));
    EXPECT_TRUE(keeper->Saved().solved.empty());
    // Off, nothing is written, wherever the game goes.
    StartPuzzle(2);
    keeper->KeepWithTime(session);
    EXPECT_FALSE(QFileInfo::exists(Path()));

    // On again: the best times come back, with the game on the board now.
    EXPECT_TRUE(keeper->TurnOn(session).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(aside));
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->solved.size(), 1u);
    EXPECT_EQ(CollectionNumberOfCode(OnDisk()->game->code), 2);

    EXPECT_TRUE(keeper->TurnOff(SaveKeeper::Off::Delete).isEmpty());
    EXPECT_FALSE(keeper->Saving());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Trepix")});
    EXPECT_TRUE(keeper->TurnOn(session).isEmpty());
    EXPECT_TRUE(OnDisk()->solved.empty());
}

// The folders made for the file are the player's alone, as is the file; a
// folder that was there stays as it was.
TEST_F(SaveKeeperTest, TheFoldersMadeForTheFileArePrivate)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString shared = dir.path() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, owner | QFile::ReadOther | QFile::ExeOther));
    const QString path = shared + QStringLiteral("/share/Trepix/trepix.json");
    SaveKeeper deep(path, 2, [] { return SolveDay; });
    StartPuzzle(1);
    ASSERT_TRUE(deep.TurnOn(session).isEmpty());
    for (const QString& folder : {shared + QStringLiteral("/share"), shared + QStringLiteral("/share/Trepix")}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(QFile::permissions(folder) & (owner | others), owner);
    }
    EXPECT_EQ(QFile::permissions(shared) & (owner | others), owner | QFile::ReadOther | QFile::ExeOther);
    EXPECT_EQ(QFile::permissions(path) & (owner | others), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(SaveKeeperTest, SavingCannotBeTurnedOnWhereNoFileCanBeMade)
{
    // The file's folder is taken by a plain file.
    QFile blocker(dir.path() + QStringLiteral("/Trepix"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StartPuzzle(1);
    const QStringList problems = keeper->TurnOn(session);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("Das Speichern ließ sich nicht einschalten")));
    EXPECT_FALSE(keeper->Saving());
}

// A file as the game wrote it before aids were saved by key: it loads with
// every field as it was, the aids' captions read as their keys, and the
// kept game comes back as the session's snapshot.
TEST_F(SaveKeeperTest, FilesOfTheEarlierFormatLoadUnchanged)
{
    QDir().mkpath(dir.path() + QStringLiteral("/Trepix"));
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray notes;
    for (int i = 0; i < 81; ++i)
        notes += i == 0 ? "\"\"" : i == 1 ? ", \"13\"" : i == 2 ? ", \"-\"" : i == 3 ? ", \"\xc3\xa9\"" : ", \"\"";
    file.write("{\n    \"format\": 1,\n    \"difficulty\": 2,\n    \"solved\": [\n"
               "        {\"puzzle\": 2, \"grade\": 3, \"milliseconds\": 754321, \"aids\": [\"Hilfe geben\", "
               "\"korrekte Eintr\xc3\xa4ge\"], \"date\": \"2025-11-30\"}\n    ],\n"
               "    \"game\": {\n        \"puzzle\": 1,\n        \"variants\": 9,\n        \"notes\": [" +
               notes +
               "],\n        \"elapsedMilliseconds\": 61000,\n        \"showCorrect\": true,\n"
               "        \"showCandidates\": false,\n        \"aids\": [\"Feld ausf\xc3\xbcllen\"]\n    }\n}\n");
    file.close();

    EXPECT_TRUE(keeper->Open().isEmpty());
    ASSERT_TRUE(keeper->Saving());
    const StoreData& saved = keeper->Saved();
    EXPECT_EQ(saved.difficulty, 2);
    ASSERT_EQ(saved.solved.size(), 1u);
    EXPECT_EQ(saved.solved[0], (SolvedGame{CollectionCode(2), 3, 754'321, {QStringLiteral("eliminate"), QStringLiteral("showCorrect")},
                                           QDate(2025, 11, 30)}));
    const auto kept = keeper->KeptGame();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ref, PuzzleRef::Collection(1, 9));
    EXPECT_EQ(kept->notes[1], "13");
    EXPECT_EQ(kept->notes[2], "-");
    EXPECT_EQ(kept->notes[3], "\xe9");  // Latin-1 on the board
    EXPECT_EQ(kept->elapsedMilliseconds, 61'000);
    EXPECT_TRUE(kept->showCorrect);
    EXPECT_FALSE(kept->showCandidates);
    EXPECT_EQ(kept->aids, AidList{Aid::FillOneCell});
    // And back again as it was read.
    EXPECT_EQ(ToSavedGame(*kept), *saved.game);
}

// A file the game wrote before puzzles had codes, at the full collection's
// size: every solved game and the kept game load, the file is written in
// today's format at once, the kept game moves to its own file, and the
// best times stay as they were.
TEST(SaveKeeperFormats, AFileOfTheOldestFormatIsRewrittenWithEveryRecord)
{
    constexpr int Collection = 88;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trepix.json"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TREPIX_STORE_FORMAT1), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    int format = 0;
    const auto old = ParseStore(ReadAll(path), Collection, nullptr, &format);
    ASSERT_TRUE(old);
    ASSERT_EQ(format, OldestStoreFormat);
    ASSERT_GE(old->solved.size(), 10u);
    ASSERT_TRUE(old->game);

    SaveKeeper keeper(path, Collection, [] { return SolveDay; });
    EXPECT_TRUE(keeper.Open().isEmpty());
    ASSERT_TRUE(keeper.Saving());
    EXPECT_EQ(keeper.Saved(), *old);

    const auto now = ParseStore(ReadAll(path), Collection, nullptr, &format);
    ASSERT_TRUE(now);
    EXPECT_EQ(format, StoreFormatVersion);
    EXPECT_FALSE(ReadAll(path).contains("\"puzzle\"")) << "puzzles are named by code";
    EXPECT_EQ(now->solved, old->solved);
    EXPECT_EQ(now->difficulty, old->difficulty);
    EXPECT_EQ(ParseGame(ReadAll(path + QStringLiteral(".game")), Collection), old->game);
    EXPECT_EQ(TimesByGrade(now->solved), TimesByGrade(old->solved));
    EXPECT_EQ(TimesByPuzzle(now->solved), TimesByPuzzle(old->solved));

    // Read again, it is the same, and the kept game comes back.
    SaveKeeper again(path, Collection);
    EXPECT_TRUE(again.Open().isEmpty());
    EXPECT_EQ(again.Saved(), *old);
    ASSERT_TRUE(again.KeptGame());
    EXPECT_EQ(ToSavedGame(*again.KeptGame()), *old->game);
}

// A made puzzle is kept and resumed like a collection's, and solved it
// counts among the best times by its code; where new games come from is
// remembered.
TEST_F(SaveKeeperTest, AMadeGameIsKeptRecordedAndItsSourceRemembered)
{
    const PuzzleRef made = PuzzleRef::Made(NewestMadeVersion, GradeTough, 0xC0FFEE);
    ASSERT_NE(session.StartPuzzle(made, test::ExamplePuzzle()), NoChange);
    session.SetSource(PuzzleSource::Made);
    ASSERT_TRUE(keeper->TurnOn(session).isEmpty());
    session.CommitEntry(OpenCell().first, OpenCell().second, "4");
    EXPECT_TRUE(keeper->Keep(session).isEmpty());

    auto reopened = MakeKeeper();
    EXPECT_TRUE(reopened->Open().isEmpty());
    EXPECT_EQ(reopened->Saved().source, PuzzleSource::Made);
    const auto kept = reopened->KeptGame();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ref, made);
    EXPECT_EQ(*kept, *session.Snapshot());

    EXPECT_TRUE(keeper->RecordSolve(Solve(), session).isEmpty());
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    ASSERT_EQ(disk->solved.size(), 1u);
    EXPECT_EQ(disk->solved[0].code, CodeText(made));
    EXPECT_EQ(disk->solved[0].grade, GradeTough);
    EXPECT_FALSE(disk->game);

    // Back to the collection: remembered at once.
    session.SetSource(PuzzleSource::Collection);
    EXPECT_TRUE(keeper->Keep(session).isEmpty());
    EXPECT_EQ(OnDisk()->source, PuzzleSource::Collection);
}

// A puzzle the player entered that only trying solves has no grade, yet a
// best time: its solve is recorded by its code without a grade, after
// which the file has the version made for such games. (The keeper takes
// the grade as the session has it; the window's test plays a puzzle that
// does need trying.) A collection puzzle of unknown grade stays unrecorded.
TEST_F(SaveKeeperTest, AnEnteredPuzzleWithoutAGradeIsRecorded)
{
    Puzzle entered;
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col) {
            const auto at = static_cast<std::size_t>((row - 1) * 9 + col - 1);
            const char digit = test::ExampleSolution[std::size_t(row - 1)][std::size_t(col - 1)];
            const char mask = test::ExampleMask[std::size_t(row - 1)][std::size_t(col - 1)];
            entered.black[at] = digit == '0' || mask == 's';
            if (mask != '#')
                entered.shown[at] = static_cast<std::uint8_t>(digit - '0');
        }
    const PuzzleRef byTrying = PuzzleRef::Entered(entered, NoGrade);
    ASSERT_NE(session.StartPuzzle(byTrying, test::ExamplePuzzle()), NoChange);
    ASSERT_TRUE(keeper->TurnOn(session).isEmpty());
    const SolveRecord solve = Solve();
    ASSERT_EQ(solve.grade, NoGrade);
    EXPECT_TRUE(keeper->RecordSolve(solve, session).isEmpty());

    int format = 0;
    const auto disk = ParseStore(ReadAll(Path()), 2, nullptr, &format);
    ASSERT_TRUE(disk);
    const SolvedGame expected{CodeText(byTrying), NoGrade, 15 * 60'000, {QStringLiteral("fillOneCell")},
                              SolveDay.date()};
    EXPECT_EQ(disk->solved, std::vector<SolvedGame>{expected});
    EXPECT_EQ(format, UngradedStoreFormat);
    EXPECT_EQ(keeper->Saved().solved, disk->solved);

    session.SetPuzzleGrades({});
    StartPuzzle(1);
    EXPECT_TRUE(keeper->RecordSolve(Solve(), session).isEmpty());
    EXPECT_EQ(OnDisk()->solved, std::vector<SolvedGame>{expected});
}


// Opening with the game first: a file of two solved games, a chosen
// difficulty and a game in progress, as a player leaves it.
class SaveKeeperGameFirstTest : public SaveKeeperTest {
protected:
    void SetUp() override
    {
        StartPuzzle(1);
        ASSERT_TRUE(keeper->TurnOn(session).isEmpty());
        keeper->RecordSolve(Solve(), session);
        StartPuzzle(2);
        keeper->RecordSolve(Solve(), session);
        session.SetDifficulty(GradeModerate);
        StartPuzzle(1);
        session.CommitEntry(OpenCell().first, OpenCell().second, "4");
        keeper->Keep(session);
        const auto disk = OnDisk();
        ASSERT_TRUE(disk && disk->game);
        ASSERT_EQ(disk->solved.size(), 2u);
        before = *disk;
        keeper.reset();
    }

    // The jobs the keeper hands over, held until the test runs them.
    ReadRunner Held()
    {
        return [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    std::unique_ptr<SaveKeeper> OpenGameFirst()
    {
        auto opened = MakeKeeper();
        EXPECT_TRUE(opened->OpenGameFirst(Held(), [this] { ++told; }).isEmpty());
        EXPECT_EQ(jobs.size(), 1u);
        return opened;
    }

    StoreData before;
    std::vector<std::function<void()>> jobs;
    std::atomic<int> told{0};
};

TEST_F(SaveKeeperGameFirstTest, TheGameComesAtOnceAndTheRestWhenTakenOverInAnyOrder)
{
    enum Order { JobFirst, JobNeverBegun, JobOnAnotherThread };
    for (const Order order : {JobFirst, JobNeverBegun, JobOnAnotherThread}) {
        SCOPED_TRACE(order);
        jobs.clear();
        told = 0;
        auto opened = OpenGameFirst();
        // The game, before anything else is read.
        EXPECT_TRUE(opened->Saving());
        EXPECT_TRUE(opened->Reading());
        ASSERT_TRUE(opened->KeptGame());
        EXPECT_EQ(ToSavedGame(*opened->KeptGame()), *before.game);
        EXPECT_TRUE(opened->Saved().solved.empty());

        std::thread other;
        if (order == JobFirst)
            jobs[0]();
        else if (order == JobOnAnotherThread)
            other = std::thread(jobs[0]);
        EXPECT_TRUE(opened->FinishReading().isEmpty());
        if (other.joinable())
            other.join();
        EXPECT_FALSE(opened->Reading());
        EXPECT_EQ(opened->Saved(), before);
        EXPECT_EQ(ToSavedGame(*opened->KeptGame()), *before.game);
        // Told from the job only when the job read.
        EXPECT_EQ(told, order == JobFirst ? 1 : order == JobNeverBegun ? 0 : int(told));
        EXPECT_LE(told, 1);
        // A job begun late does nothing, also once its keeper is gone.
        const int toldBefore = told;
        jobs[0]();
        opened.reset();
        jobs[0]();
        EXPECT_EQ(told, toldBefore);
    }
}

TEST_F(SaveKeeperGameFirstTest, WritesBeforeTheReadKeepEveryEarlierSolve)
{
    // What the player may do at once, before the solved games are read.
    const struct {
        const char* name;
        std::function<QStringList(SaveKeeper&)> act;
        std::size_t solved;
    } cases[] = {
        {"a solve", [&](SaveKeeper& k) { return k.RecordSolve(Solve(), session); }, 3},
        {"another difficulty", [&](SaveKeeper& k) {
             session.SetDifficulty(GradeTough);
             return k.Keep(session);
         }, 2},
        {"closing", [&](SaveKeeper& k) { return k.KeepWithTime(session); }, 2},
        {"saving off and on", [&](SaveKeeper& k) {
             QStringList told = k.TurnOff(SaveKeeper::Off::PutAside);
             return told + k.TurnOn(session);
         }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jobs.clear();
        auto opened = OpenGameFirst();
        ASSERT_TRUE(opened->KeptGame());
        ASSERT_TRUE(session.Restore(*opened->KeptGame()));
        time.Advance(Minute);
        EXPECT_TRUE(c.act(*opened).isEmpty());
        EXPECT_FALSE(opened->Reading());
        const auto disk = OnDisk();
        ASSERT_TRUE(disk);
        ASSERT_EQ(disk->solved.size(), c.solved);
        EXPECT_TRUE(std::equal(before.solved.begin(), before.solved.end(), disk->solved.begin()));
        EXPECT_EQ(opened->Saved().solved, disk->solved);
        // The file as it was for the next case.
        opened.reset();
        QFile::remove(Path());
        QFile::remove(Path() + QStringLiteral(".game"));
        QFile::remove(Path() + QStringLiteral(".off"));
        ASSERT_TRUE(Store(Path(), 2).Save(before));
        session.SetDifficulty(GradeModerate);
    }
}

TEST_F(SaveKeeperGameFirstTest, WhatOnlyTheWholeFileSaysComesWithTheRead)
{
    // A file of the oldest format holds the game in the main file: nothing
    // comes at once, all of it with the read, rewritten in the current
    // format.
    QFile::remove(Path() + QStringLiteral(".game"));
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"format": 1, "difficulty": 3, "solved": [], "game": {"puzzle": 2, "variants": 0,
            "notes": [)" + QByteArray("\"\",").repeated(80) + R"(""], "elapsedMilliseconds": 60000,
            "showCorrect": false, "showCandidates": true}})");
    }
    auto opened = OpenGameFirst();
    EXPECT_FALSE(opened->KeptGame());
    EXPECT_TRUE(opened->FinishReading().isEmpty());
    ASSERT_TRUE(opened->KeptGame());
    EXPECT_EQ(opened->Saved().difficulty, 3);
    EXPECT_EQ(OnDisk()->game, opened->Saved().game);

    // A main file of a newer Trepix beside a game file this one reads: the
    // game comes at once, and saving ends with the read, saying why.
    const QByteArray newer = R"({"format": 5, "difficulty": 0, "solved": []})";
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(newer);
    }
    jobs.clear();
    opened = OpenGameFirst();
    EXPECT_TRUE(opened->KeptGame());
    const QStringList told = opened->FinishReading();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("Das Speichern bleibt aus."))) << told[0].toStdString();
    EXPECT_FALSE(opened->Saving());
    EXPECT_FALSE(opened->KeptGame());
    EXPECT_EQ(ReadAll(Path()), newer);
}

TEST_F(SaveKeeperGameFirstTest, WithoutAFileNothingIsReadOrHandedOver)
{
    QFile::remove(Path());
    auto opened = MakeKeeper();
    EXPECT_TRUE(opened->OpenGameFirst(Held()).isEmpty());
    EXPECT_TRUE(jobs.empty());
    EXPECT_FALSE(opened->Saving());
    EXPECT_FALSE(opened->Reading());
    EXPECT_FALSE(opened->KeptGame());
}

}  // namespace
}  // namespace trepix
