// Trepix: a number puzzle in one window.
#include "builtin_puzzles.h"
#include "gameclock.h"
#include "random.h"
#include "utrepix.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trepix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Trepix"));
    // Names the installed desktop file, so shells find the menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TREPIX_APP_ID));

    trepix::StdRandomSource random(trepix::StdRandomSource::ClockSeed());
    trepix::SteadyTimeSource clock;
    trepix::Tftrepix ftrepix(trepix::BuiltinPuzzleList(), random, clock);
    ftrepix.show();
    return QApplication::exec();
}
