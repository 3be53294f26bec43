// The program's window icon, compiled in, Qt's own translations, and the
// session bus the program leaves alone or keeps from being launched.
#include "appsetup.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Notes whether the application had an icon when it first painted.
class FirstFrameWidget : public QWidget {
public:
    bool painted = false;
    bool iconAtFirstPaint = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!painted)
            iconAtFirstPaint = !QGuiApplication::windowIcon().isNull();
        painted = true;
    }
};

QString CancelText()
{
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

// The texts of an edit field's own context menu, without separators.
QStringList EditMenuTexts()
{
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// What the runtime folder holds as "bus".
enum class RuntimeBus { NoFolder, Nothing, OwnSocket, OtherUsersSocket, LinkToOwnSocket, File };

// A listening socket at path; false if none could be made.
bool MakeSocket(const QString& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool made = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(fd, 1) == 0;
    close(fd);  // the socket file stays
    return made;
}

}  // namespace

Q_DECLARE_METATYPE(RuntimeBus)

class AppSetupTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void iconHoldsEveryShippedSize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }

    // Each size comes from the compiled-in resource and is the very picture
    // that is installed into the icon theme for that size.
    void iconHoldsEveryShippedSize()
    {
        QFETCH(int, size);
        const QIcon icon = trepix::AppIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage shipped(QStringLiteral(TREPIX_ICON_DIR "/" TREPIX_APP_ID "-%1.png").arg(size));
        QCOMPARE(shipped.size(), QSize(size, size));
        // A pixmap keeps its colours premultiplied by their opacity.
        const QImage compiled = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(compiled.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void iconHoldsNothingElse()
    {
        QCOMPARE(trepix::AppIcon().availableSizes().size(), 7);
    }

    // The first frame goes out without the icon's cost; the window and any
    // later one get every size right after it.
    void iconComesRightAfterTheFirstFrame()
    {
        QGuiApplication::setWindowIcon(QIcon());
        FirstFrameWidget window;
        window.show();
        trepix::SetAppIconAfterFirstFrame(window.windowHandle());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!QGuiApplication::windowIcon().isNull());
        QVERIFY(window.painted);
        QVERIFY(!window.iconAtFirstPaint);
        QCOMPARE(window.windowHandle()->icon().availableSizes().size(), 7);
        QWidget later;
        later.show();
        QCOMPARE(later.windowHandle()->icon().availableSizes().size(), 7);
        QGuiApplication::setWindowIcon(QIcon());
    }

    void translatedLocalesGetQtTexts_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("paste");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "Abbrechen"
                                << "Einf&ügen\tStrg+V";
        // No Austrian file: the plain German one serves.
        QTest::newRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria)
                                         << "Abbrechen" << "Einf&ügen\tStrg+V";
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "Annuler"
                                << "Co&ller\tCtrl+V";
    }

    void translatedLocalesGetQtTexts()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, cancel);
        QFETCH(QString, paste);
        const QStringList englishMenu = EditMenuTexts();
        QCOMPARE(CancelText(), QStringLiteral("Cancel"));

        QVERIFY(trepix::LoadQtTranslations(*qApp, locale));
        QCOMPARE(CancelText(), cancel);
        // The edit field's context menu keeps its items, each now translated.
        const QStringList menu = EditMenuTexts();
        QCOMPARE(menu.size(), englishMenu.size());
        QVERIFY2(menu.contains(paste), qPrintable(menu.join(u'|')));
        for (qsizetype i = 0; i < menu.size(); ++i)
            QVERIFY2(menu[i] != englishMenu[i], qPrintable(menu[i]));
    }

    void untranslatedLocalesKeepEnglish_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("Icelandic") << QLocale(QLocale::Icelandic);
        QTest::newRow("C") << QLocale::c();
    }

    // A language Qt has no translations for is no error: nothing is
    // installed and Qt's texts stay English.
    void untranslatedLocalesKeepEnglish()
    {
        QFETCH(QLocale, locale);
        QVERIFY(!trepix::LoadQtTranslations(*qApp, locale));
        QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
        QCOMPARE(CancelText(), QStringLiteral("Cancel"));
    }

    void aSessionBusIsLaunchedByNone_data()
    {
        QTest::addColumn<QString>("address");  // DBUS_SESSION_BUS_ADDRESS; null: not set
        QTest::addColumn<RuntimeBus>("runtime");
        QTest::addColumn<QByteArray>("set");  // what the program sets; empty: nothing
        const QString given = QStringLiteral("unix:path=/run/user/1000/bus");
        const QByteArray none = "disabled:";
        QTest::newRow("an address given") << given << RuntimeBus::NoFolder << QByteArray();
        QTest::newRow("an address and the user's bus") << given << RuntimeBus::OwnSocket << QByteArray();
        QTest::newRow("the user's bus") << QString() << RuntimeBus::OwnSocket << QByteArray();
        QTest::newRow("nothing") << QString() << RuntimeBus::NoFolder << none;
        // libdbus takes an empty address as none and launches a bus.
        QTest::newRow("an empty address") << QString("") << RuntimeBus::NoFolder << none;
        QTest::newRow("an empty address, the user's bus") << QString("") << RuntimeBus::OwnSocket << QByteArray();
        QTest::newRow("a runtime folder without a bus") << QString() << RuntimeBus::Nothing << none;
        // Neither is a bus libdbus would take.
        QTest::newRow("another user's socket") << QString() << RuntimeBus::OtherUsersSocket << none;
        QTest::newRow("a link to the user's socket") << QString() << RuntimeBus::LinkToOwnSocket << none;
        QTest::newRow("a file") << QString() << RuntimeBus::File << none;
    }

    // Where no session bus is given the program names one that cannot be
    // reached, so that libdbus launches none; a bus that is given stays.
    void aSessionBusIsLaunchedByNone()
    {
        QFETCH(QString, address);
        QFETCH(RuntimeBus, runtime);
        QFETCH(QByteArray, set);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString bus = folder.filePath("bus");
        switch (runtime) {
        case RuntimeBus::NoFolder:
        case RuntimeBus::Nothing: break;
        case RuntimeBus::OwnSocket: QVERIFY(MakeSocket(bus)); break;
        case RuntimeBus::OtherUsersSocket:
            QVERIFY(MakeSocket(bus));
            if (chown(QFile::encodeName(bus).constData(), getuid() + 1, getgid()) != 0)
                QSKIP("only the superuser can give a socket to another user");
            break;
        case RuntimeBus::LinkToOwnSocket:
            QVERIFY(MakeSocket(folder.filePath("real-bus")));
            QVERIFY(QFile::link(folder.filePath("real-bus"), bus));
            break;
        case RuntimeBus::File: {
            QFile file(bus);
            QVERIFY(file.open(QIODevice::WriteOnly));
            break;
        }
        }
        QProcessEnvironment environment;
        environment.insert("HOME", folder.path());
        if (!address.isNull())
            environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        if (runtime != RuntimeBus::NoFolder)
            environment.insert("XDG_RUNTIME_DIR", folder.path());
        QCOMPARE(trepix::SessionBusWithoutLaunch(environment), set);
    }
};

QTEST_MAIN(AppSetupTest)
#include "appsetup_test.moc"
