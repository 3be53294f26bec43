// "Rätsel eingeben…" reading a puzzle from a picture: a file chosen, an
// image pasted or dropped, the cells read in doubt marked on the board and
// named, corrected, and the puzzle played; a picture without a puzzle told
// in one line, the board as it was; Ctrl+Z brings the earlier board back.
#include "window_support.h"

#include "access/boardaccessible.h"
#include "boardpictures.h"
#include "dialogs/editordialog.h"
#include "wording.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

using namespace trepix;
using namespace trepix::test;

namespace {

constexpr int CellPixels = 48;
// The given 2 in row 1, column 3, whose lower half the page loses.
constexpr Cell Smudged{3, 1};

// The example's page as the game prints it, the given in Smudged half
// covered by a white strip: a digit no reader can be sure of.
QImage SmudgedPage()
{
    QImage page = BoardPage(ExampleEntered(), BoardLooks().front(), CellPixels);
    QPainter painter(&page);
    // BoardPage puts the board a cell and a half below two margins of a cell.
    const QPoint origin(CellPixels, 2 * CellPixels + CellPixels / 2);
    const QRect cell(origin + QPoint((Smudged.col - 1) * CellPixels, (Smudged.row - 1) * CellPixels),
                     QSize(CellPixels, CellPixels));
    painter.fillRect(cell.adjusted(6, CellPixels / 2 + 2, -6, -6), Qt::white);
    return page;
}

// How many pixels of the amber of a doubtful cell lie in rect of image.
int Amber(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() > 130 && c.green() < 190 && c.blue() < 60;
        }
    return count;
}

}  // namespace

class PictureEditorTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    // Opens the editor with Ctrl+E, runs act in it (which may close it) and
    // closes it with "Verwerfen" if act left it open.
    void InEditor(const std::function<void(EditorDialog&)>& act)
    {
        bool acted = false;
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<EditorDialog*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            editor->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), editor);
            editor->SetPictureModuleFolders({QStringLiteral(TREPIX_PICTURE_MODULE_BUILD_DIR)});
            act(*editor);
            acted = true;
            if (editor->isVisible())
                editor->findChild<QPushButton*>("EditorDiscard")->click();
        });
        QTest::keyClick(&W(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(acted);
    }
    static QString Line(EditorDialog& editor, const char* name)
    {
        auto* label = editor.findChild<QLabel*>(name);
        return label->isVisible() ? label->text() : QString();
    }
    static void AwaitPicture(EditorDialog& editor)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!editor.ReadingPicture(), 20000);
    }

    QTemporaryDir folder_;

private slots:
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void aDoubtfulCellIsMarkedCorrectedAndThePuzzlePlayed();
    void pastedAndDroppedPicturesAreReadToo();
    void aPictureWithoutAPuzzleLeavesTheBoardAsItWas();
};

void PictureEditorTest::aDoubtfulCellIsMarkedCorrectedAndThePuzzlePlayed()
{
    const QString path = folder_.filePath(QStringLiteral("zeitung.png"));
    QVERIFY(SmudgedPage().save(path));
    const Puzzle printed = ExampleEntered();
    InEditor([&](EditorDialog& editor) {
        editor.ReadPictureFile(path);
        AwaitPicture(editor);
        // Every cell read as printed but the smudged one, which is marked.
        Puzzle read = editor.Puzzle();
        QCOMPARE(editor.Doubtful(), std::vector<int>{Smudged.Index()});
        read.shown[std::size_t(Smudged.Index())] = printed.shown[std::size_t(Smudged.Index())];
        QCOMPARE(read, printed);
        QCOMPARE(Line(editor, "EditorDoubt"), QString::fromStdString(wording::KeepPlacesTogether(
                                                  wording::DoubtfulCellsLine({Smudged}))));
        QCOMPARE(editor.findChild<QLabel*>("EditorDoubt")->accessibleName(),
                 QStringLiteral("1 Feld unsicher, Zeile 1, Spalte 3."));
        QCOMPARE(editor.view()->display().doubtful, std::vector<Cell>{Smudged});
        QVERIFY(CellDescription(Board(), editor.view()->display(), Smudged.col, Smudged.row).endsWith("unsicher gelesen"));
        // Marked by shape: amber triangles in the cell's corners, none in
        // its middle nor in a cell read without doubt.
        const QImage shown = editor.view()->grab().toImage();
        const QRect cell = editor.view()->boardGeometry().cellInterior(Smudged.col, Smudged.row);
        const int corner = cell.width() / 5;
        QVERIFY(Amber(shown, QRect(cell.topLeft(), QSize(corner, corner))) > 0);
        QVERIFY(Amber(shown, QRect(cell.bottomRight() - QPoint(corner, corner), QSize(corner, corner))) > 0);
        QCOMPARE(Amber(shown, cell.adjusted(corner * 2, corner * 2, -corner * 2, -corner * 2)), 0);
        QCOMPARE(Amber(shown, editor.view()->boardGeometry().cellInterior(1, 2)), 0);

        // The player writes the digit of the paper: the mark goes, the
        // verdict finds the one solution, and "Spielen" plays it.
        editor.view()->setCursor(Smudged);
        QTest::keyClick(editor.view(), char('0' + printed.Shown(Smudged)));
        QCOMPARE(editor.Puzzle(), printed);
        QVERIFY(editor.Doubtful().empty());
        QCOMPARE(Line(editor, "EditorDoubt"), QString());
        QVERIFY(editor.view()->display().doubtful.empty());
        auto* play = editor.findChild<QPushButton*>("EditorPlay");
        QTRY_VERIFY(play->isEnabled());
        play->click();
        QVERIFY(!editor.isVisible());
    });
    const auto& current = W().session().Current();
    QVERIFY(current && current->IsEntered());
    QCOMPARE(current->entered, printed);
}

void PictureEditorTest::pastedAndDroppedPicturesAreReadToo()
{
    const QImage clean = BoardPage(ExampleEntered(), BoardLooks().front(), CellPixels);
    const QString path = folder_.filePath(QStringLiteral("scan.jpg"));
    QVERIFY(clean.save(path, "JPEG", 80));
    InEditor([&](EditorDialog& editor) {
        // Ctrl+V with an image on the clipboard.
        QApplication::clipboard()->setImage(clean);
        QTest::keyClick(editor.view(), Qt::Key_V, Qt::ControlModifier);
        AwaitPicture(editor);
        QCOMPARE(editor.Puzzle(), ExampleEntered());
        QVERIFY(editor.Doubtful().empty());
        QCOMPARE(Line(editor, "EditorDoubt"), QString());
        // Ctrl+Z brings the empty board back.
        QTest::keyClick(editor.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle(), Puzzle{});
        // A JPEG file dropped onto the editor.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&editor, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&editor, &drop);
        AwaitPicture(editor);
        QCOMPARE(editor.Puzzle(), ExampleEntered());
    });
}

void PictureEditorTest::aPictureWithoutAPuzzleLeavesTheBoardAsItWas()
{
    QImage letter(500, 400, QImage::Format_RGB32);
    letter.fill(Qt::white);
    {
        QPainter painter(&letter);
        painter.drawText(letter.rect().adjusted(20, 20, -20, -20), Qt::TextWordWrap,
                         QStringLiteral("Liebe Leserin, lieber Leser, ").repeated(20));
    }
    const QString text = folder_.filePath(QStringLiteral("brief.png"));
    QVERIFY(letter.save(text));
    const QString cut = folder_.filePath(QStringLiteral("abgeschnitten.png"));
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BoardPage(ExampleEntered(), BoardLooks().front(), CellPixels).save(&buffer, "PNG");
        QFile file(cut);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(bytes.size() / 2));
    }
    const struct {
        QString path;
        QString line;
    } cases[] = {
        {text, QStringLiteral("Im Bild ist kein Rätselgitter zu finden.")},
        {cut, QStringLiteral("Die Bilddatei ist beschädigt oder unvollständig.")},
    };
    InEditor([&](EditorDialog& editor) {
        QTest::keyClick(editor.view(), Qt::Key_5);
        const Puzzle before = editor.Puzzle();
        for (const auto& c : cases) {
            editor.ReadPictureFile(c.path);
            AwaitPicture(editor);
            QCOMPARE(Line(editor, "EditorProblem"), c.line);
            QCOMPARE(editor.Puzzle(), before);
        }
        // Nothing to take back but the 5.
        QTest::keyClick(editor.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.Puzzle(), Puzzle{});
    });
}

QTEST_MAIN(PictureEditorTest)
#include "picture_editor_test.moc"
