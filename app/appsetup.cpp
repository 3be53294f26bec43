#include "appsetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace trepix {

QIcon AppIcon()
{
    // The resource holds one PNG per size; QIcon reads each file's size from
    // its header and decodes a picture only when it is asked for. The first
    // read loads Qt's image-format plugins (gif, ico, jpeg), which Qt asks
    // before its own PNG reader: about 1 ms and 1 MB of the start-up.
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& name : icons.entryList(QDir::Files))
        icon.addFile(icons.filePath(name));
    return icon;
}

bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

QLocale InterfaceLocale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

bool LoadInterfaceTranslations(QCoreApplication& app)
{
    return LoadQtTranslations(app, InterfaceLocale());
}

}  // namespace trepix
