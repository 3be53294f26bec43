// End-to-end test of the real program on a private X server (Xvfb) without a
// window manager: the window maps, the first game is drawn, a cell is played
// with the mouse and the keyboard, and the window closes on request.
//
//   trepix_e2e <path to trepix> <folder for screenshots>
//
// Input goes through xdotool (the X test extension); screenshots are taken
// of the root window through Qt's xcb platform. Every wait has a deadline;
// the X server and the program die with this process however it ends.

#include "boardgeometry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QRgb Navy = qRgb(0, 0, 128);
const QRgb Aqua = qRgb(0, 255, 255);
// The board's shape at scale 1; where it lies is found on the screen.
const trepix::BoardGeometry Classic(QSize(0, 0));

[[noreturn]] void Fail(const QString& why);

// The X server, started with -displayfd so that it picks a free display
// itself and tells its number once it accepts connections.
class XServer {
public:
    ~XServer() { Stop(); }

    void Start(const QString& log)
    {
        int ready[2];
        if (pipe(ready) != 0)
            Fail("no pipe for the X server");
        pid_ = fork();
        if (pid_ < 0)
            Fail("cannot fork the X server");
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(ready[0]);
            const int out = open(log.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        pollfd waitFor{ready[0], POLLIN, 0};
        QDeadlineTimer deadline(15000);
        while (number.empty() || number.back() != '\n') {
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
        number.pop_back();
        display_ = ":" + QString::fromStdString(number);
    }

    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    QString Display() const { return display_; }

private:
    pid_t pid_ = -1;
    QString display_;
};

XServer* server = nullptr;
QProcess* program = nullptr;
QString runtimeFolder;

void Fail(const QString& why)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(why));
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(5000);
    }
    if (server)
        server->Stop();
    if (!runtimeFolder.isEmpty())
        QDir(runtimeFolder).removeRecursively();
    std::exit(1);
}

void Note(const QString& what)
{
    std::printf("%s\n", qPrintable(what));
    std::fflush(stdout);
}

// Runs xdotool with the given arguments; returns what it printed.
QString XDoTool(const QStringList& arguments, int timeoutMs = 10000)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted(5000))
        Fail("xdotool does not start (is it installed?)");
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        Fail("xdotool " + arguments.join(' ') + " did not finish in time");
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        Fail("xdotool " + arguments.join(' ') + " failed: " + QString::fromLocal8Bit(tool.readAllStandardError()));
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QImage Screenshot()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        Fail("no screen");
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Takes screenshots until test accepts one, or the deadline passes. The
// program draws in its own time; this only looks.
std::optional<QImage> WaitForScreen(int timeoutMs, const std::function<bool(const QImage&)>& test)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QCoreApplication::processEvents();
        QImage image = Screenshot();
        if (test(image))
            return image;
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(40);
    }
}

// The board on screen, found by its navy frame: three rows of navy as wide
// as the frame, with the frame's left band running down the whole board.
std::optional<trepix::BoardGeometry> FindBoard(const QImage& image)
{
    const QRect frame = Classic.frameRect();
    const QPoint inset = Classic.origin() - frame.topLeft();  // frame corner to board corner
    for (int y = 0; y + frame.height() <= image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = line[x] == Navy ? run + 1 : 0;
            if (run == frame.width()) {
                const QPoint frameCorner(x - run + 1, y);
                bool left = true;
                for (int k = 0; k < frame.height() && left; k += 7)
                    for (int band = 0; band < Classic.frameWidth() && left; ++band)
                        left = image.pixel(frameCorner.x() + band, frameCorner.y() + k) == Navy;
                if (left)
                    return Classic.movedTo(frameCorner + inset);
            }
        }
    }
    return std::nullopt;
}

bool Dark(QRgb p)
{
    return qRed(p) < 128 && qGreen(p) < 128;
}

int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// A free cell at the start of a game: black candidates 1..9 on white.
bool ShowsAllCandidates(const QImage& image, const trepix::BoardGeometry& board, int col, int row)
{
    const QRect cell = board.cellInterior(col, row);
    if (Count(image, cell, [](QRgb p) { return p == qRgb(255, 255, 255); }) < cell.width() * cell.height() / 2)
        return false;
    for (int n = 1; n <= 9; ++n)
        if (Count(image, board.candidateSlot(col, row, n), Dark) < 4)
            return false;
    return Count(image, cell, [](QRgb p) { return p == Navy; }) == 0;
}

// A single large character: ink around the centre and none in the corner
// where the small 1 sits.
bool ShowsLargeCharacter(const QImage& image, const trepix::BoardGeometry& board, int col, int row)
{
    const QRect cell = board.cellInterior(col, row);
    QRect ink;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (Dark(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    const QRect firstCandidate = board.candidateSlot(col, row, 1);
    return ink.height() > 25 && (ink.center() - cell.center()).manhattanLength() <= 8 &&
           Count(image, firstCandidate.adjusted(0, 0, -4, -4), Dark) == 0;
}

int AquaPixels(const QImage& image)
{
    return Count(image, image.rect(), [](QRgb p) { return p == Aqua; });
}

// Asks the window to close, as its close button would.
void RequestClose(const QString& display, unsigned long window)
{
    Display* x = XOpenDisplay(display.toLocal8Bit().constData());
    if (!x)
        Fail("cannot open the X display to close the window");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &event);
    XFlush(x);
    XCloseDisplay(x);
}

int Play(const QString& trepix, const QString& shots, const QString& display, char* self);

long ResidentKilobytes(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <trepix> <screenshot folder>\n", argv[0]);
        return 2;
    }
    const QString trepix = QString::fromLocal8Bit(argv[1]);
    const QString shots = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(shots);

    // A private runtime folder for everything Qt starts here.
    QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/trepix-e2e-XXXXXX";
    if (!mkdtemp(runtime.data()))
        Fail("no runtime folder");
    setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    runtimeFolder = QString::fromLocal8Bit(runtime);

    XServer xvfb;
    server = &xvfb;
    xvfb.Start(shots + "/xvfb.log");
    Note("Xvfb on display " + xvfb.Display());
    setenv("DISPLAY", xvfb.Display().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");

    const int result = Play(trepix, shots, xvfb.Display(), argv[0]);
    // The X server goes only after the Qt connection to it has closed.
    xvfb.Stop();
    server = nullptr;
    QDir(runtimeFolder).removeRecursively();
    Note("PASS");
    return result;
}

namespace {

int Play(const QString& trepix, const QString& shots, const QString& display, char* self)
{
    int qtArgc = 1;
    char* qtArgv[] = {self, nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    QProcess game;
    program = &game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    game.start(trepix, {});
    if (!game.waitForStarted(10000))
        Fail("cannot start " + trepix);

    // The window maps with its title; no window manager is running.
    const QString window =
        XDoTool({"search", "--sync", "--onlyvisible", "--name", "^Trepix$"}, 20000).split('\n').first();
    Note(QString("window %1 mapped after %2 ms").arg(window).arg(sinceLaunch.elapsed()));

    // The first game starts by itself: the navy frame and free cells.
    trepix::BoardGeometry board = Classic;
    const auto started = WaitForScreen(20000, [&](const QImage& image) {
        const auto found = FindBoard(image);
        if (!found)
            return false;
        board = *found;
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (ShowsAllCandidates(image, board, c, r))
                    return true;
        return false;
    });
    if (!started)
        Fail("no board with a game appeared");
    Note(QString("first game drawn after %1 ms (seen by screenshots); resident memory %2 kB")
             .arg(sinceLaunch.elapsed())
             .arg(ResidentKilobytes(game.processId())));
    started->save(shots + "/1-started.png");

    int col = 0, row = 0;
    for (int c = 1; c <= 9 && !col; ++c)
        for (int r = 1; r <= 9 && !col; ++r)
            if (ShowsAllCandidates(*started, board, c, r)) {
                col = c;
                row = r;
            }
    const QRect cell = board.cellRect(col, row);
    Note(QString("playing cell [%1, %2]").arg(col).arg(row));

    const auto click = [&] {
        XDoTool({"mousemove", QString::number(cell.center().x()),
                 QString::number(cell.center().y()), "click", "1"});
    };
    const auto boxShown = [](const QImage& image) { return AquaPixels(image) > 2000; };
    const auto boxGone = [](const QImage& image) { return AquaPixels(image) == 0; };

    // Closing while the box is open only closes the box; the typed text is
    // not stored.
    click();
    if (!WaitForScreen(10000, boxShown))
        Fail("the entry box did not open");
    XDoTool({"type", "--delay", "20", "8"});
    RequestClose(display, window.toULong());
    const auto closedBox = WaitForScreen(10000, boxGone);
    if (!closedBox)
        Fail("closing the window did not close the entry box");
    if (!ShowsAllCandidates(*closedBox, board, col, row))
        Fail("closing the entry box stored its text");
    if (game.state() != QProcess::Running)
        Fail("the program ended while the entry box was open");

    // Click, type a digit, Enter: the box goes and the digit is drawn large.
    click();
    const auto opened = WaitForScreen(10000, boxShown);
    if (!opened)
        Fail("the entry box did not open again");
    opened->save(shots + "/2-box-open.png");
    XDoTool({"type", "--delay", "20", "7"});
    XDoTool({"key", "Return"});
    const auto played = WaitForScreen(10000, [&](const QImage& image) {
        return boxGone(image) && ShowsLargeCharacter(image, board, col, row);
    });
    if (!played) {
        Screenshot().save(shots + "/3-failed.png");
        Fail("after Enter the box did not go or the digit is not drawn");
    }
    played->save(shots + "/3-played.png");
    Note("the box is gone and the digit is drawn");

    // The close button now ends the program.
    RequestClose(display, window.toULong());
    if (!game.waitForFinished(10000))
        Fail("the program did not end when its window was closed");
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0)
        Fail(QString("the program ended with code %1").arg(game.exitCode()));
    program = nullptr;
    return 0;
}

}  // namespace
