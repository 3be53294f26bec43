// Trepix: a number puzzle in one window.
#include "appsetup.h"
#include "builtin_puzzles.h"
#include "builtin_school.h"
#include "gameclock.h"
#include "random.h"
#include "window/utrepix.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // No D-Bus daemon of the game's own where the desktop gives none.
    trepix::UseOnlyAGivenSessionBus();
    QApplication app(argc, argv);
    // The application name is also the class of the window's WM_CLASS under
    // X11, which the desktop file's StartupWMClass names.
    QApplication::setApplicationName(QStringLiteral("Trepix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Trepix"));
    // Names the installed desktop file, so shells find the menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TREPIX_APP_ID));
    // Qt's own texts in German, as the game's, whatever the locale. Without
    // Qt's translations installed the game still runs; only those texts
    // (context menus, standard buttons, key names) stay English.
    trepix::LoadInterfaceTranslations(app);

    trepix::StdRandomSource random(trepix::StdRandomSource::ClockSeed());
    trepix::SteadyTimeSource clock;
    trepix::Tftrepix ftrepix(trepix::BuiltinPuzzleList(), random, clock);
    ftrepix.SetPuzzleGrades(trepix::BuiltinPuzzleGrades());
    ftrepix.SetSchoolLines({trepix::BuiltinSchoolLines, static_cast<std::size_t>(trepix::BuiltinSchoolLineCount)});
    // Read only if the player once turned saving on; a kept game at once,
    // the solved games off the window's thread while the board comes up.
    ftrepix.SetStoreFile(trepix::Tftrepix::DefaultStoreFile(), {}, trepix::GameController::ReadInThreadPool);
    ftrepix.show();
    trepix::SetAppIconAfterFirstFrame(ftrepix.windowHandle());
    return QApplication::exec();
}
