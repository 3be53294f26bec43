// End-to-end test of the real program under a real window manager: openbox
// on a private 1024x600 X server (Xvfb), a screen smaller than the classic
// window. The window opens scaled down with its frame and title bar wholly
// on screen, the board shows a game at that scale and a click opens the
// entry box; made 1.5 times as large, the board grows with it and the box
// stays beside its cell; a click still opens the box at the new scale.
//
//   trepix_e2e_openbox <path to trepix> <folder for screenshots>
//
// The window's own content is read through the Composite extension, so that
// the board can be seen whole even where the grown window reaches past the
// screen's edge; clicks go through xdotool to parts that are on screen.

#include "e2e_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace e2e;

const QRect Screen(0, 0, 1024, 600);

int lastXError = 0;

int RecordXError(Display*, XErrorEvent* error)
{
    lastXError = error->error_code;
    return 0;
}

// Checks that are reported but let the test go on, so that one fault
// does not hide the next.
bool failedChecks = false;

void Expect(bool ok, const QString& what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
        std::fflush(stderr);
        failedChecks = true;
    }
}

qreal ScaleFor(const QSize& client)
{
    return std::min(qreal(client.width()) / ClassicWidth, qreal(client.height()) / ClassicHeight);
}

QString Text(const QRect& r)
{
    return QString("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A connection of the test's own to the X server, for what xdotool does not
// tell: the window manager's frame and the window's content.
class X {
public:
    explicit X(const QString& display) : x_(XOpenDisplay(display.toLocal8Bit().constData()))
    {
        if (!x_)
            Fail("cannot open the X display " + display);
        XSetErrorHandler(RecordXError);
        int event = 0, error = 0;
        if (!XCompositeQueryExtension(x_, &event, &error))
            Fail("the X server has no Composite extension");
    }
    ~X() { XCloseDisplay(x_); }

    Window Root() const { return DefaultRootWindow(x_); }

    // A window property of 32-bit items, empty if it is not set.
    std::vector<long> Property(Window window, const char* name, Atom type)
    {
        Atom actual = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(x_, window, XInternAtom(x_, name, False), 0, 64, False, type, &actual, &format,
                               &items, &after, &data) == Success &&
            data && format == 32) {
            const auto* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + items);
        }
        if (data)
            XFree(data);
        return values;
    }

    Window Parent(Window window)
    {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x_, window, &root, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        return parent;
    }

    // The window's outer rectangle on the root window, border included.
    QRect OnRoot(Window window)
    {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(x_, window, &a))
            Fail("cannot read the window's attributes");
        int rootX = 0, rootY = 0;
        Window child = None;
        XTranslateCoordinates(x_, window, Root(), -a.border_width, -a.border_width, &rootX, &rootY, &child);
        return QRect(rootX, rootY, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
    }

    // The window's child of the root window: the window manager's frame
    // once it has framed the window, else the window itself.
    Window TopLevel(Window window)
    {
        for (;;) {
            const Window parent = Parent(window);
            if (parent == None || parent == Root())
                return window;
            window = parent;
        }
    }

    void Redirect(Window window)
    {
        XCompositeRedirectWindow(x_, window, CompositeRedirectAutomatic);
        XSync(x_, False);
    }

    // What the window shows, whole, wherever it lies: its off-screen copy.
    QImage Content(Window window)
    {
        lastXError = 0;
        XWindowAttributes a{};
        if (!XGetWindowAttributes(x_, window, &a) || a.map_state != IsViewable)
            return QImage();
        const Pixmap pixmap = XCompositeNameWindowPixmap(x_, window);
        XSync(x_, False);
        if (lastXError)
            return QImage();
        XImage* picture = XGetImage(x_, pixmap, 0, 0, static_cast<unsigned>(a.width),
                                    static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        XFreePixmap(x_, pixmap);
        XSync(x_, False);
        if (!picture)
            return QImage();
        // A pixmap has no visual of its own: its pixels are the window's.
        QImage image(a.width, a.height, QImage::Format_RGB32);
        const auto channel = [](unsigned long pixel, unsigned long mask) {
            if (!mask)
                return 0;
            const int shift = __builtin_ctzl(mask);
            const unsigned long top = mask >> shift;
            return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
        };
        for (int y = 0; y < a.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < a.width; ++x) {
                const unsigned long p = XGetPixel(picture, x, y);
                line[x] = qRgb(channel(p, a.visual->red_mask), channel(p, a.visual->green_mask),
                               channel(p, a.visual->blue_mask));
            }
        }
        XDestroyImage(picture);
        return image;
    }

    void Sync() { XSync(x_, False); }

private:
    Display* x_;
};

struct Placement {
    QRect client;        // on the root window
    QRect frame;         // the frame window, title bar included
    QMargins extents;    // _NET_FRAME_EXTENTS: left, top, right, bottom
    bool framed = false;
};

Placement Place(X& x, Window client)
{
    Placement p;
    p.client = x.OnRoot(client);
    const Window frame = x.TopLevel(client);
    p.framed = frame != client;
    p.frame = x.OnRoot(frame);
    const auto extents = x.Property(client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4)
        p.extents = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    return p;
}

int Play(const QString& trepix, const QString& shots, const QString& display, char* self);

}  // namespace

int main(int argc, char* argv[])
{
    const auto [trepix, shots] = ReadArguments(argc, argv);
    Require("Xvfb", "xvfb");
    Require("xdotool", "xdotool");
    Require("openbox", "openbox");

    // A private runtime folder, and a home without any openbox settings of
    // the user's: openbox reads its defaults from /etc/xdg.
    const TempFolder runtime("trepix-e2e-openbox");
    const QString home = runtime.Path() + "/home";
    QDir().mkpath(home);
    setenv("XDG_RUNTIME_DIR", runtime.Path().toLocal8Bit().constData(), 1);
    UseAsHome(home);
    unsetenv("XDG_CONFIG_DIRS");

    XServer xvfb;
    xvfb.Start(shots + "/xvfb-openbox.log", "1024x600x24");
    Note("Xvfb 1024x600 on display " + xvfb.Display());
    xvfb.UseHere();

    const int result = Play(trepix, shots, xvfb.Display(), argv[0]);
    xvfb.Stop();
    if (result == 0)
        Note("PASS");
    return result;
}

namespace {

int Play(const QString& trepix, const QString& shots, const QString& display, char* self)
{
    QElapsedTimer clock;
    clock.start();
    int qtArgc = 1;
    char* qtArgv[] = {self, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    X x(display);

    // The window manager first: it announces itself on the root window.
    Child openbox("openbox");
    const QString openboxLog = shots + "/openbox.log";
    openbox.Start("openbox", {"--sm-disable"}, openboxLog);
    if (!WaitUntil(EventMs, [&] {
            return !openbox.Running() || !x.Property(x.Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
        }) ||
        !openbox.Running())
        Fail("openbox did not start managing the screen; see " + openboxLog);
    Note(QString("openbox manages the screen after %1 ms").arg(clock.elapsed()));

    Child program("the program");
    program.Start(trepix, {}, QString());
    const QString id =
        AwaitWindow({"--name", "^Trepix$"}, StartMs).split('\n').first();
    const Window window = id.toULong();
    // Its content is kept whole from now on, also where it leaves the screen.
    x.Redirect(window);
    if (!WaitUntil(EventMs, [&] {
            const Placement p = Place(x, window);
            return p.framed && !p.extents.isNull();
        }))
        Fail("openbox did not frame the window");
    Note(QString("window %1 framed after %2 ms").arg(id).arg(clock.elapsed()));

    // The first game at the scale the window opened with.
    const auto capture = [&] { return x.Content(window); };
    trepix::BoardGeometry board{QSize()};
    qreal scale = 0;
    const QImage started = AwaitImage(
        EventMs, capture,
        [&](const QImage& image) {
            if (image.isNull())
                return false;
            scale = ScaleFor(image.size());
            const auto found = FindBoard(image);
            if (!found || found->cellSize() != trepix::BoardGeometry(QSize(), scale).cellSize())
                return false;
            board = *found;
            return LastFreeCell(image, board).has_value();
        },
        shots + "/openbox-1-failed.png", "no board with a game appeared at the window's scale");
    started.save(shots + "/openbox-1-window.png");
    Placement placed = Place(x, window);
    Note(QString("first game drawn after %1 ms; client %2, frame %3, extents l%4 t%5 r%6 b%7; board %8, "
                 "cell %9 px")
             .arg(clock.elapsed())
             .arg(Text(placed.client), Text(placed.frame))
             .arg(placed.extents.left())
             .arg(placed.extents.top())
             .arg(placed.extents.right())
             .arg(placed.extents.bottom())
             .arg(Text(board.frameRect()))
             .arg(board.cellSize()));

    // Scaled down to fit: smaller than the classic board.
    const trepix::BoardGeometry classic{QSize()};
    Expect(board.cellSize() < classic.cellSize(),
           QString("on a 1024x600 screen the board should be smaller than the classic one, cell %1 px")
               .arg(board.cellSize()));

    // The whole window, title bar and borders included, is on the screen;
    // the frame window and _NET_FRAME_EXTENTS agree about where it is.
    Expect(placed.frame == placed.client.marginsAdded(placed.extents),
           "the frame window " + Text(placed.frame) + " is not the client " + Text(placed.client) +
               " with its _NET_FRAME_EXTENTS");
    Expect(Screen.contains(placed.frame),
           "the window with its frame, " + Text(placed.frame) + ", is not wholly on the 1024x600 screen");
    Expect(placed.extents.top() > placed.extents.bottom(), "openbox gave the window no title bar");

    // The board on screen is the one in the window, where the window is.
    const QPoint offset = placed.client.topLeft();
    const auto onScreen = WaitForScreen(EventMs, [&](const QImage& image) {
        const auto found = FindBoard(image);
        return found && found->origin() == board.origin() + offset && found->cellSize() == board.cellSize();
    });
    if (!onScreen)
        Fail("the board is not on the screen where the window is");
    onScreen->save(shots + "/openbox-1-screen.png");

    // The bottom-right free cell opens the box at this scale, beside it.
    const auto visible = [&](const QRect& cell) { return Screen.contains(cell.translated(offset)); };
    const auto last = LastFreeCell(started, board, visible);
    if (!last)
        Fail("no free cell wholly on screen");
    const auto click = [&](const trepix::BoardGeometry& on, trepix::Cell cell) {
        const QPoint at = on.cellRect(cell.col, cell.row).center() + Place(x, window).client.topLeft();
        XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    };
    Note(QString("clicking cell [%1, %2]").arg(last->col).arg(last->row));
    click(board, *last);
    const QImage opened = AwaitImage(
        EventMs, capture, [&](const QImage& image) { return ShowsEntryBoxBeside(image, board, *last); },
        shots + "/openbox-2-failed.png",
        QString("the entry box did not open beside cell [%1, %2]").arg(last->col).arg(last->row));
    opened.save(shots + "/openbox-2-box.png");
    const QRect box = AquaBounds(opened);
    Expect(Screen.contains(box.translated(offset)),
           "the entry box, " + Text(box.translated(offset)) + " on the screen, is not wholly on it");
    Note(QString("the box opened after %1 ms: %2 in the window").arg(clock.elapsed()).arg(Text(box)));

    // 1.5 times the size: the board grows with the window, and the open box
    // stays beside its cell.
    const QSize grown(qRound(placed.client.width() * 1.5), qRound(placed.client.height() * 1.5));
    XDoTool({"windowsize", id, QString::number(grown.width()), QString::number(grown.height())});
    if (!WaitUntil(EventMs, [&] { return Place(x, window).client.size() == grown; }))
        Fail(QString("openbox did not give the window %1x%2; it is %3")
                 .arg(grown.width())
                 .arg(grown.height())
                 .arg(Text(Place(x, window).client)));
    const qreal grownScale = ScaleFor(grown);
    trepix::BoardGeometry grownBoard{QSize()};
    const QImage resized = AwaitImage(
        EventMs, capture,
        [&](const QImage& image) {
            if (image.size() != grown)
                return false;
            const auto found = FindBoard(image);
            if (!found || found->cellSize() != trepix::BoardGeometry(QSize(), grownScale).cellSize())
                return false;
            grownBoard = *found;
            return ShowsEntryBoxBeside(image, grownBoard, *last);
        },
        shots + "/openbox-3-failed.png",
        QString("after the resize to %1x%2 the board did not grow to cells of %3 px with the box beside "
                "cell [%4, %5]")
            .arg(grown.width())
            .arg(grown.height())
            .arg(trepix::BoardGeometry(QSize(), grownScale).cellSize())
            .arg(last->col)
            .arg(last->row));
    resized.save(shots + "/openbox-3-grown.png");
    const int before = board.frameRect().width(), after = grownBoard.frameRect().width();
    Note(QString("resized to %1x%2 after %3 ms: frame %4 px -> %5 px (%6 times), cell %7 px")
             .arg(grown.width())
             .arg(grown.height())
             .arg(clock.elapsed())
             .arg(before)
             .arg(after)
             .arg(qreal(after) / before, 0, 'f', 3)
             .arg(grownBoard.cellSize()));
    Expect(std::abs(after - 1.5 * before) <= grownBoard.cellSize(),
           QString("the frame grew from %1 to %2 px, not about 1.5 times").arg(before).arg(after));

    // Closing the window closes the box first; the program goes on.
    RequestClose(display, window);
    const auto closed = WaitForImage(EventMs, capture, [](const QImage& image) {
        return !image.isNull() && AquaPixels(image) == 0;
    });
    if (!closed)
        Fail("closing the window did not close the entry box");
    if (!program.Running())
        Fail("the program ended while the entry box was open");

    // A click on a free cell of the grown board opens the box there.
    placed = Place(x, window);
    const auto second = LastFreeCell(*closed, grownBoard, [&](const QRect& cell) {
        return Screen.contains(cell.translated(placed.client.topLeft()));
    });
    if (!second)
        Fail("no free cell of the grown board is wholly on screen");
    Note(QString("clicking cell [%1, %2] of the grown board").arg(second->col).arg(second->row));
    click(grownBoard, *second);
    AwaitImage(
        EventMs, capture, [&](const QImage& image) { return ShowsEntryBoxBeside(image, grownBoard, *second); },
        shots + "/openbox-4-failed.png",
        QString("the entry box did not open beside cell [%1, %2] of the grown board").arg(second->col).arg(second->row))
        .save(shots + "/openbox-4-box.png");

    // Closed twice, the program ends.
    RequestClose(display, window);
    if (!WaitUntil(EventMs, [&] { return AquaPixels(capture()) == 0 || !program.Running(); }))
        Fail("closing the window did not close the second entry box");
    RequestClose(display, window);
    QProcess& game = program.Process();
    if (!game.waitForFinished(EventMs))
        Fail("the program did not end when its window was closed");
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0)
        Fail(QString("the program ended with code %1").arg(game.exitCode()));
    Note(QString("the program ended after %1 ms").arg(clock.elapsed()));
    openbox.Stop();
    return failedChecks ? 1 : 0;
}

}  // namespace
