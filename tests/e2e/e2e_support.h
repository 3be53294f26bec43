// What the end-to-end tests share: starting and stopping the servers and the
// program they drive, failing with everything cleaned up, running the small
// X tools, and finding the board and the entry box on a picture of the
// screen at whatever scale the program draws them.
#pragma once

#include "board/boardgeometry.h"

#include <QImage>
#include <QProcess>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <sys/types.h>

namespace e2e {

inline constexpr QRgb Navy = qRgb(0, 0, 128);
inline constexpr QRgb Aqua = qRgb(0, 255, 255);
// The window's client area at scale 1; the content scales by
// min(width / 884, height / 661).
inline constexpr int ClassicWidth = 884;
inline constexpr int ClassicHeight = 661;

// How long a test waits for something the program or a server is to do:
// long enough for the build under the sanitizers on a busy two-core
// machine, where a start takes seconds and a redraw can take one, so that
// a wait fails only when the event never comes. A passing test waits no
// longer than the event takes. Waits that show that something does not
// happen (a clock that stands) name their own, shorter time.
inline constexpr int EventMs = 60000;
inline constexpr int StartMs = 120000;
// For the small X tools (xdotool, xprop): they answer at once, unless the
// machine is loaded.
inline constexpr int ToolMs = 30000;

// The two arguments every end-to-end test takes: the program and a folder
// for screenshots and logs (made if missing). Wrong use exits with 2.
struct Arguments {
    QString trepix;
    QString shots;
};
Arguments ReadArguments(int argc, char* argv[]);

// Prints why, with the time since the test began and what the last wait
// waited for and how long, ends everything registered with OnFailure (last
// first) and exits with 1. What had happened by then is in the notes
// printed before it, each with its time.
[[noreturn]] void Fail(const QString& why);
void Note(const QString& what);

// While it lives, Fail runs its action before exiting.
class OnFailure {
public:
    explicit OnFailure(std::function<void()> action);
    ~OnFailure();
    OnFailure(const OnFailure&) = delete;
    OnFailure& operator=(const OnFailure&) = delete;

private:
    int id_;
};

// Fails, naming the package that scripts/install-deps.sh installs, when
// command is not on the PATH.
void Require(const QString& command, const QString& package);

// A private folder (mode 0700) under the temporary folder, removed when it
// goes or the test fails.
class TempFolder {
public:
    explicit TempFolder(const QString& name);
    ~TempFolder();
    QString Path() const { return path_; }

private:
    QString path_;
    OnFailure cleanup_;
};

// Makes folder the home of this process and of every program it starts,
// with the user's data, config, cache and state folders below it (the XDG
// variables that would point elsewhere are removed).
void UseAsHome(const QString& folder);
// Every file and folder below folder, as paths relative to it.
QStringList EntriesBelow(const QString& folder);

// The environment of the tests' own, without a session bus: a desktop
// session started without D-Bus, as under a plain window manager or
// through ssh. The runtime folder the tests make holds no user bus either.
QProcessEnvironment WithoutSessionBus();
// D-Bus programs (dbus-launch, dbus-daemon) running with folder as their
// home: a session bus launched for a program started with that home. The
// tests' homes are their own, so each one is a bus the program launched.
QStringList BusProcessesWithHome(const QString& folder);

// An X server (Xvfb), started with -displayfd so that it picks a free
// display itself and tells its number once it accepts connections.
class XServer {
public:
    XServer();
    ~XServer() { Stop(); }
    void Start(const QString& log, const QString& screen);
    void Stop();
    QString Display() const { return display_; }
    // From now on the test's own Qt (through xcb) and the tools it runs use
    // this server.
    void UseHere() const;

private:
    pid_t pid_ = -1;
    QString display_;
    OnFailure cleanup_;
};

// A program started by the test: it dies with the test however that ends,
// and Fail ends it.
class Child {
public:
    explicit Child(const QString& name);
    ~Child() { Stop(); }
    // Output goes to log, or to the test's own output if log is empty.
    void Start(const QString& program, const QStringList& arguments, const QString& log,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Asks it to end, and kills it if it has not after a few seconds.
    void Stop();
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    QProcess& Process() { return process_; }
    QString Name() const { return name_; }

private:
    QString name_;
    QProcess process_;
    OnFailure cleanup_;
};

// Runs a tool to its end (failing the test if it cannot, fails or takes
// longer than timeoutMs); returns what it printed.
QString Run(const QString& program, const QStringList& arguments, int timeoutMs = ToolMs,
            const QString& workingFolder = QString());
inline QString XDoTool(const QStringList& arguments, int timeoutMs = ToolMs)
{
    return Run(QStringLiteral("xdotool"), arguments, timeoutMs);
}

// The visible windows that xdotool finds by criteria (such as "--name",
// "^Trepix$"), one id a line, once there is at least one; fails the test
// after timeoutMs. It asks again and again rather than with --sync: a
// window that closes while xdotool walks the tree makes one search fail
// with BadWindow.
QString AwaitWindow(const QStringList& criteria, int timeoutMs);

// Polls until ready() says yes or the deadline passes; false then.
bool WaitUntil(int timeoutMs, const std::function<bool()>& ready, int pollMs = 40);

// Takes pictures with capture until test accepts one, or the deadline
// passes. The program draws in its own time; this only looks.
std::optional<QImage> WaitForImage(int timeoutMs, const std::function<QImage()>& capture,
                                   const std::function<bool(const QImage&)>& test);
// WaitForImage, or else: saves what capture shows then to failedPicture
// and fails with why.
QImage AwaitImage(int timeoutMs, const std::function<QImage()>& capture,
                  const std::function<bool(const QImage&)>& test, const QString& failedPicture,
                  const QString& why);
// The root window of the X server the test's Qt application is on.
QImage RootScreenshot();
inline std::optional<QImage> WaitForScreen(int timeoutMs, const std::function<bool(const QImage&)>& test)
{
    return WaitForImage(timeoutMs, RootScreenshot, test);
}

// The board on the picture, found by its navy frame wholly on it, at any
// scale: the scale comes from the frame's size and band width as
// BoardGeometry lays them out. An entry box may cover part of the frame's
// right and bottom bands.
std::optional<trepix::BoardGeometry> FindBoard(const QImage& image);
// The scales at which BoardGeometry draws a frame of this outer side and
// band width, as one value from the middle of their range.
std::optional<qreal> ScaleForFrame(int side, int band);

bool Dark(QRgb p);
int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match);
// A free cell at the start of a game: black candidates 1..9 on white.
bool ShowsAllCandidates(const QImage& image, const trepix::BoardGeometry& board, int col, int row);
// The last cell, searching from [9, 9] backwards, that shows all its
// candidates; nullopt if none does.
std::optional<trepix::Cell> LastFreeCell(const QImage& image, const trepix::BoardGeometry& board,
                                            const std::function<bool(const QRect&)>& usable = {});
int AquaPixels(const QImage& image);
// The smallest rectangle holding every aqua pixel (empty if none).
QRect AquaBounds(const QImage& image);
// The entry box at the given scale: more aqua than its frame, field and
// button leave of it.
bool ShowsEntryBox(const QImage& image, qreal scale);

// The entry box open beside the cell: enough aqua for the board's scale,
// and the box over part of the cell.
bool ShowsEntryBoxBeside(const QImage& image, const trepix::BoardGeometry& board, trepix::Cell cell);

// Asks the window to close, as its close button would.
void RequestClose(const QString& display, unsigned long window);

}  // namespace e2e
