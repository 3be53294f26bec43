// "Rätselschule…" (Ctrl+L) by keyboard alone: a lesson chosen in the list,
// the worked example walked through its levels, a position answered partly
// right, wrong and right with the words the player reads, "Zeigen", and the
// lesson passed by five right in a row. Also: the game's light look under a
// dark scheme, and the whole dialog on a screen of 1024 x 600 (run again on
// that screen).
#include "palette_support.h"
#include "window_support.h"

#include "board/boardview.h"
#include "builtin_school.h"
#include "dialogs/schooldialog.h"
#include "school.h"
#include "stepsentence.h"
#include "wording.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace trepix;
using namespace trepix::test;

namespace {

// The lesson the test goes through: naked sets, the first of the hard ones.
constexpr int Lesson = 4;

}  // namespace

class SchoolDialogTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    // Opens the school with Ctrl+L, runs act in it and closes it with Esc
    // when act left it open.
    void InSchool(const std::function<void(SchoolDialog&)>& act)
    {
        bool acted = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<SchoolDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), dialog);
            act(*dialog);
            acted = true;
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::keyClick(&W(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(acted);
    }

    static QString Text(SchoolDialog& dialog, const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    static BoardView* Board(SchoolDialog& dialog) { return dialog.findChild<BoardView*>("SchoolPracticeBoard"); }
    static void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Alt and a button's key: the button is clicked, a moment later, as a
    // button pressed by its key shows itself pressed first.
    static void PressButton(SchoolDialog& dialog, const char* name, Qt::Key key)
    {
        auto* button = dialog.findChild<QPushButton*>(name);
        QVERIFY(button);
        QSignalSpy clicked(button, &QPushButton::clicked);
        Key(key, Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1);
    }
    static void Type(const QString& text)
    {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // Moves the board's cursor to a cell with the arrow keys.
    static void MoveTo(SchoolDialog& dialog, Cell to)
    {
        BoardView* board = Board(dialog);
        QCOMPARE(QApplication::focusWidget(), board);
        while (board->cursor().col < to.col)
            Key(Qt::Key_Right);
        while (board->cursor().col > to.col)
            Key(Qt::Key_Left);
        while (board->cursor().row < to.row)
            Key(Qt::Key_Down);
        while (board->cursor().row > to.row)
            Key(Qt::Key_Up);
        QCOMPARE(board->cursor(), to);
    }
    // Writes text into a cell as a player does: Enter opens the entry box
    // with the cell's notes selected, the text replaces them, Enter commits.
    static void Write(SchoolDialog& dialog, Cell at, const QString& text)
    {
        MoveTo(dialog, at);
        Key(Qt::Key_Return);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        Type(text);
        Key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Board(dialog));
    }
    // Makes the step of the position on show, cell by cell.
    void MakeStep(SchoolDialog& dialog)
    {
        for (const TipCell& cell : school_->PracticeTip().levels.back().concluded) {
            QString text;
            if (cell.value != 0) {
                text = QString::number(cell.value);
            } else {
                for (const char digit : school_->Practice().Notes[cell.col][cell.row])
                    if (cell.struck.find(digit) == std::string::npos)
                        text += QLatin1Char(digit);
            }
            Write(dialog, {cell.col, cell.row}, text);
        }
    }

    School* school_ = nullptr;

private slots:
    void init()
    {
        StartExample();
        W().SetSchoolLines({BuiltinSchoolLines, static_cast<std::size_t>(BuiltinSchoolLineCount)});
    }
    void cleanup()
    {
        rig.reset();
        QApplication::setPalette(QPalette());
    }

    void aLessonByKeyboardAlone();
    void keepsTheLightLookUnderADarkScheme();
    void fitsTheScreen();
};

void SchoolDialogTest::aLessonByKeyboardAlone()
{
    school_ = &W().school();
    InSchool([&](SchoolDialog& dialog) {
        auto* lessons = dialog.findChild<QListWidget*>("SchoolLessons");
        QCOMPARE(QApplication::focusWidget(), lessons);
        QCOMPARE(lessons->count(), 8);
        QVERIFY(lessons->item(Lesson)->text().endsWith(QStringLiteral("nicht begonnen")));
        for (int k = 0; k < Lesson; ++k)
            Key(Qt::Key_Down);
        QCOMPARE(Text(dialog, "SchoolTitle"), QStringLiteral("Lektion 5. Felder, die sich wenige Ziffern teilen"));
        QCOMPARE(Text(dialog, "SchoolIdea"), school_->Idea(Lesson));

        // The example: its three levels with "Weiter", then the step made; "Zurück" goes back.
        const BoardTip& tip = school_->ExampleTip(Lesson);
        auto* example = dialog.findChild<BoardView*>("SchoolExampleBoard");
        for (int level = 1; level <= 3; ++level) {
            PressButton(dialog, "SchoolForward", Qt::Key_W);
            QCOMPARE(Text(dialog, "SchoolExampleText"),
                     QStringLiteral("Stufe %1 von 3. ").arg(level) + QString::fromStdString(tip.levels[level - 1].sentence));
            QCOMPARE(example->tip(), std::optional<TipLevel>(tip.levels[level - 1]));
        }
        PressButton(dialog, "SchoolForward", Qt::Key_W);
        QVERIFY(Text(dialog, "SchoolExampleText").startsWith(QStringLiteral("Der Schritt ist gemacht. ")));
        QCOMPARE(example->board(), school_->ExampleMade(Lesson));
        PressButton(dialog, "SchoolBack", Qt::Key_Z);
        QCOMPARE(dialog.ExampleStep(), 3);
        QCOMPARE(example->board(), school_->ExampleBoard(Lesson));

        // Practice: the board takes the keys.
        Key(Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Board(dialog));
        const std::string sentence = solver::StepSentence(solver::FindStep(school_->PracticeStart()));

        // Nothing done yet: partly right, with what is missing in the tip's level-2 words.
        PressButton(dialog, "SchoolCheck", Qt::Key_P);
        QCOMPARE(Text(dialog, "SchoolVerdict"), QStringLiteral("Teilweise richtig. Es fehlt noch etwas. ") +
                                                    QString::fromStdString(school_->PracticeTip().levels[1].sentence));

        // A wrong digit in a cell the step is about: wrong, where, and why.
        const TipCell first = school_->PracticeTip().levels.back().concluded.front();
        const int wrong = school_->PracticeStart().Solution[first.col][first.row] % 9 + 1;
        QCOMPARE(QApplication::focusWidget(), Board(dialog));
        Write(dialog, {first.col, first.row}, QString::number(wrong));
        PressButton(dialog, "SchoolCheck", Qt::Key_P);
        QCOMPARE(Text(dialog, "SchoolVerdict"),
                 QStringLiteral("Falsch. Die %1 in %2 ist falsch. So geht es richtig. ")
                         .arg(wrong)
                         .arg(QString::fromStdString(wording::CellPlace(Cell{first.col, first.row}))) +
                     QString::fromStdString(sentence));

        // Put right and the step made: right (it does not count: it was not the first check).
        QCOMPARE(QApplication::focusWidget(), Board(dialog));
        Write(dialog, {first.col, first.row}, QString::fromStdString(school_->PracticeStart().Notes[first.col][first.row]));
        MakeStep(dialog);
        PressButton(dialog, "SchoolCheck", Qt::Key_P);
        QCOMPARE(Text(dialog, "SchoolVerdict"), QStringLiteral("Richtig! ") + QString::fromStdString(sentence));
        QVERIFY(Text(dialog, "SchoolPracticeState").contains(QStringLiteral("0 richtig hintereinander")));

        // "Zeigen" on the next position: the tip's first level, marked on the board.
        PressButton(dialog, "SchoolNext", Qt::Key_N);
        QCOMPARE(Text(dialog, "SchoolVerdict"), QString());
        PressButton(dialog, "SchoolShow", Qt::Key_G);
        QCOMPARE(Text(dialog, "SchoolVerdict"), QStringLiteral("Stufe 1 von 3. ") +
                                                    QString::fromStdString(school_->PracticeTip().levels[0].sentence));
        QCOMPARE(Board(dialog)->tip(), std::optional<TipLevel>(school_->PracticeTip().levels[0]));

        // Five right at the first check, one after another: passed.
        for (int k = 1; k <= RightInARowToPass; ++k) {
            PressButton(dialog, "SchoolNext", Qt::Key_N);
            QCOMPARE(QApplication::focusWidget(), Board(dialog));
            MakeStep(dialog);
            PressButton(dialog, "SchoolCheck", Qt::Key_P);
            QVERIFY(Text(dialog, "SchoolVerdict").startsWith(QStringLiteral("Richtig! ")));
            QVERIFY(Text(dialog, "SchoolPracticeState").contains(QStringLiteral("%1 richtig hintereinander").arg(k)));
        }
        QVERIFY(Text(dialog, "SchoolVerdict").endsWith(QStringLiteral("die Lektion ist bestanden!")));
        QVERIFY(lessons->item(Lesson)->text().endsWith(QStringLiteral("\nbestanden")));
        QCOMPARE(school_->State(Lesson), LessonState::Passed);

        // Esc in the entry box closes the box alone; on the board it closes the school.
        Key(Qt::Key_Return);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        Key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), Board(dialog));
        QVERIFY(dialog.isVisible());
        Key(Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
}

void SchoolDialogTest::keepsTheLightLookUnderADarkScheme()
{
    QApplication::setPalette(DarkScheme());
    InSchool([&](SchoolDialog& dialog) {
        for (QWidget* widget : {static_cast<QWidget*>(&dialog), dialog.findChild<QWidget*>("SchoolLessons"),
                                dialog.findChild<QWidget*>("SchoolVerdict"), dialog.findChild<QWidget*>("SchoolCheck")}) {
            const QPalette p = widget->palette();
            QVERIFY2(p.color(QPalette::Window).lightness() > 200, qPrintable(widget->objectName()));
            QVERIFY2(p.color(QPalette::Base).lightness() > 200, qPrintable(widget->objectName()));
            QVERIFY2(ContrastRatio(p.color(QPalette::WindowText), p.color(QPalette::Window)) >= 4.5,
                     qPrintable(widget->objectName()));
        }
    });
}

// Inside the screen with room for a title bar, and every control inside
// the dialog, at the smallest screen the game is made for.
void SchoolDialogTest::fitsTheScreen()
{
    InSchool([&](SchoolDialog& dialog) {
        const QRect room = dialog.screen()->availableGeometry();
        QVERIFY2(room.contains(dialog.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                  .arg(dialog.x()).arg(dialog.y())
                                                                  .arg(dialog.width()).arg(dialog.height())
                                                                  .arg(room.width()).arg(room.height())));
        QVERIFY(dialog.y() - room.top() >= 20);
        auto* lessons = dialog.findChild<QListWidget*>("SchoolLessons");
        for (int page = 0; page < 2; ++page) {
            dialog.findChild<QTabWidget*>("SchoolPages")->setCurrentIndex(page);
            // Every lesson's board whole in its view, its frame too.
            for (int lesson = 0; lesson < lessons->count(); ++lesson) {
                lessons->setCurrentRow(lesson);
                QApplication::processEvents();
                for (const char* name : {"SchoolExampleBoard", "SchoolPracticeBoard"}) {
                    auto* view = dialog.findChild<BoardView*>(name);
                    if (view->isVisible())
                        QVERIFY2(view->rect().contains(view->boardGeometry().frameRect()),
                                 qPrintable(QStringLiteral("%1, lesson %2: %3x%4 frame %5,%6 %7x%8 scale %9").arg(QLatin1String(name)).arg(lesson + 1).arg(view->width()).arg(view->height()).arg(view->boardGeometry().frameRect().x()).arg(view->boardGeometry().frameRect().y()).arg(view->boardGeometry().frameRect().width()).arg(view->boardGeometry().frameRect().height()).arg(view->scale())));
                }
            }
            for (QWidget* child : dialog.findChildren<QWidget*>()) {
                if (!child->isVisible() || (qobject_cast<QLabel*>(child) == nullptr && qobject_cast<QPushButton*>(child) == nullptr))
                    continue;
                const QRect inDialog(child->mapTo(&dialog, QPoint(0, 0)), child->size());
                QVERIFY2(dialog.rect().contains(inDialog), qPrintable(child->objectName()));
            }
        }
    });
}

QTEST_MAIN(SchoolDialogTest)
#include "school_test.moc"
