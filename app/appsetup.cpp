#include "appsetup.h"

#include <QGuiApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Watches a window for its first exposure. The window paints at once when it
// is exposed, so a zero timer started then runs after that frame is out.
class IconAfterFirstFrame : public QObject {
public:
    explicit IconAfterFirstFrame(QWindow& window) : QObject(&window)
    {
        if (window.isExposed())
            SetIconSoon();
        else
            window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            SetIconSoon();
        }
        return false;
    }

private:
    void SetIconSoon()
    {
        QTimer::singleShot(0, this, [this] {
            // Every top-level window without an icon of its own takes it,
            // the game's window and any dialog opened later.
            QGuiApplication::setWindowIcon(AppIcon());
            deleteLater();
        });
    }
};

}  // namespace

void SetAppIconAfterFirstFrame(QWindow* window)
{
    if (window)
        new IconAfterFirstFrame(*window);
    else
        QGuiApplication::setWindowIcon(AppIcon());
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

QByteArray SessionBusWithoutLaunch(const QProcessEnvironment& environment)
{
    // libdbus takes an empty address as none and launches.
    if (!environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return {};
    // The user's bus as libdbus looks for it: a socket of this user's, not
    // followed if it is a link.
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    struct stat bus {};
    if (!runtime.isEmpty() && lstat(QFile::encodeName(runtime + QStringLiteral("/bus")).constData(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode) && bus.st_uid == getuid())
        return {};
    return QByteArrayLiteral("disabled:");
}

void UseOnlyAGivenSessionBus()
{
    const QByteArray address = SessionBusWithoutLaunch(QProcessEnvironment::systemEnvironment());
    if (!address.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

}  // namespace trepix
