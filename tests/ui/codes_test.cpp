// New puzzles made in the game and the puzzle codes: "Spiel › Rätsel",
// "Rätsel-Code kopieren" and "Rätsel-Code eingeben…".
#include "codetext.h"
#include "window_support.h"

#include "dialogs/codedialog.h"
#include "window/puzzlemaker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace trepix;
using namespace trepix::test;

class CodesTest : public QObject, private ExampleGame {
    Q_OBJECT

private:
    QAction* Action(const char* name) { return rig->Child<QAction>(name); }
    const std::optional<PuzzleRef>& Current() { return W().session().Current(); }
    // Enters text in "Rätsel-Code eingeben…"; returns the line the dialog
    // showed, empty when it took the code.
    QString EnterCode(const QString& text)
    {
        QString told;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CodeDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>("CodeEdit")->setText(text);
            dialog->accept();
            if (dialog->isVisible()) {
                told = dialog->findChild<QLabel*>("CodeProblem")->text();
                dialog->reject();
            }
        });
        Action("EnterCodeAction")->trigger();
        return told;
    }

private slots:
    void init() { StartExample(); }
    void cleanup() { rig.reset(); }

    void theCollectionIsTheDefault();
    void madeAnewGivesFreshBoardsOfTheChosenGrade();
    void theNextMadePuzzleIsReadyAhead();
    void aCopiedCodeGivesTheSameBoardAgain_data();
    void aCopiedCodeGivesTheSameBoardAgain();
    void aBadCodeIsToldAndChangesNothing();
};

void CodesTest::theCollectionIsTheDefault()
{
    QVERIFY(Action("FromCollectionAction")->isChecked());
    QVERIFY(!Action("MadeAnewAction")->isChecked());
    QCOMPARE(*Current(), PuzzleRef::Collection(1, 0));
    QVERIFY(Action("CopyCodeAction")->isEnabled());
}

void CodesTest::madeAnewGivesFreshBoardsOfTheChosenGrade()
{
    W().SetPuzzleGrades({0, GradeGentle, GradeTough});
    Action("Difficulty3")->trigger();
    Action("MadeAnewAction")->trigger();
    QVERIFY(Action("MadeAnewAction")->isChecked());
    std::vector<Board> boards{B()};
    for (int game = 0; game < 3; ++game) {
        const PuzzleRef before = *Current();
        rig->Child<QPushButton>("D2")->click();
        QTRY_VERIFY(*Current() != before);
        QVERIFY(Current()->IsMade());
        QCOMPARE(Current()->grade, GradeTough);
        QCOMPARE(W().game().LastPuzzle, 0);
        QCOMPARE(W().windowTitle(), QString("schwer – Trepix"));
        QVERIFY(W().ClockRunning());
        for (const Board& earlier : boards)
            QVERIFY(!(B().Solution == earlier.Solution));
        boards.push_back(B());
    }
    // Back to the collection: its draw, as ever.
    Action("FromCollectionAction")->trigger();
    rig->random.ints = {0};
    rig->Child<QPushButton>("D2")->click();
    QVERIFY(!Current()->IsMade());
}

void CodesTest::theNextMadePuzzleIsReadyAhead()
{
    auto* maker = W().findChild<PuzzleMaker*>();
    QVERIFY(maker);
    Action("MadeAnewAction")->trigger();
    QTRY_COMPARE(maker->Kept(), 1);
    // Made while the last game was played: the new board shows at once,
    // before the window's events run again.
    const PuzzleRef before = *Current();
    rig->Child<QPushButton>("D2")->click();
    QVERIFY(*Current() != before);
    QVERIFY(Current()->IsMade());
    QTRY_COMPARE(maker->Kept(), 1);  // and the one after it is on its way
}

void CodesTest::aCopiedCodeGivesTheSameBoardAgain_data()
{
    QTest::addColumn<bool>("made");
    QTest::newRow("collection") << false;
    QTest::newRow("made") << true;
}

void CodesTest::aCopiedCodeGivesTheSameBoardAgain()
{
    QFETCH(bool, made);
    if (made) {
        Action("MadeAnewAction")->trigger();
        rig->Child<QPushButton>("D2")->click();
        QTRY_VERIFY(Current()->IsMade());
    } else {
        QCOMPARE(EnterCode(CodeText(PuzzleRef::Collection(2, 5))), QString());
        QCOMPARE(*Current(), PuzzleRef::Collection(2, 5));
    }
    const Board board = B();
    const PuzzleRef ref = *Current();
    Action("CopyCodeAction")->trigger();
    const QString code = QGuiApplication::clipboard()->text();
    QCOMPARE(code.toStdString(), PuzzleCode(ref));

    rig->random.ints = {0};
    Action("FromCollectionAction")->trigger();
    rig->Child<QPushButton>("D2")->click();
    QVERIFY(*Current() != ref);
    QCOMPARE(EnterCode(code.toLower()), QString());
    QTRY_COMPARE(*Current(), ref);
    QVERIFY(B().Solution == board.Solution);
    QVERIFY(B().Kind == board.Kind);
    QVERIFY(B().Notes == board.Notes);
}

void CodesTest::aBadCodeIsToldAndChangesNothing()
{
    const Board board = B();
    const double start = W().StartTime();
    for (const QString& bad : {QString(), QStringLiteral("ABC0"), QStringLiteral("449"),
                               CodeText(PuzzleRef::Collection(3, 0)),
                               CodeText(PuzzleRef::Made(NewestMadeVersion + 1, 1, 1))}) {
        const QString told = EnterCode(bad);
        QVERIFY2(!told.isEmpty(), qPrintable(bad));
        QVERIFY(B() == board);
        QCOMPARE(*Current(), PuzzleRef::Collection(1, 0));
        QCOMPARE(W().StartTime(), start);
    }
}

QTEST_MAIN(CodesTest)
#include "codes_test.moc"
