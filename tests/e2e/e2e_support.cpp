/*
 * Helpers the end-to-end tests share: they start a virtual X server and the programs under test,
 * drive them through xdotool and X messages, and read the board back from screenshots by colour
 * and geometry. Polling goes through WaitUntil, which remembers the last wait that ran out so that
 * Fail can report it. Fail leaves through std::exit, which skips the destructors of local objects,
 * so folders, servers and children also register an action that Fail runs. XServer::Start must
 * come before UseHere, and UseHere before the QGuiApplication is made.
 */
#include "e2e_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

// Keyed by the growing ids of OnFailure, so the last entry is the latest one registered that still
// stands.
std::map<int, std::function<void()>>& Cleanups()
{
    static std::map<int, std::function<void()>> cleanups;
    return cleanups;
}

// Counts up and is never reset, so an id is not reused after its entry is erased.
int nextCleanup = 0;

// Since the test began: the times in its notes.
const QElapsedTimer& SinceStart()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started;
}

QString Seconds(qint64 ms) { return QString::number(ms / 1000.0, 'f', 1) + QStringLiteral(" s"); }

QString Stamp() { return QStringLiteral("[") + Seconds(SinceStart().elapsed()) + QStringLiteral("] "); }

// The last wait that ran out: when it began and how long it waited.
struct LastWait {
    // -1 means that no wait has run out yet; 0 would be a valid start time.
    qint64 began = -1;
    qint64 waited = 0;
};
// Set by WaitUntil on a timeout and read by Fail. A later wait that succeeds does not clear it, so
// compare its start with the stamp of the failure before linking the two.
LastWait lastTimedOut;

// Starts the clock with the program, not at the first note.
const bool clockStarted = (SinceStart(), true);

}  // namespace

// argc must count the program's name and two arguments. A test with more arguments checks them
// itself and passes 3, as e2e_store does.
Arguments ReadArguments(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <trepix> <screenshot folder>\n", argc > 0 ? argv[0] : "test");
        std::exit(2);
    }
    Arguments arguments{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    QDir().mkpath(arguments.shots);
    return arguments;
}

// Does not return, and callers rely on that: they use pointers and results after their check
// without an else branch.
void Fail(const QString& why)
{
    QString account = Stamp() + QStringLiteral("FAIL: ") + why;
    if (lastTimedOut.began >= 0)
        account += QStringLiteral(" (the last wait that ran out began at ") + Seconds(lastTimedOut.began) +
                   QStringLiteral(" and gave up after ") + Seconds(lastTimedOut.waited) + ')';
    std::fprintf(stderr, "%s\n", qPrintable(account));
    std::fflush(stderr);
    // Each action once, the latest first, even if one of them fails again.
    auto& cleanups = Cleanups();
    while (!cleanups.empty()) {
        const auto last = std::prev(cleanups.end());
        // Copied and erased before it runs, because the action may call Fail itself. With actions
        // 0, 1 and 2, a failure inside 2 enters a nested Fail that runs 1 and 0 and then exits.
        const std::function<void()> action = last->second;
        cleanups.erase(last);
        action();
    }
    std::exit(1);
}

// Flushed at once, so that notes keep their place beside stderr even when stdout is a pipe or a
// file.
void Note(const QString& what)
{
    std::printf("%s%s\n", qPrintable(Stamp()), qPrintable(what));
    std::fflush(stdout);
}

OnFailure::OnFailure(std::function<void()> action) : id_(nextCleanup++)
{
    Cleanups()[id_] = std::move(action);
}

// Erases by key, which does nothing if Fail has already taken the entry out.
OnFailure::~OnFailure()
{
    Cleanups().erase(id_);
}

void Require(const QString& command, const QString& package)
{
    if (QStandardPaths::findExecutable(command).isEmpty())
        Fail(command + " is not installed: scripts/install-deps.sh installs it (Debian package " +
             package + ")");
}

TempFolder::TempFolder(const QString& name)
    : cleanup_([this] {
          // The action is registered while path_ is still empty, and a QDir with an empty path
          // means the current folder, which must not be removed.
          if (!path_.isEmpty())
              QDir(path_).removeRecursively();
      })
{
    // mkdtemp replaces the six X in this buffer, so afterwards the pattern itself holds the
    // folder's real path.
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/" + name.toLocal8Bit() + "-XXXXXX";
    if (!mkdtemp(pattern.data()))  // mode 0700
        Fail("cannot make a folder under " + QDir::tempPath());
    path_ = QString::fromLocal8Bit(pattern);
}

// Without these variables, programs following the XDG rules fall back to folders below HOME, such
// as .local/share for data. Processes inherit this at their start, so call it before starting
// them.
void UseAsHome(const QString& folder)
{
    setenv("HOME", folder.toLocal8Bit().constData(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        unsetenv(name);
}

QStringList EntriesBelow(const QString& folder)
{
    QStringList entries;
    // Hidden and System bring in dot files, sockets, FIFOs and broken links, which a plain listing
    // would leave out.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    // Directory order is arbitrary; sorting lets two listings be compared directly.
    entries.sort();
    return entries;
}

// Changes a copy; the environment of the test itself keeps the address.
QProcessEnvironment WithoutSessionBus()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

// Reads the environment each process was started with from /proc. Whole entries between the zero
// bytes are compared, so a home of /tmp/a does not match a process with /tmp/ab.
QStringList BusProcessesWithHome(const QString& folder)
{
    const QByteArray home = "HOME=" + folder.toLocal8Bit();
    QStringList found;
    for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QFile name("/proc/" + pid + "/comm");
        QFile environment("/proc/" + pid + "/environ");
        if (!name.open(QIODevice::ReadOnly) || !environment.open(QIODevice::ReadOnly))
            continue;  // gone, or not ours to read
        const QByteArray command = name.readAll().trimmed();
        if ((command == "dbus-launch" || command == "dbus-daemon") && environment.readAll().split('\0').contains(home))
            found << QString::fromLocal8Bit(command) + " (" + pid + ")";
    }
    return found;
}

TempFolder::~TempFolder()
{
    QDir(path_).removeRecursively();
}

XServer::XServer() : cleanup_([this] { Stop(); }) {}

// Xvfb picks a free display itself and writes its number and a newline to the pipe once it is
// ready. Waiting for the newline therefore gives both the display's name and the moment clients
// can connect.
void XServer::Start(const QString& log, const QString& screen)
{
    int ready[2];
    if (pipe(ready) != 0)
        Fail("no pipe for the X server");
    pid_ = fork();
    if (pid_ < 0)
        Fail("cannot fork the X server");
    if (pid_ == 0) {
        // Ends the server even when the test is killed and can run no cleanup.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ready[0]);
        const int out = open(log.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        // pipe() sets no close-on-exec flag, so this descriptor stays open in Xvfb under the same
        // number.
        const std::string fd = std::to_string(ready[1]);
        const QByteArray size = screen.toLocal8Bit();
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.constData(), "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached when execlp fails. _exit keeps the child from running the exit handlers and
        // flushing the buffers it copied from the test.
        _exit(127);
    }
    // With the parent's copy closed, the end of Xvfb closes the last write end, and read reports
    // end of file instead of the loop waiting out its deadline.
    close(ready[1]);
    std::string number;
    pollfd waitFor{ready[0], POLLIN, 0};
    QDeadlineTimer deadline(StartMs);
    while (number.empty() || number.back() != '\n') {
        // Zero means the time is up and a negative value an error; the check for the newline below
        // turns both into a failure.
        if (poll(&waitFor, 1, static_cast<int>(deadline.remainingTime())) <= 0)
            break;
        char ch;
        if (read(ready[0], &ch, 1) != 1)
            break;
        number += ch;
    }
    close(ready[0]);
    if (number.empty() || number.back() != '\n')
        Fail("Xvfb did not start (is it installed?); see " + log);
    // "99\n" becomes the display ":99".
    number.pop_back();
    display_ = ":" + QString::fromStdString(number);
}

void XServer::Stop()
{
    // Makes a second call harmless, and keeps kill from getting 0 or -1, which would signal a
    // whole process group or every process it may reach.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    QDeadlineTimer deadline(5000);
    // Zero means still running. Any other result ends the loop, and a child that has ended is
    // reaped by this same call.
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        QThread::msleep(10);
    }
    pid_ = -1;
}

// Acts on this process and on what it starts later. Qt reads these variables when the application
// object is made, so a later call would not move it to this display.
void XServer::UseHere() const
{
    setenv("DISPLAY", display_.toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
}

Child::Child(const QString& name) : name_(name), cleanup_([this] { Stop(); }) {}

void Child::Start(const QString& program, const QStringList& arguments, const QString& log,
                  const QProcessEnvironment& environment)
{
    // Without a log, the child's output appears among the test's own.
    if (log.isEmpty()) {
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
    } else {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(log);
    }
    process_.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, so the program is killed if the test dies without
    // reaching Stop.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(program, arguments);
    if (!process_.waitForStarted(ToolMs))
        Fail("cannot start " + name_ + " (" + program + ")");
}

// Asks with SIGTERM first and kills after five seconds; does nothing if the program has already
// ended.
void Child::Stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// Returns the trimmed standard output. A tool that does not start, runs too long, crashes or ends
// with a code other than 0 fails the test.
QString Run(const QString& program, const QStringList& arguments, int timeoutMs,
            const QString& workingFolder)
{
    QProcess tool;
    if (!workingFolder.isEmpty())
        tool.setWorkingDirectory(workingFolder);
    tool.start(program, arguments);
    if (!tool.waitForStarted(ToolMs))
        Fail(program + " does not start (is it installed?)");
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        Fail(program + " " + arguments.join(' ') + " did not finish in time");
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        Fail(program + " " + arguments.join(' ') + " failed: " + QString::fromLocal8Bit(tool.readAllStandardError()));
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// Returns what xdotool printed, which is one id per line if several windows match.
QString AwaitWindow(const QStringList& criteria, int timeoutMs)
{
    const QStringList arguments = QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + criteria;
    QString found;
    QString lastError;
    const bool shown = WaitUntil(timeoutMs, [&] {
        QProcess search;
        search.start(QStringLiteral("xdotool"), arguments);
        if (!search.waitForStarted(ToolMs))
            Fail(QStringLiteral("xdotool does not start (is it installed?)"));
        if (!search.waitForFinished(ToolMs)) {
            search.kill();
            search.waitForFinished(2000);
            // A search that hangs counts as nothing found, and the next round tries again until
            // the time is up.
            return false;
        }
        lastError = QString::fromLocal8Bit(search.readAllStandardError()).trimmed();
        found = QString::fromLocal8Bit(search.readAllStandardOutput()).trimmed();
        return search.exitStatus() == QProcess::NormalExit && search.exitCode() == 0 && !found.isEmpty();
    }, 100);
    if (!shown)
        Fail("no window shown for xdotool " + arguments.join(' ') +
             (lastError.isEmpty() ? QString() : QStringLiteral(" (last: ") + lastError + ')'));
    return found;
}

// Checks ready before the deadline, so it is called at least once even with a timeout of 0. Events
// of the test's own Qt application are handled before each check. The wait can overrun by the time
// ready takes plus one pause.
bool WaitUntil(int timeoutMs, const std::function<bool()>& ready, int pollMs)
{
    QDeadlineTimer deadline(timeoutMs);
    const qint64 began = SinceStart().elapsed();
    for (;;) {
        QCoreApplication::processEvents();
        if (ready())
            return true;
        if (deadline.hasExpired()) {
            // The measured time, not timeoutMs, as ready may itself block for long.
            lastTimedOut = {began, SinceStart().elapsed() - began};
            return false;
        }
        QThread::msleep(static_cast<unsigned long>(pollMs));
    }
}

std::optional<QImage> WaitForImage(int timeoutMs, const std::function<QImage()>& capture,
                                   const std::function<bool(const QImage&)>& test)
{
    std::optional<QImage> accepted;
    WaitUntil(timeoutMs, [&] {
        QImage image = capture();
        if (!test(image))
            return false;
        accepted = std::move(image);
        return true;
    });
    return accepted;
}

QImage AwaitImage(int timeoutMs, const std::function<QImage()>& capture,
                  const std::function<bool(const QImage&)>& test, const QString& failedPicture,
                  const QString& why)
{
    auto image = WaitForImage(timeoutMs, capture, test);
    if (!image) {
        // A fresh capture, so the saved picture can be slightly later than the last one tested.
        capture().save(failedPicture);
        Fail(why + " (last picture: " + failedPicture + ")");
    }
    return *image;
}

QImage RootScreenshot()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        Fail("no screen");
    // Window 0 is the root window, hence the whole screen. RGB32 gives four bytes a pixel with
    // full alpha, which the functions below need to read scan lines as QRgb and compare colours
    // exactly.
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Inverts BoardGeometry by trying scales from 0.100 to 4.000 and returns the middle of those that
// give this side and band. Matches from 1.200 to 1.210 give 1.205; no match gives nullopt.
std::optional<qreal> ScaleForFrame(int side, int band)
{
    // Fine steps over every scale the window can take and more; the frame's
    // side grows by nine pixels a cell, so each side has a narrow range.
    std::optional<qreal> first, last;
    for (int step = 100; step <= 4000; ++step) {
        const qreal scale = step / 1000.0;
        const trepix::BoardGeometry board(QSize(0, 0), scale);
        if (board.frameRect().width() == side && board.frameWidth() == band) {
            if (!first)
                first = scale;
            last = scale;
        }
    }
    if (!first)
        return std::nullopt;
    return (*first + *last) / 2;
}

// Looks from the top for a navy run long enough to be the frame's upper edge, takes its length as
// the side of a square and checks the other edges. The geometry returned is in the image's pixels.
std::optional<trepix::BoardGeometry> FindBoard(const QImage& image)
{
    const auto navy = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) == Navy;
    };
    // The smallest board the window draws is still far wider than this.
    const int shortest = 9 * 20;
    for (int y = 0; y + shortest <= image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            if (line[x] != Navy) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < image.width() && line[x] == Navy)
                ++x;
            const int side = x - left;
            // The frame is square, so a run whose square would reach below the image cannot be its
            // top edge.
            if (side < shortest || y + side > image.height())
                continue;
            // The band's width: navy from the left edge inwards, the same
            // on every row checked.
            int band = 0;
            while (band < side / 2 && navy(left + band, y + side / 2))
                ++band;
            // The top and left bands whole; the right and bottom ones at
            // least half, as the entry box of an edge cell may cover them.
            bool corner = band > 0;
            int farBands = 0;
            for (int k = 0; k < side && corner; ++k)
                for (int b = 0; b < band && corner; ++b) {
                    corner = navy(left + b, y + k) && navy(left + k, y + b);
                    farBands += navy(left + side - 1 - b, y + k) + navy(left + k, y + side - 1 - b);
                }
            // The right and bottom bands are counted together, up to 2 * side * band pixels. With
            // a side of 400 and a band of 4 that is 3200, of which 1600 must be navy.
            if (!corner || farBands < side * band)
                continue;
            const auto scale = ScaleForFrame(side, band);
            if (!scale)
                continue;
            const trepix::BoardGeometry board(QSize(0, 0), *scale);
            // The run starts at the frame's outer corner, while movedTo is given the board's
            // origin, so the distance between them at this scale is added.
            const QPoint inset = board.origin() - board.frameRect().topLeft();
            return board.movedTo(QPoint(left, y) + inset);
        }
    }
    return std::nullopt;
}

// Blue is ignored, so a pure blue pixel counts as dark too.
bool Dark(QRgb p)
{
    return qRed(p) < 128 && qGreen(p) < 128;
}

int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match)
{
    // Clipping keeps pixel() within the image; an area wholly outside counts 0.
    const QRect inside = area & image.rect();
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Needs at least half of the cell pure white, four dark pixels in each candidate's slot and no
// navy at all. A cell of 40 by 40 pixels must have 800 white ones.
bool ShowsAllCandidates(const QImage& image, const trepix::BoardGeometry& board, int col, int row)
{
    const QRect cell = board.cellInterior(col, row);
    if (!image.rect().contains(cell))
        return false;
    if (Count(image, cell, [](QRgb p) { return p == qRgb(255, 255, 255); }) < cell.width() * cell.height() / 2)
        return false;
    for (int n = 1; n <= 9; ++n)
        if (Count(image, board.candidateSlot(col, row, n), Dark) < 4)
            return false;
    return Count(image, cell, [](QRgb p) { return p == Navy; }) == 0;
}

// Searches from the bottom right, leftwards and then upwards. An empty usable accepts every cell;
// otherwise it is asked before the slower look at the pixels.
std::optional<trepix::Cell> LastFreeCell(const QImage& image, const trepix::BoardGeometry& board,
                                            const std::function<bool(const QRect&)>& usable)
{
    for (int row = 9; row >= 1; --row)
        for (int col = 9; col >= 1; --col)
            if ((!usable || usable(board.cellRect(col, row))) && ShowsAllCandidates(image, board, col, row))
                return trepix::Cell{col, row};
    return std::nullopt;
}

int AquaPixels(const QImage& image)
{
    return Count(image, image.rect(), [](QRgb p) { return p == Aqua; });
}

// Without any aqua the result is a null rectangle, which intersects nothing.
QRect AquaBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == Aqua)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

bool ShowsEntryBox(const QImage& image, qreal scale)
{
    // At scale 1 the box shows about 2900 aqua pixels around its field and
    // button.
    return AquaPixels(image) > 2000 * scale * scale;
}

bool ShowsEntryBoxBeside(const QImage& image, const trepix::BoardGeometry& board, trepix::Cell cell)
{
    return !image.isNull() && ShowsEntryBox(image, board.scale()) &&
           AquaBounds(image).intersects(board.cellRect(cell.col, cell.row));
}

// Sends the message a window manager sends for the close button, so the program goes through its
// own closing steps; this works without a window manager. It does not wait for the window to go,
// which is left to the caller.
void RequestClose(const QString& display, unsigned long window)
{
    Display* x = XOpenDisplay(display.toLocal8Bit().constData());
    if (!x)
        Fail("cannot open the X display to close the window");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    // Format 32 means that the data are passed as longs, also where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &event);
    XFlush(x);
    XCloseDisplay(x);
}

}  // namespace e2e
