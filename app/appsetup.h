// What the program sets up on its application object before the window
// opens: the window icon and Qt's own translations; and, before the
// application object exists, the session bus it may use.
#pragma once

#include <QByteArray>
#include <QIcon>

class QCoreApplication;
class QLocale;
class QProcessEnvironment;
class QWindow;

namespace trepix {

// The program's icon in every size it ships, compiled into the program, so
// window managers show it without finding the installed icon theme.
QIcon AppIcon();

// Gives the application the icon of AppIcon() once window has shown its
// first frame. Reading and scaling the icon's seven sizes costs about as
// much as the rest of the game's own start-up, and the frame does not need
// it: the window manager takes the icon a moment later. Call it after the
// window is shown (a widget's windowHandle()); without a window the icon is
// set at once.
void SetAppIconAfterFirstFrame(QWindow* window);

// Installs Qt's own translations ("qtbase": context menus of edit fields,
// standard buttons and dialogs) for locale on app. Returns false, and
// installs nothing, when Qt has none for that locale or they are not
// installed; Qt's texts then stay English.
bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale);

// The game speaks German whatever the user's locale: Qt's own texts (the
// edit field's context menu, standard buttons, the names of keys in the
// menus' shortcuts, "Strg+N") are loaded in German too, so that nothing in
// the window reads English beside the game's German.
QLocale InterfaceLocale();
bool LoadInterfaceTranslations(QCoreApplication& app);

// Qt asks the desktop's session bus whether a screen reader listens (its
// accessibility bridge, at the first control made) and whether a global
// menu bar is offered (at the menu bar). Where no session bus is given,
// libdbus would launch one for the game through dbus-launch (package
// dbus-x11): a daemon that outlives the game, and a file under ~/.dbus.
//
// SessionBusWithoutLaunch tells what DBUS_SESSION_BUS_ADDRESS must say
// for that not to happen: empty where a session bus is given, by that
// variable (not empty) or by the user's bus, the socket $XDG_RUNTIME_DIR/bus
// of this user that libdbus then finds itself; else "disabled:", an address
// whose kind no D-Bus library has, so that every connection to the session
// bus fails at once and nothing is launched. The game then speaks to no
// screen reader, as no screen reader could listen without that bus.
// UseOnlyAGivenSessionBus sets it for this process; it must run before the
// application object exists.
QByteArray SessionBusWithoutLaunch(const QProcessEnvironment& environment);
void UseOnlyAGivenSessionBus();

}  // namespace trepix
