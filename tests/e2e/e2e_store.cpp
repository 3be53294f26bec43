// End-to-end tests of the saved data under a hostile machine, with the real
// program on a private X server without a window manager and a home folder
// of the test's own:
//
//   full-disk    the data folder is a 64 KiB tmpfs filled to one free page
//                (and once more to three, with a larger store): a new game
//                and closing leave the store exactly as it was, and the
//                player is told. Mounting needs root; elsewhere the test
//                is skipped (exit code 77) and says why.
//   odd-files    a FIFO, a socket and a device node where the store
//                belongs: the window shows as quickly as always, the
//                player is told, and what lies there stays as it is.
//   two-windows  two running programs save into one store; "Löschen" in
//                one, a new game in the other: the file stays deleted, and
//                the other says it no longer saves.
//
//   trepix_e2e_store <path to trepix> <folder for screenshots> <test>

#include "e2e_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace e2e;

// What the test harness counts as skipped.
constexpr int Skipped = 77;

QString StoreFolder(const QString& home) { return home + "/.local/share/Trepix"; }
QString StorePath(const QString& home) { return StoreFolder(home) + "/trepix.json"; }

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store as the program writes it, with games solved games of the shipped
// collection, each with its three aids.
QByteArray StoreWith(int games)
{
    QByteArray text = "{\n    \"format\": 1,\n    \"difficulty\": 0,\n    \"solved\": [";
    for (int i = 0; i < games; ++i) {
        text += i == 0 ? "\n        " : ",\n        ";
        text += QString("{\"puzzle\": %1, \"grade\": %2, \"milliseconds\": %3, \"aids\": [\"eliminate\", "
                        "\"fillOneCell\", \"showCorrect\"], \"date\": \"2025-%4-%5\"}")
                    .arg(1 + i % 88)
                    .arg(1 + i % 4)
                    .arg(60000 + 1000 * i)
                    .arg(1 + i % 12, 2, 10, QChar('0'))
                    .arg(1 + i % 28, 2, 10, QChar('0'))
                    .toUtf8();
    }
    text += "\n    ]\n}\n";
    return text;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        Fail("cannot write " + path);
}

// The visible top-level windows of a process named as the program names
// them: its window, and a message box while one is open.
QStringList WindowsOf(qint64 pid)
{
    QProcess search;
    search.start("xdotool",
                 {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "Trepix$"});
    if (!search.waitForFinished(EventMs))
        Fail("xdotool search did not finish");
    // It ends with 1 when it finds nothing.
    return QString::fromLocal8Bit(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// A running program: its window, and how long it took to show.
struct Started {
    QString window;
    qint64 ms = 0;
};

Started Start(Child& program, const QString& trepix)
{
    QElapsedTimer clock;
    clock.start();
    program.Start(trepix, {}, QString());
    const qint64 pid = program.Process().processId();
    QStringList windows;
    if (!WaitUntil(StartMs, [&] { return !(windows = WindowsOf(pid)).isEmpty(); }))
        Fail(program.Name() + " showed no window within " + QString::number(StartMs / 1000) + " s");
    return {windows.first(), clock.elapsed()};
}

// Waits for a message box beside the window of program; returns it.
QString AwaitMessage(Child& program, const QString& window, const QString& why)
{
    QStringList windows;
    if (!WaitUntil(EventMs, [&] { return (windows = WindowsOf(program.Process().processId())).size() >= 2; }))
        Fail(why);
    windows.removeAll(window);
    return windows.first();
}

// Closes the message box as its close button would.
void Dismiss(Child& program, const QString& display, const QString& message)
{
    RequestClose(display, message.toULong());
    if (!WaitUntil(EventMs, [&] { return WindowsOf(program.Process().processId()).size() == 1; }))
        Fail("the message box of " + program.Name() + " did not close");
}

// Closes the message box, if one is open, then the window, and waits for
// the program to end well.
void CloseAll(Child& program, const QString& display, const QString& window, const QString& message)
{
    if (!message.isEmpty())
        Dismiss(program, display, message);
    RequestClose(display, window.toULong());
    QProcess& process = program.Process();
    if (!process.waitForFinished(EventMs))
        Fail(program.Name() + " did not end when its window was closed");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        Fail(QString("%1 ended with code %2").arg(program.Name()).arg(process.exitCode()));
}

qint64 FreeBytes(const QString& folder)
{
    struct statvfs space {};
    if (::statvfs(QFile::encodeName(folder).constData(), &space) != 0)
        Fail("cannot look at the free space of " + folder);
    return qint64(space.f_bavail) * qint64(space.f_frsize);
}

// Fills the file system of folder with a file of its own until pages pages
// of 4 KiB are left free.
void FillLeaving(const QString& folder, int pages)
{
    const QByteArray name = QFile::encodeName(folder + "/filler");
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        Fail("cannot make the filler file");
    const QByteArray page(4096, 'x');
    off_t size = 0;
    while (::write(fd, page.constData(), page.size()) == page.size())
        size += page.size();
    if (::ftruncate(fd, size - off_t(pages) * page.size()) != 0)
        Fail("cannot shorten the filler file");
    ::close(fd);
    if (FreeBytes(folder) != qint64(pages) * page.size())
        Fail(QString("%1 bytes free instead of %2 pages").arg(FreeBytes(folder)).arg(pages));
}

// The data folder on a tmpfs of 64 KiB, unmounted when the test ends.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : folder_(folder), unmount_([this] { Unmount(); }) {}
    ~SmallDisk() { Unmount(); }

    // Empty when mounted, else why not.
    QString Mount()
    {
        if (::geteuid() != 0)
            return "mounting a tmpfs as the data folder needs root (CI runs the tests as root)";
        QDir().mkpath(folder_);
        if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=64k,mode=0700") != 0)
            return QString("mounting a tmpfs is not allowed here (%1)").arg(std::strerror(errno));
        mounted_ = true;
        return {};
    }
    void Unmount()
    {
        if (mounted_ && ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH) == 0)
            mounted_ = false;
    }

private:
    QString folder_;
    bool mounted_ = false;
    OnFailure unmount_;
};

int FullDisk(const QString& trepix, const QString& display, const QString& home)
{
    SmallDisk disk(StoreFolder(home));
    if (const QString why = disk.Mount(); !why.isEmpty()) {
        Note("SKIP: " + why);
        return Skipped;
    }
    // As found: 20 solved games with one page free; 80 with three free,
    // when a write takes two pages and then no more.
    const struct {
        int games;
        int pages;
        const char* free;
    } rounds[] = {{20, 1, "one free page"}, {80, 3, "three free pages"}};
    for (const auto& round : rounds) {
        const QString what = QString("%1 solved games, %2").arg(round.games).arg(round.free);
        for (const QString& name : QDir(StoreFolder(home)).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(StoreFolder(home) + "/" + name);
        const QByteArray store = StoreWith(round.games);
        Write(StorePath(home), store);
        FillLeaving(StoreFolder(home), round.pages);
        const QStringList before = QDir(StoreFolder(home)).entryList(QDir::Files | QDir::Hidden);

        // The first game is written at once, and fails; then "Neues Spiel"
        // and closing, which fail again without a second message.
        Child program("the program (" + what + ")");
        const Started run = Start(program, trepix);
        QStringList windows;
        const bool told = WaitUntil(EventMs, [&] { return (windows = WindowsOf(program.Process().processId())).size() >= 2; });
        windows.removeAll(run.window);
        if (told)
            Dismiss(program, display, windows.first());
        XDoTool({"windowfocus", "--sync", run.window});
        XDoTool({"key", "ctrl+n"});
        CloseAll(program, display, run.window, QString());

        const QByteArray after = ReadAll(StorePath(home));
        if (after != store)
            Fail(QString("the store was changed to %1 bytes (%2 before) with %3").arg(after.size()).arg(store.size()).arg(what));
        if (after.count("\"puzzle\"") != round.games)
            Fail("the store lost solved games with " + what);
        // The game in progress is small: where the disk still has room for
        // it, it is kept in its own file, written whole.
        QStringList left = QDir(StoreFolder(home)).entryList(QDir::Files | QDir::Hidden);
        const QString gameFile = StorePath(home) + ".game";
        if (left.removeOne("trepix.json.game") && !ReadAll(gameFile).contains("\"notes\""))
            Fail("the game's file beside the store is not whole with " + what);
        if (left != before)
            Fail("beside the store there is now " + left.join(", ") + " with " + what);
        if (!told)
            Fail("the failed save was not told with " + what);
        Note(QString("%1: the store keeps its %2 bytes and all %3 best times; the player was told")
                 .arg(what)
                 .arg(store.size())
                 .arg(round.games));
    }
    return 0;
}

// What lies at a path, as lstat sees it.
mode_t TypeAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

int OddFiles(const QString& trepix, const QString& display, const QString& home)
{
    const QString path = StorePath(home);
    const QByteArray name = QFile::encodeName(path);
    QDir().mkpath(StoreFolder(home));
    const struct {
        const char* what;
        std::function<bool()> make;
    } odd[] = {
        {"FIFO", [&] { return ::mkfifo(name.constData(), 0600) == 0; }},
        {"socket",
         [&] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (size_t(name.size()) >= sizeof address.sun_path)
                 return false;
             std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
             const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    ::listen(fd, 1) == 0;  // stays open while the test runs
         }},
        {"device node",
         [&] {
             if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)  // as /dev/null
                 return true;
             Note(QString("no device node can be made here (%1): a link to /dev/null instead")
                      .arg(std::strerror(errno)));
             return QFile::link("/dev/null", path);
         }},
    };
    for (const auto& c : odd) {
        QFile::remove(path);
        if (!c.make())
            Fail(QString("cannot make a %1 at %2: %3").arg(c.what, path, std::strerror(errno)));
        const mode_t type = TypeAt(path);

        Child program(QString("the program with a %1 as its store").arg(c.what));
        const Started run = Start(program, trepix);
        const QString message =
            AwaitMessage(program, run.window, QString("nothing was told about the %1").arg(c.what));
        CloseAll(program, display, run.window, message);
        if (TypeAt(path) != type)
            Fail(QString("the %1 at the store's path was changed").arg(c.what));
        const QStringList entries = QDir(StoreFolder(home)).entryList(QDir::AllEntries | QDir::System |
                                                                      QDir::Hidden | QDir::NoDotAndDotDot);
        if (entries != QStringList{"trepix.json"})
            Fail(QString("beside the %1 there is now %2").arg(c.what, entries.join(", ")));
        Note(QString("%1 as the store: the window showed after %2 ms, one message, the %1 left as it was")
                 .arg(c.what)
                 .arg(run.ms));
    }
    return 0;
}

int TwoWindows(const QString& trepix, const QString& display, const QString& home)
{
    const QString path = StorePath(home);
    QDir().mkpath(StoreFolder(home));
    Write(path, StoreWith(5));

    Child first("the first program");
    const Started a = Start(first, trepix);
    Child second("the second program");
    const Started b = Start(second, trepix);
    // Both write their first game at the start: the store is written in
    // today's format, the game into a file of its own.
    if (!WaitUntil(EventMs, [&] { return ReadAll(path).contains("\"code\"") && QFileInfo::exists(path + ".game"); }))
        Fail("the programs did not save their games");

    // "Einstellungen › Spielstand und Bestzeiten speichern" unticked in the
    // first, and "Löschen" (L) in the question that follows.
    XDoTool({"windowfocus", "--sync", a.window});
    XDoTool({"key", "alt+e"});
    XDoTool({"key", "s"});
    const QString question = AwaitMessage(first, a.window, "the first program asked nothing on turning saving off");
    XDoTool({"windowfocus", "--sync", question});
    XDoTool({"key", "l"});
    if (!WaitUntil(EventMs, [&] { return !QFileInfo::exists(path); }))
        Fail("\"Löschen\" in the first program did not delete the store");
    Note("deleted in the first program");

    // "Neues Spiel" in the second: it finds the file gone and says so.
    XDoTool({"windowfocus", "--sync", b.window});
    XDoTool({"key", "ctrl+n"});
    WaitUntil(EventMs, [&] {
        return QFileInfo::exists(path) || WindowsOf(second.Process().processId()).size() >= 2;
    });
    if (QFileInfo::exists(path))
        Fail("a new game in the second program wrote the deleted store again");
    const QString told = AwaitMessage(second, b.window, "the second program did not say that saving ended");
    Note("a new game in the second: it says saving has ended, the store stays deleted");

    CloseAll(second, display, b.window, told);
    CloseAll(first, display, a.window, QString());
    const QStringList entries = QDir(StoreFolder(home)).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                                  QDir::NoDotAndDotDot);
    if (!entries.isEmpty())
        Fail("after closing both, the data folder holds " + entries.join(", "));
    Note("both closed: the store stays deleted");
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <trepix> <screenshot folder> full-disk|odd-files|two-windows\n", argv[0]);
        return 2;
    }
    const QString test = QString::fromLocal8Bit(argv[3]);
    const auto [trepix, shots] = ReadArguments(3, argv);
    Require("xdotool", "xdotool");

    const TempFolder runtime("trepix-e2e-store");
    setenv("XDG_RUNTIME_DIR", runtime.Path().toLocal8Bit().constData(), 1);
    const TempFolder home("trepix-e2e-store-home");
    UseAsHome(home.Path());

    XServer xvfb;
    xvfb.Start(shots + "/xvfb-store-" + test + ".log", "1366x768x24");
    xvfb.UseHere();
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    int result = 2;
    if (test == "full-disk")
        result = FullDisk(trepix, xvfb.Display(), home.Path());
    else if (test == "odd-files")
        result = OddFiles(trepix, xvfb.Display(), home.Path());
    else if (test == "two-windows")
        result = TwoWindows(trepix, xvfb.Display(), home.Path());
    else
        Fail("no such test: " + test);
    Note(result == Skipped ? "SKIPPED" : "PASS");
    return result;
}
