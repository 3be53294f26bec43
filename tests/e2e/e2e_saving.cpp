// End-to-end test of saving in the real program on a private X server
// without a window manager, with an empty home folder: saving is turned on
// through the menu by keyboard, a value is played, the window closes, and
// the program started again shows the same board. Only the store files are
// written below the home folder (no session bus's file: the program is
// given no bus and launches none). Then the same with a made puzzle: with
// saving on and "neu erzeugt" chosen, the first game is made, and the
// program started again makes it again and goes on with it.
//
//   trepix_e2e_saving <path to trepix> <folder for screenshots>

#include "e2e_support.h"
#include "puzzlecode.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace e2e;

// The board's shape at scale 1; where it lies is found on the screen.
const trepix::BoardGeometry Classic(QSize(0, 0));

QJsonObject ReadStore(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

struct Running {
    QString window;
    trepix::BoardGeometry board = Classic;
    QImage picture;
};

// Starts the program, as in a desktop session without a session bus, and
// waits for its window and a board with a game.
Running Launch(Child& program, const QString& trepix)
{
    program.Start(trepix, {}, QString(), WithoutSessionBus());
    Running run;
    run.window = AwaitWindow({"--name", "Trepix$"}, StartMs).split('\n').first();
    const auto started = WaitForScreen(StartMs, [&](const QImage& image) {
        const auto found = FindBoard(image);
        if (!found || found->cellSize() != Classic.cellSize())
            return false;
        run.board = *found;
        return LastFreeCell(image, run.board).has_value();
    });
    if (!started)
        Fail("no board with a game appeared");
    run.picture = *started;
    return run;
}

void Close(Child& program, const QString& display, const Running& run)
{
    RequestClose(display, run.window.toULong());
    QProcess& process = program.Process();
    if (!process.waitForFinished(EventMs))
        Fail("the program did not end when its window was closed");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        Fail(QString("the program ended with code %1").arg(process.exitCode()));
}

// A 7 played into the last free cell of the board on screen, by mouse and
// keyboard: the cell, and the board as drawn afterwards.
struct PlayedSeven {
    trepix::Cell cell;
    QRect boardArea;
    QImage board;
};

PlayedSeven PlaySeven(const Running& run, const QImage& screen)
{
    PlayedSeven played;
    played.cell = *LastFreeCell(screen, run.board);
    const QRect rect = run.board.cellRect(played.cell.col, played.cell.row);
    XDoTool({"mousemove", QString::number(rect.center().x()), QString::number(rect.center().y()), "click", "1"});
    if (!WaitForScreen(EventMs, [](const QImage& image) { return ShowsEntryBox(image, 1.0); }))
        Fail("the entry box did not open");
    XDoTool({"type", "--delay", "20", "7"});
    XDoTool({"key", "Return"});
    played.boardArea = run.board.cellOutline(1, 1).united(run.board.cellOutline(9, 9));
    const auto after = WaitForScreen(EventMs, [&](const QImage& image) {
        return AquaPixels(image) == 0 && !ShowsAllCandidates(image, run.board, played.cell.col, played.cell.row);
    });
    if (!after)
        Fail("the value was not drawn");
    played.board = after->copy(played.boardArea);
    return played;
}

int Play(const QString& trepix, const QString& shots, const QString& display, const QString& home, char* self)
{
    int qtArgc = 1;
    char* qtArgv[] = {self, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    const QString store = home + "/.local/share/Trepix/trepix.json";
    // The game in progress has a small file of its own beside the store.
    const QString game = store + ".game";

    QRect boardArea;
    QImage played;
    trepix::Cell cell{};
    {
        Child program("the program");
        const Running run = Launch(program, trepix);
        if (QFile::exists(store))
            Fail("the store exists before saving was turned on");

        // Alt+E opens "Einstellungen", S ticks "Spielstand und Bestzeiten
        // speichern".
        XDoTool({"key", "alt+e"});
        XDoTool({"key", "s"});
        if (!WaitUntil(EventMs, [&] { return ReadStore(store).contains("solved") && ReadStore(game).contains("notes"); }))
            Fail("turning saving on by the menu wrote no store with the game");
        Note("saving turned on through the menu: " + store);

        const PlayedSeven seven = PlaySeven(run, run.picture);
        cell = seven.cell;
        boardArea = seven.boardArea;
        played = seven.board;
        played.save(shots + "/saving-1-played.png");
        Close(program, display, run);
    }
    const QJsonObject kept = ReadStore(game);
    const QString notes = kept.value("notes").toArray().at((cell.row - 1) * 9 + cell.col - 1).toString();
    if (notes != "7")
        Fail(QString("the store keeps \"%1\" for the played cell instead of \"7\"").arg(notes));
    Note(QString("closed; the store keeps the game with the 7 in [%1, %2]").arg(cell.col).arg(cell.row));

    {
        Child program("the program again");
        const Running run = Launch(program, trepix);
        const QImage resumed = run.picture.copy(boardArea);
        resumed.save(shots + "/saving-2-resumed.png");
        if (resumed != played)
            Fail("the program started again does not show the board it closed with");
        Note("started again: the same board, the 7 included");
        Close(program, display, run);
    }

    // Below the home folder only the store and its folders.
    const QStringList written = EntriesBelow(home);
    const QStringList expected = {".local", ".local/share", ".local/share/Trepix", ".local/share/Trepix/trepix.json",
                                  ".local/share/Trepix/trepix.json.game"};
    if (written != expected)
        Fail("below the home folder the program left " + written.join(", "));
    return 0;
}

// Whether code names a made puzzle.
bool IsMadeCode(const QString& code)
{
    const auto reading = trepix::ReadPuzzleCode(code.toStdString(), 1000);
    return reading.ref && reading.ref->IsMade();
}

int PlayMade(const QString& trepix, const QString& shots, const QString& display, const QString& home, char* self)
{
    int qtArgc = 1;
    char* qtArgv[] = {self, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    const QString folder = home + "/.local/share/Trepix";
    const QString store = folder + "/trepix.json";
    const QString game = store + ".game";
    if (!QDir().mkpath(folder))
        Fail("cannot make " + folder);
    {
        QFile file(store);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(R"({"format": 2, "difficulty": 0, "source": "made", "solved": []})") < 0)
            Fail("cannot write " + store);
    }

    QRect boardArea;
    QImage played;
    QString code;
    trepix::Cell cell{};
    {
        Child program("the program with made puzzles");
        const Running run = Launch(program, trepix);
        if (!WaitUntil(EventMs, [&] { return IsMadeCode(code = ReadStore(game).value("code").toString()); }))
            Fail("the first game with \"neu erzeugt\" was not kept as a made puzzle (code \"" + code + "\")");
        Note("the first game is the made puzzle " + code);
        // The board as it is now: the made puzzle, which may have come after
        // the window's first picture.
        const auto now = WaitForScreen(EventMs, [&](const QImage& image) { return LastFreeCell(image, run.board).has_value(); });
        if (!now)
            Fail("the made puzzle's board did not show");
        const PlayedSeven seven = PlaySeven(run, *now);
        cell = seven.cell;
        boardArea = seven.boardArea;
        played = seven.board;
        played.save(shots + "/saving-3-made-played.png");
        Close(program, display, run);
    }
    const QJsonObject kept = ReadStore(game);
    if (kept.value("code").toString() != code)
        Fail("closing kept the code " + kept.value("code").toString() + " instead of " + code);
    if (kept.value("notes").toArray().at((cell.row - 1) * 9 + cell.col - 1).toString() != "7")
        Fail("the kept made game lost the 7");
    {
        Child program("the program with made puzzles again");
        const Running run = Launch(program, trepix);
        const QImage resumed = run.picture.copy(boardArea);
        resumed.save(shots + "/saving-4-made-resumed.png");
        if (resumed != played)
            Fail("the program started again does not show the made puzzle it closed with");
        Close(program, display, run);
    }
    if (ReadStore(game).value("code").toString() != code)
        Fail("after the second start the game's file holds another puzzle");
    Note("started again: the same made puzzle " + code + ", the 7 included");
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const auto [trepix, shots] = ReadArguments(argc, argv);
    Require("xdotool", "xdotool");

    const TempFolder runtime("trepix-e2e-saving");
    setenv("XDG_RUNTIME_DIR", runtime.Path().toLocal8Bit().constData(), 1);
    const TempFolder home("trepix-e2e-saving-home");
    UseAsHome(home.Path());

    XServer xvfb;
    xvfb.Start(shots + "/xvfb-saving.log", "1366x768x24");
    xvfb.UseHere();

    int result = Play(trepix, shots, xvfb.Display(), home.Path(), argv[0]);
    if (result == 0) {
        const TempFolder madeHome("trepix-e2e-saving-made");
        UseAsHome(madeHome.Path());
        result = PlayMade(trepix, shots, xvfb.Display(), madeHome.Path(), argv[0]);
    }
    xvfb.Stop();
    Note("PASS");
    return result;
}
