// End-to-end test of the real program on a private X server (Xvfb) without a
// window manager: the window maps, the first game is drawn, a cell is played
// with the mouse and the keyboard, and the window closes on request. With
// saving never turned on, the program leaves no file in the user's folders.
// Started without a session bus on a machine where libdbus could launch one
// (dbus-x11 installed), it launches none; started again with a session bus
// given, it uses that one.
//
//   trepix_e2e <path to trepix> <folder for screenshots>
//
// Input goes through xdotool (the X test extension); screenshots are taken
// of the root window through Qt's xcb platform. Every wait has a deadline;
// the X server and the program die with this process however it ends.

#include "e2e_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace e2e;

// The board's shape at scale 1; where it lies is found on the screen.
const trepix::BoardGeometry Classic(QSize(0, 0));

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

int Play(const QString& trepix, const QString& shots, const QString& display);
void UseGivenBus(const QString& trepix, const QString& shots, const QString& display);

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
    const auto [trepix, shots] = ReadArguments(argc, argv);
    // Without it libdbus cannot launch a bus, and the first part would
    // show nothing.
    Require("dbus-launch", "dbus-x11");
    Require("dbus-daemon", "dbus-daemon");

    // A private runtime folder for everything Qt starts here.
    const TempFolder runtime("trepix-e2e");
    setenv("XDG_RUNTIME_DIR", runtime.Path().toLocal8Bit().constData(), 1);
    // An empty home with the user's data, config, cache and state below it.
    const TempFolder home("trepix-e2e-home");
    UseAsHome(home.Path());

    XServer xvfb;
    xvfb.Start(shots + "/xvfb.log", "1366x768x24");
    Note("Xvfb on display " + xvfb.Display());
    xvfb.UseHere();

    int result = 0;
    {
        int qtArgc = 1;
        char* qtArgv[] = {argv[0], nullptr};
        QGuiApplication app(qtArgc, qtArgv);
        result = Play(trepix, shots, xvfb.Display());
        // A launched bus lives as long as the X server: it would be there now.
        if (const QStringList launched = BusProcessesWithHome(home.Path()); !launched.isEmpty())
            Fail("without a session bus the program launched one: " + launched.join(", "));
        Note("without a session bus the program launched none");
        UseGivenBus(trepix, shots, xvfb.Display());
    }
    // The X server goes only after the Qt connection to it has closed.
    xvfb.Stop();
    if (const QStringList written = EntriesBelow(home.Path()); !written.isEmpty())
        Fail("without saving turned on the program wrote " + written.join(", "));
    Note("no file written below the home folder");
    Note("PASS");
    return result;
}

namespace {

// The libraries of printing the process pid has mapped: Qt's print
// support, the print system's libcups and the game's printing module.
QStringList PrintingLibraries(qint64 pid)
{
    QFile maps(QString("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        Fail("cannot read " + maps.fileName());
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && (path.contains("libQt6PrintSupport") || path.contains("libcups") ||
                                   path.contains("trepix-print")))
            found << QFileInfo(path).fileName();
    }
    found.removeDuplicates();
    return found;
}

// The libraries of reading pictures the process pid has mapped: OpenCV,
// poppler and the game's picture module.
QStringList PictureLibraries(qint64 pid)
{
    QFile maps(QString("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        Fail("cannot read " + maps.fileName());
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') &&
            (path.contains("libopencv") || path.contains("libpoppler") || path.contains("trepix-picture")))
            found << QFileInfo(path).fileName();
    }
    found.removeDuplicates();
    return found;
}

// A printed grid of 9 x 9 cells, a few black, to read into the editor.
void WriteGridPicture(const QString& path)
{
    QImage page(700, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const int cell = 60;
    const QPoint origin(80, 80);
    for (int i = 0; i < 81; i += 7)
        painter.fillRect(QRect(origin + QPoint(i % 9 * cell, i / 9 * cell), QSize(cell, cell)), Qt::black);
    painter.setPen(QPen(Qt::black, 2));
    for (int k = 0; k <= 9; ++k) {
        painter.drawLine(origin + QPoint(k * cell, 0), origin + QPoint(k * cell, 9 * cell));
        painter.drawLine(origin + QPoint(0, k * cell), origin + QPoint(9 * cell, k * cell));
    }
    painter.end();
    if (!page.save(path))
        Fail("cannot write " + path);
}

int Play(const QString& trepix, const QString& shots, const QString& display)
{
    Child program("the program");
    QProcess& game = program.Process();
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    program.Start(trepix, {}, QString(), WithoutSessionBus());

    // The window maps with its title; no window manager is running.
    const QString window =
        AwaitWindow({"--name", "^Trepix$"}, StartMs).split('\n').first();
    Note(QString("window %1 mapped after %2 ms").arg(window).arg(sinceLaunch.elapsed()));

    // The first game starts by itself: the navy frame and free cells.
    trepix::BoardGeometry board = Classic;
    const auto started = WaitForScreen(StartMs, [&](const QImage& image) {
        const auto found = FindBoard(image);
        if (!found || found->cellSize() != Classic.cellSize() || found->frameWidth() != Classic.frameWidth())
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
    // Printing costs the start nothing: neither Qt's print support nor the
    // print system's library is loaded before the player prints.
    if (const QStringList printing = PrintingLibraries(game.processId()); !printing.isEmpty())
        Fail("after start-up the program has mapped " + printing.join(", "));
    Note("after start-up neither Qt's print support nor libcups is mapped");
    // Nor is anything of reading pictures: OpenCV comes with the first.
    if (const QStringList reading = PictureLibraries(game.processId()); !reading.isEmpty())
        Fail("after start-up the program has mapped " + reading.join(", "));
    Note("after start-up neither OpenCV nor the picture module is mapped");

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
    const auto boxShown = [](const QImage& image) { return ShowsEntryBox(image, 1.0); };
    const auto boxGone = [](const QImage& image) { return AquaPixels(image) == 0; };

    // Closing while the box is open only closes the box; the typed text is
    // not stored.
    click();
    if (!WaitForScreen(EventMs, boxShown))
        Fail("the entry box did not open");
    XDoTool({"type", "--delay", "20", "8"});
    RequestClose(display, window.toULong());
    const auto closedBox = WaitForScreen(EventMs, boxGone);
    if (!closedBox)
        Fail("closing the window did not close the entry box");
    if (!ShowsAllCandidates(*closedBox, board, col, row))
        Fail("closing the entry box stored its text");
    if (game.state() != QProcess::Running)
        Fail("the program ended while the entry box was open");

    // Click, type a digit, Enter: the box goes and the digit is drawn large.
    click();
    const auto opened = WaitForScreen(EventMs, boxShown);
    if (!opened)
        Fail("the entry box did not open again");
    opened->save(shots + "/2-box-open.png");
    XDoTool({"type", "--delay", "20", "7"});
    XDoTool({"key", "Return"});
    const auto played = WaitForScreen(EventMs, [&](const QImage& image) {
        return boxGone(image) && ShowsLargeCharacter(image, board, col, row);
    });
    if (!played) {
        RootScreenshot().save(shots + "/3-failed.png");
        Fail("after Enter the box did not go or the digit is not drawn");
    }
    played->save(shots + "/3-played.png");
    Note("the box is gone and the digit is drawn");

    // Ctrl+Z takes the value back: the cell looks as it did before.
    const QRect cellArea = board.cellOutline(col, row);
    XDoTool({"key", "ctrl+z"});
    const auto undone = WaitForScreen(EventMs, [&](const QImage& image) {
        return image.copy(cellArea) == started->copy(cellArea);
    });
    if (!undone) {
        RootScreenshot().save(shots + "/4-undo-failed.png");
        Fail("after Ctrl+Z the cell does not look as before the value");
    }
    Note("Ctrl+Z took the value back");

    // P pauses: the board shows no digits (only the gray cover, its word
    // and, on a dark gray band, how to go on) and the clock stands still. The
    // clock lies in the side panel, 172 pixels left of the board and 43
    // below its top (at the classic scale this test requires).
    const QRect clock(board.origin() + QPoint(-176, 40), QSize(96, 22));
    XDoTool({"key", "p"});
    const QRect boardArea = board.cellInterior(1, 1).united(board.cellInterior(9, 9));
    const auto covered = WaitForScreen(EventMs, [&](const QImage& image) {
        const auto blackOrNavy = [](QRgb p) { return qGray(p) < 48 || p == Navy; };
        return Count(image, boardArea, blackOrNavy) == 0 &&
               Count(image, boardArea, [](QRgb p) { return p == qRgb(128, 128, 128); }) > boardArea.width() * boardArea.height() / 2;
    });
    if (!covered) {
        RootScreenshot().save(shots + "/5-pause-failed.png");
        Fail("after P the board still shows digits");
    }
    covered->save(shots + "/5-paused.png");
    const QImage pausedClock = covered->copy(clock);
    if (Count(pausedClock, pausedClock.rect(), Dark) == 0)
        Fail("no clock where the clock should be");
    // A real clock needs real time to show that it stands: 2.5 seconds.
    WaitUntil(2500, [] { return false; });
    if (RootScreenshot().copy(clock) != pausedClock)
        Fail("the clock ran on during the pause");
    Note("paused: no digits on the board, the clock stood for 2.5 s");

    // P again: the board is back and the clock runs on.
    XDoTool({"key", "p"});
    const auto resumed = WaitForScreen(EventMs, [&](const QImage& image) {
        return image.copy(clock) != pausedClock && ShowsAllCandidates(image, board, col, row);
    });
    if (!resumed)
        Fail("after P again the clock did not run on or the board did not come back");
    Note("resumed: the board is back and the clock runs on");

    // Ctrl+P asks what to print; Enter goes on to the preview, which loads
    // the printing module with Qt's print support; Esc closes both.
    XDoTool({"key", "ctrl+p"});
    AwaitWindow({"--name", "^Drucken"}, StartMs);
    XDoTool({"key", "Return"});
    AwaitWindow({"--name", "^Druckvorschau"}, StartMs);
    const QStringList printing = PrintingLibraries(game.processId());
    if (!printing.join(' ').contains("libQt6PrintSupport") || !printing.join(' ').contains("trepix-print"))
        Fail("the print preview is shown without the printing module: " + printing.join(", "));
    RootScreenshot().save(shots + "/6-print-preview.png");
    Note("the print preview loaded " + printing.join(", "));
    XDoTool({"key", "Escape"});
    const auto previewShown = [] {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--name", "^Druckvorschau"});
        return !search.waitForFinished(EventMs) || !search.readAllStandardOutput().trimmed().isEmpty();
    };
    if (!WaitUntil(EventMs, [&] { return !previewShown(); }))
        Fail("Esc did not close the print preview");

    // "Rätsel eingeben…", "Aus Bild…" with a picture's path typed into the
    // file dialog: the picture module and OpenCV come in with the picture.
    QTemporaryDir pictures;
    const QString picture = pictures.filePath("gitter.png");
    WriteGridPicture(picture);
    // Without a window manager the focus stays where the preview left it.
    XDoTool({"windowfocus", "--sync", window});
    XDoTool({"key", "ctrl+e"});
    const QString editor = AwaitWindow({"--name", "eingeben$"}, StartMs).split('\n').first();
    XDoTool({"windowfocus", "--sync", editor});
    XDoTool({"key", "alt+b"});
    const QString chooser = AwaitWindow({"--name", "aus Bild lesen$"}, StartMs).split('\n').first();
    XDoTool({"windowfocus", "--sync", chooser});
    XDoTool({"type", "--delay", "20", picture});
    XDoTool({"key", "Return"});
    QStringList reading;
    WaitUntil(StartMs, [&] {
        reading = PictureLibraries(game.processId());
        return reading.join(' ').contains("trepix-picture") && reading.join(' ').contains("libopencv_core");
    });
    if (!reading.join(' ').contains("trepix-picture") || !reading.join(' ').contains("libopencv_core"))
        Fail("a picture was read without the picture module and OpenCV: " + reading.join(", "));
    RootScreenshot().save(shots + "/7-picture-read.png");
    Note("reading a picture loaded " + reading.join(", "));
    XDoTool({"key", "Escape"});

    // The close button now ends the program.
    RequestClose(display, window.toULong());
    if (!game.waitForFinished(EventMs))
        Fail("the program did not end when its window was closed");
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0)
        Fail(QString("the program ended with code %1").arg(game.exitCode()));
    return 0;
}

// A private session bus, as a desktop session has one.
class SessionBus {
public:
    explicit SessionBus(const QString& log) : daemon_("the session bus")
    {
        daemon_.Start("dbus-daemon",
                      {"--session", "--nofork", "--print-address=1", "--address=unix:tmpdir=" + QDir::tempPath()}, log);
        if (!WaitUntil(EventMs, [&] { return !(address_ = FirstLine(log)).isEmpty() || !daemon_.Running(); }) ||
            !daemon_.Running())
            Fail("dbus-daemon did not start; see " + log);
    }
    QString Address() const { return address_; }
    // Whether the process pid has a connection to this bus.
    bool Connects(qint64 pid) const
    {
        const QString names = Ask("ListNames", {});
        static const QRegularExpression unique(R"re(string "(:[0-9.]+)")re");
        for (auto it = unique.globalMatch(names); it.hasNext();) {
            const QString owner = Ask("GetConnectionUnixProcessID", {"string:" + it.next().captured(1)});
            if (owner.endsWith(" " + QString::number(pid)))
                return true;
        }
        return false;
    }

private:
    static QString FirstLine(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray text = file.readAll();
        return text.contains('\n') ? QString::fromLocal8Bit(text.left(text.indexOf('\n'))) : QString();
    }
    // The bus's answer; empty if it answers with an error, as it does for
    // a connection that has gone since it was listed.
    QString Ask(const QString& method, const QStringList& arguments) const
    {
        QProcess send;
        send.start("dbus-send", QStringList{"--bus=" + address_, "--print-reply", "--dest=org.freedesktop.DBus",
                                            "/org/freedesktop/DBus", "org.freedesktop.DBus." + method} +
                                    arguments);
        if (!send.waitForFinished(EventMs))
            Fail("dbus-send " + method + " did not finish in time");
        if (send.exitStatus() != QProcess::NormalExit || send.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(send.readAllStandardOutput()).trimmed();
    }

    Child daemon_;
    QString address_;
};

// With a session bus given, the program connects to that one: there it
// would learn of a screen reader (e2e_screen_reader and e2e_orca hear the
// program through such a bus).
void UseGivenBus(const QString& trepix, const QString& shots, const QString& display)
{
    const SessionBus bus(shots + "/session-bus.log");
    QProcessEnvironment environment = WithoutSessionBus();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    Child program("the program on a session bus");
    program.Start(trepix, {}, QString(), environment);
    const QString window =
        AwaitWindow({"--name", "^Trepix$"}, StartMs).split('\n').first();
    const qint64 pid = program.Process().processId();
    if (!WaitUntil(EventMs, [&] { return bus.Connects(pid); }))
        Fail("with a session bus given the program did not connect to it");
    Note("with a session bus given the program connected to it");
    RequestClose(display, window.toULong());
    if (!program.Process().waitForFinished(EventMs))
        Fail("the program on a session bus did not end when its window was closed");
}

}  // namespace
