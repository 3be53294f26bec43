// The whole window with a fixed game in progress, compared pixel for pixel
// with a stored picture: every cell kind, candidates, correct entries on
// yellow, a wrong value, a non-digit and the entry box open with typed text.
// It guards the look of the game while its code is rearranged.
//
// The picture depends on the screen's pixel ratio; the test runs once at 1
// and once at 2 (QT_SCALE_FACTOR). With TREPIX_WRITE_REFERENCE=1 in the
// environment it writes the picture instead of comparing (only ever from a
// build whose look is known to be right).
#include "window_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace trepix;
using namespace trepix::test;

class ReferenceTest : public QObject {
    Q_OBJECT

private slots:
    void windowMatchesTheStoredPicture_data();
    void windowMatchesTheStoredPicture();
};

void ReferenceTest::windowMatchesTheStoredPicture_data()
{
    // The game keeps its own light colours: under a dark desktop scheme the
    // window is the same picture.
    QTest::addColumn<bool>("darkDesktop");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
}

void ReferenceTest::windowMatchesTheStoredPicture()
{
    QFETCH(bool, darkDesktop);
    // A steady text cursor: no blinking phase in the picture.
    QApplication::setCursorFlashTime(0);
    QApplication::setPalette(QPalette());
    if (darkDesktop) {
        QPalette dark(QColor(49, 54, 59), QColor(42, 46, 50));
        dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
        dark.setColor(QPalette::Text, QColor(252, 252, 252));
        dark.setColor(QPalette::ButtonText, QColor(252, 252, 252));
        dark.setColor(QPalette::Base, QColor(27, 30, 32));
        QApplication::setPalette(dark);
    }

    Rig rig;
    rig.random.ints = {0};  // the example puzzle as written
    rig.time.now = 0.5;
    Tftrepix& w = rig.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.game().LastPuzzle, 1);

    Board& b = w.game().board;
    b.StoreNotes(2, 1, "1");       // correct value: yellow
    b.StoreNotes(4, 1, "7");       // wrong value (3 is right)
    b.StoreNotes(6, 1, "159");     // candidates
    b.StoreNotes(7, 1, "");        // nothing left
    b.StoreNotes(3, 2, "x");       // a value that is no digit
    b.StoreNotes(8, 9, "8");       // correct value in the bottom row
    b.StoreNotes(2, 9, "13579");   // candidates in the bottom row
    rig.Child<QCheckBox>("CB1")->click();
    rig.time.Advance(3 * Minute + 7.0 / 86400);
    w.Timer1Timer();

    // The box open on a free cell, with text typed over the selection.
    QTest::mouseClick(rig.Child<QWidget>("pb1"), Qt::LeftButton, {}, CellRect(w, 3, 5).center());
    QVERIFY(rig.Child<QWidget>("Panel1")->isVisible());
    QTest::keyClicks(rig.Child<QLineEdit>("Edit1"), "468");

    // Everything below the menu bar: the classic window.
    const qreal ratio = w.devicePixelRatioF();
    const QRect game = rig.Child<QWidget>("P9")->geometry();
    QCOMPARE(game.size(), QSize(Tftrepix::ClientWidth, Tftrepix::ClientHeight));
    QCOMPARE(game.top(), rig.Child<QWidget>("MenuBar")->height());
    const QImage shot = w.grab(game).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), game.size() * ratio);

    const QString file = QString("%1/window-ratio%2.png").arg(TREPIX_REFERENCE_DIR).arg(ratio);
    if (qEnvironmentVariableIntValue("TREPIX_WRITE_REFERENCE") == 1 && !darkDesktop) {
        QDir().mkpath(TREPIX_REFERENCE_DIR);
        QVERIFY(shot.save(file));
        QSKIP("picture written");
    }
    QImage stored;
    QVERIFY2(stored.load(file), qPrintable("no stored picture " + file));
    stored = stored.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), stored.size());
    int differing = 0;
    QRect where;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != stored.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    if (differing > 0) {
        const QString seen = QDir::temp().filePath(QString("trepix-window-ratio%1.png").arg(ratio));
        shot.save(seen);
        QFAIL(qPrintable(QString("%1 pixels differ within %2,%3 %4x%5; the window as drawn is in %6")
                             .arg(differing).arg(where.x()).arg(where.y()).arg(where.width())
                             .arg(where.height()).arg(seen)));
    }
}

QTEST_MAIN(ReferenceTest)
#include "reference_test.moc"
