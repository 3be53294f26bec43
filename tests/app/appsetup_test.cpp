// The program's window icon, compiled in, and Qt's own translations.
#include "appsetup.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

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

}  // namespace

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
};

QTEST_MAIN(AppSetupTest)
#include "appsetup_test.moc"
