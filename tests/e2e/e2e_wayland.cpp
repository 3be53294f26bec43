// End-to-end test of the real program as a Wayland client of weston.
//
//   trepix_e2e_wayland <path to trepix> <folder for screenshots and logs>
//
// 1. weston's headless backend (1366x768): it has no seat at all, so nothing
//    can ever activate the window; the first game must be drawn anyway.
// 2. A compositor-side maximise: weston's desktop shell maximises the
//    focused window on Super+Shift+M. The headless backend has no keyboard
//    to press that on, so this part runs weston's X11 backend inside a
//    private Xvfb, which gives weston a seat that xdotool drives. The
//    compositor hands the window a bigger size (a fixed-size window used to
//    die here with a protocol error); the program must go on running and
//    draw the bigger board, and a click on it must still open the box.
// 3. A damaged saved file at start, headless again: the message about it
//    must stand over the game's window.
//
// Pictures come from weston itself: started with --debug it lets
// weston-screenshooter save its output, drawn by the pixman renderer. The
// window's size as the compositor has it comes from weston-debug's scene
// graph. Every wait has a deadline; weston, Xvfb and the program die with
// this process however it ends.

#include "e2e_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

using namespace e2e;

const QSize Output(1366, 768);
QString runtimeFolder;

// The last lines of a log, for a failure message.
QString Tail(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return "(no log at " + path + ")";
    const QStringList lines = QString::fromLocal8Bit(log.readAll()).split('\n');
    return "last lines of " + path + ":\n" + lines.mid(std::max<qsizetype>(0, lines.size() - 15)).join('\n');
}

class Weston {
public:
    Weston(const QString& socket, const QString& log) : socket_(socket), log_(log), process_("weston") {}

    // Starts weston with the given backend options and waits for its socket.
    void Start(const QStringList& backend)
    {
        // Its own socket only: not a client of another compositor.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("WAYLAND_DISPLAY");
        QFile::remove(runtimeFolder + "/" + socket_);
        process_.Start("weston",
                       backend + QStringList{"--socket=" + socket_, "--idle-time=0", "--use-pixman", "--debug",
                                             "--no-config", "--log=" + log_},
                       log_ + ".out", environment);
        if (!WaitUntil(EventMs, [&] { return !process_.Running() || QFile::exists(runtimeFolder + "/" + socket_); }) ||
            !process_.Running())
            Fail("weston did not start; " + Tail(log_));
        qputenv("WAYLAND_DISPLAY", socket_.toLocal8Bit());
    }

    void Stop()
    {
        process_.Stop();
        qunsetenv("WAYLAND_DISPLAY");
    }

    // The whole output as weston draws it; a null image if it cannot tell
    // yet.
    QImage Screenshot() const
    {
        QDir folder(runtimeFolder + "/shot");
        folder.removeRecursively();
        folder.mkpath(".");
        QProcess shooter;
        shooter.setWorkingDirectory(folder.path());
        shooter.start("weston-screenshooter", {});
        if (!shooter.waitForFinished(EventMs)) {
            shooter.kill();
            shooter.waitForFinished(2000);
            Fail("weston-screenshooter did not finish in time");
        }
        if (shooter.exitStatus() != QProcess::NormalExit || shooter.exitCode() != 0)
            return QImage();
        const QStringList files = folder.entryList({"wayland-screenshot-*.png"}, QDir::Files);
        if (files.size() != 1)
            return QImage();
        return QImage(folder.filePath(files.first())).convertToFormat(QImage::Format_RGB32);
    }

    // Where the compositor shows the program's window, decorations
    // included; empty if it shows none.
    QRect WindowRect() const
    {
        const QString graph = Run("weston-debug", {"scene-graph"});
        const QRegularExpression view(
            R"(top-level window 'Trepix'.*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
        const auto match = view.match(graph);
        if (!match.hasMatch())
            return QRect();
        return QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                     QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1));
    }

    // Where the compositor shows each top-level window, whatever its title.
    QList<QRect> WindowRects() const
    {
        const QString graph = Run("weston-debug", {"scene-graph"});
        const QRegularExpression view(
            R"(top-level window '[^']*'.*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
        QList<QRect> rects;
        for (auto it = view.globalMatch(graph); it.hasNext();) {
            const auto match = it.next();
            rects << QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                           QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1));
        }
        return rects;
    }

private:
    QString socket_;
    QString log_;
    Child process_;
};

QProcessEnvironment WaylandClient(const QString& socket)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("WAYLAND_DISPLAY", socket);
    environment.remove("DISPLAY");
    return environment;
}

// A board drawn at the given cell size, with a game: free cells showing
// all their candidates.
std::function<bool(const QImage&)> BoardWithGame(std::optional<trepix::BoardGeometry>& board,
                                                 const std::function<bool(int)>& cellSize)
{
    return [&board, cellSize](const QImage& image) {
        if (image.isNull())
            return false;
        board = FindBoard(image);
        return board && cellSize(board->cellSize()) && LastFreeCell(image, *board).has_value();
    };
}

QString Text(const QRect& r)
{
    return QString("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The first game without any activation: the headless backend has no seat.
void FirstGameHeadless(const QString& trepix, const QString& shots)
{
    QElapsedTimer clock;
    clock.start();
    Weston weston("trepix-e2e-headless", shots + "/weston-headless.log");
    weston.Start({"--backend=headless-backend.so", QString("--width=%1").arg(Output.width()),
                  QString("--height=%1").arg(Output.height())});
    Note(QString("weston (headless) up after %1 ms").arg(clock.elapsed()));

    Child program("the program");
    program.Start(trepix, {}, QString(), WaylandClient("trepix-e2e-headless"));
    const trepix::BoardGeometry classic{QSize()};
    std::optional<trepix::BoardGeometry> board;
    // The window opens at 884x661, which fits the output: scale 1.
    const auto started = WaitForImage(
        StartMs, [&] { return weston.Screenshot(); },
        BoardWithGame(board, [&](int cell) { return cell == classic.cellSize(); }));
    if (!started) {
        weston.Screenshot().save(shots + "/wayland-1-failed.png");
        Fail("no board with a game appeared under weston's headless backend; " +
             Tail(shots + "/weston-headless.log"));
    }
    started->save(shots + "/wayland-1-headless.png");
    Note(QString("first game drawn without a seat after %1 ms: board %2, window %3")
             .arg(clock.elapsed())
             .arg(Text(board->frameRect()), Text(weston.WindowRect())));
    if (!program.Running())
        Fail("the program ended under the headless backend");
    program.Stop();
    weston.Stop();
}

// A maximise by the compositor: the program takes the bigger size, goes on
// running, draws the bigger board and still opens the box.
void Maximise(const QString& trepix, const QString& shots)
{
    QElapsedTimer clock;
    clock.start();
    XServer xvfb;
    // A strip below weston's window, for the pointer to come in from.
    xvfb.Start(shots + "/xvfb-wayland.log", QString("%1x%2x24").arg(Output.width()).arg(Output.height() + 32));
    qputenv("DISPLAY", xvfb.Display().toLocal8Bit());
    Weston weston("trepix-e2e-x11", shots + "/weston-x11.log");
    weston.Start({"--backend=x11-backend.so", QString("--width=%1").arg(Output.width()),
                  QString("--height=%1").arg(Output.height())});
    const QString westonWindow =
        AwaitWindow({"--class", "^Weston Compositor$"}, StartMs).split('\n').first();
    const QString geometry = XDoTool({"getwindowgeometry", westonWindow});
    const auto at = QRegularExpression(R"(Position: (-?\d+),(-?\d+))").match(geometry);
    if (!at.hasMatch())
        Fail("cannot tell where weston's window is: " + geometry);
    const QPoint outputOrigin(at.captured(1).toInt(), at.captured(2).toInt());
    Note(QString("weston (X11 backend) up after %1 ms").arg(clock.elapsed()));

    Child program("the program");
    program.Start(trepix, {}, QString(), WaylandClient("trepix-e2e-x11"));
    const trepix::BoardGeometry classic{QSize()};
    std::optional<trepix::BoardGeometry> board;
    const auto capture = [&] { return weston.Screenshot(); };
    const auto started =
        WaitForImage(StartMs, capture, BoardWithGame(board, [&](int cell) { return cell == classic.cellSize(); }));
    if (!started) {
        capture().save(shots + "/wayland-2-failed.png");
        Fail("no board with a game appeared under weston's X11 backend; " + Tail(shots + "/weston-x11.log"));
    }
    started->save(shots + "/wayland-2-before.png");
    const QRect before = weston.WindowRect();
    const int cellBefore = board->cellSize();
    Note(QString("first game drawn after %1 ms: board %2, window %3")
             .arg(clock.elapsed())
             .arg(Text(board->frameRect()), Text(before)));

    // weston's X11 backend places its pointer where the X pointer enters
    // its window, and moves it relatively after that: come in from below,
    // to rest in the output's bottom-right corner, away from the board.
    XDoTool({"mousemove", QString::number(outputOrigin.x() + 4),
             QString::number(outputOrigin.y() + Output.height() + 16)});
    XDoTool({"mousemove", QString::number(outputOrigin.x() + Output.width() - 4),
             QString::number(outputOrigin.y() + Output.height() - 4)});
    // The desktop shell maximises the window it has given the focus.
    XDoTool({"key", "super+shift+m"});
    QRect after;
    if (!WaitUntil(EventMs, [&] {
            after = weston.WindowRect();
            return !program.Running() || after.width() > before.width();
        }) ||
        !program.Running())
        Fail("the compositor did not give the window a bigger size, or the program ended: window " +
             Text(after) + "; " + Tail(shots + "/weston-x11.log"));
    Note(QString("maximised after %1 ms: window %2").arg(clock.elapsed()).arg(Text(after)));
    if (after.width() != Output.width())
        Fail("the maximised window is not as wide as the output: " + Text(after));

    AwaitImage(EventMs, capture, BoardWithGame(board, [&](int cell) { return cell > cellBefore; }),
               shots + "/wayland-3-failed.png",
               QString("the maximised window does not draw a board bigger than cells of %1 px").arg(cellBefore))
        .save(shots + "/wayland-3-maximised.png");
    const trepix::BoardGeometry big = *board;
    Note(QString("bigger board drawn after %1 ms: board %2, cell %3 px (was %4 px)")
             .arg(clock.elapsed())
             .arg(Text(big.frameRect()))
             .arg(big.cellSize())
             .arg(cellBefore));

    // A few seconds on, the program is still there and still draws the
    // bigger board.
    QProcess& game = program.Process();
    if (game.waitForFinished(3000))
        Fail(QString("the program ended after the maximise, with code %1").arg(game.exitCode()));
    const auto still = WaitForImage(EventMs, capture, [&](const QImage& image) {
        const auto found = image.isNull() ? std::nullopt : FindBoard(image);
        return found && found->frameRect() == big.frameRect();
    });
    if (!still)
        Fail("the bigger board is gone three seconds after the maximise");

    // A click on a free cell of the bigger board opens the box beside it.
    const auto cell = LastFreeCell(*still, big);
    if (!cell)
        Fail("no free cell on the bigger board");
    const QPoint centre = big.cellRect(cell->col, cell->row).center() + outputOrigin;
    XDoTool({"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"});
    AwaitImage(
        EventMs, capture, [&](const QImage& image) { return ShowsEntryBoxBeside(image, big, *cell); },
        shots + "/wayland-4-failed.png",
        QString("a click on cell [%1, %2] of the bigger board did not open the box beside it").arg(cell->col).arg(cell->row))
        .save(shots + "/wayland-4-box.png");
    Note(QString("the box opened beside cell [%1, %2] after %3 ms").arg(cell->col).arg(cell->row).arg(clock.elapsed()));
    if (!program.Running())
        Fail("the program ended after the click");
    program.Stop();
    weston.Stop();
}

// A damaged saved file found at start: the one line about it comes once the
// window is on screen, as a transient child of it, so the compositor puts
// it over the game rather than wherever a window of its own would go.
void DamagedFileMessage(const QString& trepix, const QString& shots, const QString& home)
{
    QElapsedTimer clock;
    clock.start();
    const QString folder = home + "/.local/share/Trepix";
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile damaged(folder + "/trepix.json");
    if (!damaged.open(QIODevice::WriteOnly) || damaged.write("{\"format\": 1, \"solved\": [") < 0)
        Fail("cannot write a damaged store at " + damaged.fileName());
    damaged.close();

    Weston weston("trepix-e2e-damaged", shots + "/weston-damaged.log");
    weston.Start({"--backend=headless-backend.so", QString("--width=%1").arg(Output.width()),
                  QString("--height=%1").arg(Output.height())});
    Child program("the program");
    program.Start(trepix, {}, QString(), WaylandClient("trepix-e2e-damaged"));
    QList<QRect> windows;
    if (!WaitUntil(StartMs, [&] {
            windows = weston.WindowRects();
            return windows.size() == 2 || !program.Running();
        }) ||
        windows.size() != 2) {
        weston.Screenshot().save(shots + "/wayland-3-failed.png");
        Fail(QString("not the game's window and one message: %1 windows").arg(windows.size()));
    }
    weston.Screenshot().save(shots + "/wayland-3-damaged-store.png");
    const auto area = [](const QRect& r) { return r.width() * r.height(); };
    const QRect game = area(windows[0]) > area(windows[1]) ? windows[0] : windows[1];
    const QRect message = game == windows[0] ? windows[1] : windows[0];
    Note(QString("the message about the damaged store after %1 ms: %2, over the window %3")
             .arg(clock.elapsed())
             .arg(Text(message), Text(game)));
    if (!game.contains(message.center()))
        Fail("the message does not stand over the game's window");
    program.Stop();
    weston.Stop();
    QDir(folder).removeRecursively();
}

}  // namespace

int main(int argc, char* argv[])
{
    const auto [trepix, shots] = ReadArguments(argc, argv);
    QCoreApplication app(argc, argv);
    Require("weston", "weston");
    Require("weston-screenshooter", "weston");
    Require("weston-debug", "weston");
    Require("Xvfb", "xvfb");
    Require("xdotool", "xdotool");

    // A private runtime folder (mode 0700) for weston's sockets, and a home
    // without anyone's settings.
    const TempFolder runtime("trepix-e2e-wayland");
    runtimeFolder = runtime.Path();
    const QString home = runtimeFolder + "/home";
    QDir().mkpath(home);
    setenv("XDG_RUNTIME_DIR", runtimeFolder.toLocal8Bit().constData(), 1);
    UseAsHome(home);
    unsetenv("DISPLAY");

    FirstGameHeadless(trepix, shots);
    Maximise(trepix, shots);
    DamagedFileMessage(trepix, shots, home);
    Note("PASS");
    return 0;
}
