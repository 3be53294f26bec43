// The floor under the game's start-up: a bare Qt main window with a menu
// bar and a label, as large as the game's window, started with the session
// bus as the game starts with it. Whatever Trepix takes beyond this to its
// first board is its own start.
//
// The label is white in a navy frame, so that startup_probe sees its first
// paint as it sees the game's board: white inside navy on the middle row.
#include "appsetup.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    // The same environment for Qt's D-Bus as the game's own: no session bus
    // launched where none is given.
    trepix::UseOnlyAGivenSessionBus();
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Trepix floor"));
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Spiel"));
    game->addAction(QStringLiteral("&Beenden"), &app, &QApplication::quit);

    auto* label = new QLabel(QStringLiteral("Trepix"));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(3);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(colours);
    window.setCentralWidget(label);

    // The game's classic client size (884 × 661) below its menu bar.
    window.resize(884, 661 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
