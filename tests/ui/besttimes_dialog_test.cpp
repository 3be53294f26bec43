// The best times as the player sees them: times as text and the grades'
// names.
#include "besttimesdialog.h"
#include "store.h"

#include <QObject>
#include <QTest>

using namespace trepix;

class BestTimesDialogTest : public QObject {
    Q_OBJECT

private slots:
    void formatsTimes_data();
    void formatsTimes();
    void namesGrades_data();
    void namesGrades();
};

void BestTimesDialogTest::formatsTimes_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "00:00:00";
    QTest::newRow("under a second is cut off") << qint64(999) << "00:00:00";
    QTest::newRow("one second") << qint64(1000) << "00:00:01";
    QTest::newRow("a minute less a millisecond") << qint64(59'999) << "00:00:59";
    QTest::newRow("like the clock") << qint64(754'000) << "00:12:34";
    QTest::newRow("an hour less a millisecond") << qint64(3'599'999) << "00:59:59";
    QTest::newRow("last moment of a day") << qint64(86'399'999) << "23:59:59";
    QTest::newRow("a whole day does not wrap") << qint64(86'400'000) << "24:00:00";
    QTest::newRow("over a day") << qint64(90'187'500) << "25:03:07";
    QTest::newRow("three digits of hours") << qint64(360'000'000) << "100:00:00";
    QTest::newRow("longest time a store keeps") << MaxStoredMilliseconds << "87600:00:00";
    QTest::newRow("negative") << qint64(-1500) << "00:00:00";
}

void BestTimesDialogTest::formatsTimes()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(formatBestTime(milliseconds), text);
}

void BestTimesDialogTest::namesGrades_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("name");
    QTest::newRow("every puzzle") << 0 << "Alle";
    QTest::newRow("1") << 1 << "leicht";
    QTest::newRow("2") << 2 << "mittel";
    QTest::newRow("3") << 3 << "schwer";
    QTest::newRow("4") << 4 << "sehr schwer";
}

void BestTimesDialogTest::namesGrades()
{
    QFETCH(int, grade);
    QFETCH(QString, name);
    QCOMPARE(gradeName(grade), name);
}

QTEST_MAIN(BestTimesDialogTest)
#include "besttimes_dialog_test.moc"
