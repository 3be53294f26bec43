// What the program sets up on its application object before the window
// opens: the window icon and Qt's own translations.
#pragma once

#include <QIcon>

class QCoreApplication;
class QLocale;

namespace trepix {

// The program's icon in every size it ships, compiled into the program, so
// window managers show it without finding the installed icon theme.
QIcon AppIcon();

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

}  // namespace trepix
