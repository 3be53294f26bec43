// The window on desktops unlike the one it was drawn for: any size and
// scale, a dark colour scheme, other faces than DejaVu Sans.
#include "window_support.h"

#include "board/boardview.h"
#include "board/entrybox.h"
#include "palette_support.h"
#include "panel/rulestext.h"
#include "panel/scaledlayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace trepix;
using namespace trepix::test;

Q_DECLARE_METATYPE(trepix::Cell)

namespace {

const char* const TextControls[] = {"L7", "D2", "D5", "D1", "CB1", "CB2", "D6"};

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Rig> rig;

    Tftrepix& W() { return rig->window; }
    QWidget* Child(const char* name) { return rig->Child<QWidget>(name); }

    void Show()
    {
        rig->random.ints = {0};  // the example puzzle as written
        W().show();
        QVERIFY(QTest::qWaitForWindowExposed(&W()));
        QCOMPARE(W().game().LastPuzzle, 1);
    }

    void ResizeClient(const QSize& size)
    {
        W().resize(size);
        QTRY_COMPARE(W().size(), size);
    }

private slots:
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup()
    {
        rig.reset();
        QApplication::setPalette(QPalette());
    }

    void everythingScalesTogether_data();
    void everythingScalesTogether();
    void spareSpaceTakesTheWindowsColour();
    void opensScaledDownOnASmallScreen();
    void classicColoursUnderADarkScheme();
    void rulesTextFitsInAnyFace_data();
    void rulesTextFitsInAnyFace();
};

void DesktopTest::everythingScalesTogether_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("0.6") << 0.6;
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void DesktopTest::everythingScalesTogether()
{
    QFETCH(qreal, scale);
    Show();
    ResizeClient(W().SizeFor(scale));
    QVERIFY(std::abs(W().scale() - scale) < 0.002);

    // The board: every cell centre lands in its own cell, and all of it,
    // frame included, lies inside the view.
    const BoardGeometry g = W().boardGeometry();
    QVERIFY(std::abs(g.scale() - W().scale()) < 1e-9);
    QCOMPARE(g.cellSize(), qRound(68 * W().scale()));
    QVERIFY(QRect(QPoint(0, 0), Child("pb1")->size()).contains(g.frameRect()));
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            QCOMPARE(g.CellAt(g.cellRect(c, r).center()), (Cell{c, r}));

    // A click on an open cell opens the box beside that cell: over the
    // cell's lower strip, wholly inside the board's panel.
    auto* box = rig->Child<EntryBox>("Panel1");
    QWidget* panel = box->parentWidget();
    for (const auto& [c, r] : {std::pair{2, 1}, std::pair{9, 2}, std::pair{2, 9}, std::pair{8, 9}}) {
        QVERIFY(W().game().board.IsOpen(c, r));
        QTest::mouseClick(Child("pb1"), Qt::LeftButton, {}, g.cellRect(c, r).center());
        QVERIFY(box->isVisible());
        QCOMPARE(W().SelCol(), c);
        QCOMPARE(W().SelRow(), r);
        const QRect cell(Child("pb1")->mapTo(panel, g.cellRect(c, r).topLeft()), g.cellRect(c, r).size());
        QVERIFY2(box->geometry().intersects(cell), qPrintable(QString("%1,%2").arg(c).arg(r)));
        QVERIFY(box->geometry().top() > cell.center().y());
        QVERIFY(panel->rect().contains(box->geometry()));
        QCOMPARE(box->height(), qRound(41 * scale));
    }

    // No text is cut: not on the buttons, the check boxes or the clock, not
    // the nine digits in the entry field, not the rules.
    for (const char* name : TextControls)
        QVERIFY2(ScaledLayout::textShortfall(Child(name)).isNull(), name);
    auto* edit = rig->Child<QLineEdit>("Edit1");
    QVERIFY(QFontMetrics(edit->font()).horizontalAdvance("123456789") <= TextRoom(*edit));
    // The rules whole, unless that would take type below 8 pixels: then a
    // scroll bar reaches the rest.
    auto* rules = rig->Child<RulesText>("M1");
    QVERIFY(QFontInfo(rules->font()).pixelSize() >= 8);
    QVERIFY(rules->textFits() ||
            (rules->font().pixelSize() == 8 && rules->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded));
    // The controls keep out of each other's way and inside the side panel.
    QWidget* side = Child("P10");
    for (const char* a : TextControls) {
        QVERIFY2(side->rect().contains(Child(a)->geometry()), a);
        for (const char* b : TextControls)
            if (a != b)
                QVERIFY2(!Child(a)->geometry().intersects(Child(b)->geometry()),
                         qPrintable(QString("%1 and %2").arg(a, b)));
    }
}

void DesktopTest::spareSpaceTakesTheWindowsColour()
{
    Show();
    // Wider than the game's shape: the game stays at scale 1 in the middle,
    // below the menu bar.
    const int menuBar = Child("MenuBar")->height();
    ResizeClient(QSize(1200, 661 + menuBar));
    QCOMPARE(W().scale(), 1.0);
    QCOMPARE(Child("P9")->geometry(), QRect((1200 - 884) / 2, menuBar, 884, 661));
    const QImage image = W().grab().toImage();
    const QColor face = W().palette().color(QPalette::Button);
    QCOMPARE(image.pixelColor(5, 300), face);
    QCOMPARE(image.pixelColor(1194, 300), face);
    // Taller than wide: scale by the width, centred from top to bottom.
    ResizeClient(QSize(884, 900 + menuBar));
    QCOMPARE(W().scale(), 1.0);
    QCOMPARE(Child("P9")->geometry(), QRect(0, menuBar + (900 - 661) / 2, 884, 661));
}

void DesktopTest::opensScaledDownOnASmallScreen()
{
    // The offscreen screen is 1366 x 768: the classic window fits.
    QCOMPARE(W().FittingSize(), W().SizeFor(1.0));
    QCOMPARE(W().size(), W().SizeFor(1.0));
    // On a screen of 1024 x 600 (or 1920 x 1200 at 200 %), with a title
    // bar and borders, it does not: the window opens smaller, in the same
    // shape, and its frame stays on the screen.
    const QSize frame(10, 30);
    const QSize fitting = Tftrepix::FittingSize(QSize(1024, 600), frame);
    QVERIFY(fitting.height() + frame.height() <= 600);
    QVERIFY(fitting.width() + frame.width() <= 1024);
    QVERIFY(fitting.height() > 500);
    QVERIFY(std::abs(Tftrepix::ScaleFor(fitting) - qreal(fitting.width()) / 884) < 0.002);
    QVERIFY(std::abs(qreal(fitting.width()) / fitting.height() - 884.0 / 661) < 0.01);
    // Never below half the classic size.
    QCOMPARE(Tftrepix::FittingSize(QSize(300, 200), frame), QSize(442, 331));
}

void DesktopTest::classicColoursUnderADarkScheme()
{
    QApplication::setPalette(DarkScheme());
    rig = std::make_unique<Rig>();
    Show();
    const QColor white(255, 255, 255);
    // Text on the white side panel: the clock and the check boxes' labels.
    for (const char* name : {"L7", "CB1", "CB2"}) {
        QWidget* w = Child(name);
        const QColor text = w->palette().color(w->foregroundRole());
        QVERIFY2(ContrastRatio(text, white) >= 4.5, name);
    }
    // The rules on their white box, the buttons' captions on their faces.
    auto* rules = Child("M1");
    QCOMPARE(rules->palette().color(QPalette::Base), white);
    QVERIFY(ContrastRatio(rules->palette().color(QPalette::Text), white) >= 4.5);
    for (const char* name : {"D2", "D5", "D1", "D6", "D4"}) {
        const QPalette p = Child(name)->palette();
        QVERIFY2(ContrastRatio(p.color(QPalette::ButtonText), p.color(QPalette::Button)) >= 4.5, name);
        QVERIFY2(p.color(QPalette::Button).lightness() > 200, name);
    }
    auto* edit = Child("Edit1");
    QVERIFY(ContrastRatio(edit->palette().color(QPalette::Text), edit->palette().color(QPalette::Base)) >= 4.5);

    // And on screen: the clock's darkest pixel against the panel.
    W().Timer1Timer();
    const QImage clock = Child("L7")->grab().toImage();
    QColor darkest = white;
    for (int y = 0; y < clock.height(); ++y)
        for (int x = 0; x < clock.width(); ++x)
            if (clock.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = clock.pixelColor(x, y);
    QVERIFY(ContrastRatio(darkest, white) >= 4.5);
    QCOMPARE(clock.pixelColor(0, 0), white);
}

void DesktopTest::rulesTextFitsInAnyFace_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("DejaVu Sans") << "DejaVu Sans";
    QTest::newRow("Liberation Sans") << "Liberation Sans";
    QTest::newRow("Nimbus Sans") << "Nimbus Sans";
}

void DesktopTest::rulesTextFitsInAnyFace()
{
    QFETCH(QString, family);
    if (!QFontDatabase::hasFamily(family))
        QFAIL(qPrintable(family + " is not installed (scripts/install-deps.sh installs it)"));
    Show();
    for (const qreal scale : {1.0, 0.6}) {
        ResizeClient(W().SizeFor(scale));
        auto* rules = rig->Child<RulesText>("M1");
        QFont face(family);
        rules->setFontRange(face, ScaledLayout::scaled(12, scale), ScaledLayout::scaled(9, scale));
        QVERIFY(QFontInfo(rules->font()).family().startsWith(family));
        QVERIFY2(rules->textFits(), qPrintable(QString("at %1 pixels").arg(rules->font().pixelSize())));
        QVERIFY(rules->font().pixelSize() >= ScaledLayout::scaled(9, scale));

        auto* edit = rig->Child<QLineEdit>("Edit1");
        edit->setFont(face);
        rig->Child<EntryBox>("Panel1")->setScale(scale);
        QVERIFY(QFontInfo(edit->font()).family().startsWith(family));
        QVERIFY(QFontMetrics(edit->font()).horizontalAdvance("123456789") <= TextRoom(*edit));
    }
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
