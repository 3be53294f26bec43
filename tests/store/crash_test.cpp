// Kills a process in the middle of its saves, again and again, and checks
// after every kill that the file loads cleanly and holds either the save
// the child last finished or the one it had begun, and that the lock it
// leaves behind does not keep the next process from saving. The child is a
// separate program (store_crash_child, see crash_child.cpp) started with
// posix_spawn, so this test's own process never forks with Qt inside.
#include "crash_content.h"
#include "store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using trepix::LoadResult;
using trepix::Store;
using trepix::StoreData;
using trepix::test::CrashContent;
using trepix::test::CrashCounter;
using trepix::test::CrashPuzzleCount;

// What one child said before it ended.
struct ChildReport {
    int loaded = -1;                  // R: the save it found on starting
    int begun = -1;                   // the last B
    int finished = -1;                // the last A
    std::vector<std::string> errors;  // E and F lines, and lines that make no sense
};

ChildReport ParseReport(const std::string& output)
{
    ChildReport report;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // A kill can cut the last line short: only whole lines count.
        if (lines.eof())
            break;
        char tag = 0;
        int n = -1;
        if (std::sscanf(line.c_str(), "%c %d", &tag, &n) != 2 || (tag != 'R' && tag != 'B' && tag != 'A')) {
            report.errors.push_back(line);
            continue;
        }
        int& field = tag == 'R' ? report.loaded : tag == 'B' ? report.begun : report.finished;
        field = n;
    }
    return report;
}

// One run of the child on a store file, with its standard output in a pipe.
class Child {
public:
    // With no arguments beyond the store the child saves until it is killed.
    explicit Child(const QString& storePath, std::vector<std::string> arguments = {})
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        readEnd_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = TREPIX_STORE_CRASH_CHILD;
        std::string path = QFile::encodeName(storePath).toStdString();
        std::vector<char*> argv = {program.data(), path.data()};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }

    ~Child()
    {
        Kill();
        if (readEnd_ >= 0)
            ::close(readEnd_);
    }

    bool Started() const { return pid_ > 0; }

    // Reads until the child has said it loaded the store and then finished
    // the given number of saves; false if it fell silent for ten seconds or
    // ended first.
    bool WaitForSaves(int saves)
    {
        for (;;) {
            const ChildReport report = ParseReport(output_);
            if (report.loaded >= 0 && report.finished >= report.loaded + saves)
                return true;
            pollfd p{readEnd_, POLLIN, 0};
            if (::poll(&p, 1, 10'000) <= 0 || !ReadSome())
                return false;
        }
    }

    // SIGKILL, then everything it wrote. Returns the wait status.
    int Kill()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
        return Wait();
    }

    // Waits for the child to end by itself. Returns the wait status.
    int Wait()
    {
        if (pid_ > 0) {
            ::waitpid(pid_, &status_, 0);
            pid_ = -1;
            while (ReadSome()) {
            }
        }
        return status_;
    }

    const std::string& Output() const { return output_; }

private:
    bool ReadSome()
    {
        char buffer[4096];
        const ssize_t n = ::read(readEnd_, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        output_.append(buffer, std::size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    int readEnd_ = -1;
    int status_ = 0;
    std::string output_;
};

bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// How a lock file left behind looks.
enum class LeftLock { None, NamesAProcess, NamesNone };

LeftLock LockLeftAt(const QString& path)
{
    if (!QFileInfo::exists(path))
        return LeftLock::None;
    qint64 pid = 0;
    return QLockFile(path).getLockInfo(&pid, nullptr, nullptr) ? LeftLock::NamesAProcess : LeftLock::NamesNone;
}

// A kill between creating a lock file and writing the owner into it leaves
// the file empty. Such a lock names no process, so it counts as stale only
// by its age (the stale time, 30 s by default). Rather than wait that long
// the test ages the file, as the clock would.
bool AgeLock(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
}

class StoreCrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(store.Save(CrashContent(0)));
    }

    // Starts a child, lets it finish the given number of saves, then kills
    // it after the given delay. Returns what it said; fails the test if it
    // did not get that far or did not die by the kill.
    ChildReport RunAndKill(int saves, std::chrono::microseconds delay, std::string* output = nullptr)
    {
        Child child(path);
        EXPECT_TRUE(child.Started()) << TREPIX_STORE_CRASH_CHILD;
        EXPECT_TRUE(child.WaitForSaves(saves)) << child.Output();
        std::this_thread::sleep_for(delay);
        EXPECT_TRUE(KilledBySigkill(child.Kill())) << "the child ended by itself: " << child.Output();
        if (output)
            *output = child.Output();
        return ParseReport(child.Output());
    }

    // Files beside the store other than it and its lock.
    QStringList Strays() const
    {
        QStringList extra;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            if (name != QLatin1String("store.json") && name != QLatin1String("store.json.game") &&
                name != QLatin1String("store.json.lock"))
                extra.append(name);
        return extra;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("store.json"));
    Store store{path, CrashPuzzleCount};
    std::mt19937 random{20240315};
};

TEST_F(StoreCrashTest, KillWhileSavingLeavesTheLastSaveOrTheNextWhole)
{
    constexpr int Kills = 300;
    // Each child first finishes 0 to 2 saves, which proves it got the lock
    // its predecessor left; then it is killed at a random moment within the
    // next 15 ms, a few saves' time (longer under the sanitizers), so the
    // kills fall on every step of a save.
    std::uniform_int_distribution<int> savesBeforeKill(0, 2);
    std::uniform_int_distribution<int> delay(0, 15'000);
    // What a save may leave when killed after naming its finished new file
    // and before renaming it over the store; and the guards QLockFile takes while removing a stale lock
    // (".rmlock", and ".rmlock.rmlock" while removing a stale guard).
    const QRegularExpression strayName(
        QStringLiteral("^store\\.json(\\.game)?\\.[A-Za-z0-9]{6}$|^store\\.json\\.lock(\\.rmlock)+$"));

    int onDisk = 0;         // the save the file holds, as the last load found
    int killedInSave = 0;   // kills between a child's B and its A
    int lockNamed = 0;      // kills that left a lock naming the dead child
    int lockEmpty = 0;      // kills that left a lock naming no process
    int saved = 0;          // saves finished, all children together
    int lockTakenOver = 0;  // children that saved after their predecessor left its lock
    bool lastLeftLock = false;
    for (int round = 0; round < Kills; ++round) {
        SCOPED_TRACE(::testing::Message() << "kill " << round + 1);
        std::string output;
        const int saves = savesBeforeKill(random);
        const ChildReport report = RunAndKill(saves, std::chrono::microseconds(delay(random)), &output);
        ASSERT_TRUE(report.errors.empty()) << output;
        ASSERT_EQ(report.loaded, onDisk) << output;

        // The saves that may be on disk now: the last one finished, and the
        // one begun after it if it was cut off.
        const int finished = report.finished >= 0 ? report.finished : onDisk;
        std::set<int> possible{finished};
        if (report.begun > finished) {
            ASSERT_EQ(report.begun, finished + 1) << output;
            possible.insert(report.begun);
            ++killedInSave;
        }
        saved += finished - onDisk;
        lockTakenOver += lastLeftLock && saves > 0;

        const LoadResult loaded = store.Load();
        ASSERT_EQ(loaded.problem.toStdString(), "");
        ASSERT_EQ(loaded.keptAs.toStdString(), "");
        const int counter = CrashCounter(loaded.data);
        const int mainCounter = trepix::test::CrashMainCounter(loaded.data);
        ASSERT_TRUE(possible.count(counter)) << "the game's file holds save " << counter << "; the child said\n"
                                             << output;
        ASSERT_TRUE(possible.count(mainCounter)) << "the file holds save " << mainCounter << "; the child said\n"
                                                 << output;
        ASSERT_TRUE(trepix::test::CrashWhole(loaded.data)) << "save " << counter << " is not whole";
        onDisk = counter;

        const LeftLock left = LockLeftAt(store.LockPath());
        lastLeftLock = left != LeftLock::None;
        lockNamed += left == LeftLock::NamesAProcess;
        lockEmpty += left == LeftLock::NamesNone;
        if (left == LeftLock::NamesNone) {
            ASSERT_TRUE(AgeLock(store.LockPath()));
        }
        for (const QString& name : Strays()) {
            ASSERT_TRUE(strayName.match(name).hasMatch()) << name.toStdString();
            if (name.endsWith(QLatin1String(".rmlock"))) {
                if (LockLeftAt(dir.filePath(name)) == LeftLock::NamesNone) {
                    ASSERT_TRUE(AgeLock(dir.filePath(name)));
                }
            } else {
                // A temporary file left behind is a finished save, never read.
                QFile file(dir.filePath(name));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                if (const auto game = trepix::ParseGame(bytes, CrashPuzzleCount)) {
                    EXPECT_TRUE(*game == *CrashContent(int(game->elapsedMilliseconds)).game) << name.toStdString();
                    continue;
                }
                const auto stray = trepix::ParseStore(bytes, CrashPuzzleCount);
                ASSERT_TRUE(stray.has_value()) << name.toStdString();
                StoreData expected = CrashContent(trepix::test::CrashMainCounter(*stray));
                expected.game.reset();
                EXPECT_TRUE(*stray == expected) << name.toStdString();
            }
        }
    }

    // Unless the kills hit saves and left their locks behind, this test
    // checked little.
    EXPECT_GE(killedInSave, Kills / 2);
    EXPECT_GT(lockTakenOver, 0);
    const QStringList strays = Strays();
    std::printf("%d kills, %d of them inside a save; %d saves finished; the kills left %d locks naming the dead "
                "child and %d empty ones; %d children saved on a lock left behind; files left beside the "
                "store: %s\n",
                Kills, killedInSave, saved, lockNamed, lockEmpty, lockTakenOver,
                strays.isEmpty() ? "none" : qPrintable(strays.join(QLatin1Char(' '))));
}

// A lock that names a process no longer running is taken over at once: a
// child started on the lock of a killed one saves even when it may not wait
// for the lock at all.
TEST_F(StoreCrashTest, LockOfAKilledChildDoesNotStopTheNext)
{
    std::uniform_int_distribution<int> delay(0, 3'000);
    LeftLock left = LeftLock::None;
    for (int attempt = 0; attempt < 100 && left != LeftLock::NamesAProcess; ++attempt) {
        RunAndKill(0, std::chrono::microseconds(delay(random)));
        left = LockLeftAt(store.LockPath());
        if (left == LeftLock::NamesNone) {
            ASSERT_TRUE(AgeLock(store.LockPath()));
        }
    }
    ASSERT_EQ(left, LeftLock::NamesAProcess) << "no kill left a lock behind";

    Child child(path, {"2", "0"});  // two saves, no waiting for the lock
    ASSERT_TRUE(child.Started());
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << child.Output();
    const ChildReport report = ParseReport(child.Output());
    EXPECT_TRUE(report.errors.empty()) << child.Output();
    EXPECT_EQ(report.finished, report.loaded + 2) << child.Output();
    EXPECT_FALSE(QFileInfo::exists(store.LockPath()));
}

}  // namespace
