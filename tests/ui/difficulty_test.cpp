// Choosing how hard the next puzzles are: "Einstellungen › Schwierigkeit".
#include "window_support.h"

#include "builtin_puzzles.h"

#include <QAction>
#include <QTest>

#include <memory>
#include <set>

using namespace trepix;
using namespace trepix::test;

namespace {

// The window on the shipped collection with its grades.
struct ShippedRig {
    // Declared before window, which is handed both: members are built in this order and destroyed
    // in reverse, so the two outlive the window.
    FakeTime time;
    ScriptedRandom random;
    TestWindow window{BuiltinPuzzleList(), random, time};

    ShippedRig()
    {
        random.generateInts(88).generateReals(88);
        // Without grades the choices 1 to 4 stay disabled.
        window.SetPuzzleGrades(BuiltinPuzzleGrades());
    }
    QAction* Choice(int grade)
    {
        return window.findChild<QAction*>(QStringLiteral("Difficulty%1").arg(grade));
    }
};

}  // namespace

// Each test builds its own rig, so the chosen difficulty never carries over. New games start
// through D2Click() directly, and LastPuzzle then serves as index into the grades.
class DifficultyTest : public QObject {
    Q_OBJECT

private slots:
    void classicDrawUntilAGradeIsChosen();
    void aChosenGradeLimitsEveryNewGame_data();
    void aChosenGradeLimitsEveryNewGame();
    void withoutGradesOnlyAllCanBeChosen();
};

void DifficultyTest::classicDrawUntilAGradeIsChosen()
{
    ShippedRig rig;
    QVERIFY(rig.Choice(0)->isChecked());
    QCOMPARE(rig.Choice(0)->text(), QString("Alle"));
    QCOMPARE(rig.Choice(4)->text(), QString("sehr schwer"));
    QCOMPARE(rig.window.Difficulty(), 0);
    // The draw is the classic one: one integer draw over all 88 puzzles.
    rig.random = ScriptedRandom();
    rig.random.unscriptedReal(0.99);
    rig.random.ints = {40};
    rig.window.D2Click();
    // Draws count from 0 and puzzles from 1, so a draw of 40 gives puzzle 41.
    QCOMPARE(rig.window.game().LastPuzzle, 41);
    QCOMPARE(rig.random.intBounds, std::vector<int>({88}));
    QCOMPARE(rig.window.windowTitle(), QString("Trepix"));
}

void DifficultyTest::aChosenGradeLimitsEveryNewGame_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("name");
    QTest::newRow("leicht") << 1 << "leicht";
    QTest::newRow("schwer") << 3 << "schwer";
    QTest::newRow("sehr schwer") << 4 << "sehr schwer";
}

void DifficultyTest::aChosenGradeLimitsEveryNewGame()
{
    QFETCH(int, grade);
    QFETCH(QString, name);
    ShippedRig rig;
    QVERIFY(rig.Choice(grade)->isEnabled());
    rig.Choice(grade)->trigger();
    QVERIFY(rig.Choice(grade)->isChecked());
    QCOMPARE(rig.window.Difficulty(), grade);
    // No puzzle has this number, so the first game passes the check against repeats.
    int previous = -1;
    std::set<int> seen;
    for (int game = 0; game < 200; ++game) {
        rig.window.D2Click();
        const int puzzle = rig.window.game().LastPuzzle;
        QCOMPARE(BuiltinPuzzleGrades()[static_cast<std::size_t>(puzzle)], grade);
        // A grade narrows the choice, yet the same puzzle must not come twice running.
        QVERIFY(puzzle != previous);
        previous = puzzle;
        seen.insert(puzzle);
    }
    // Every puzzle seen had the chosen grade, so equal counts mean that the 200 games reached all
    // puzzles of that grade.
    QCOMPARE(int(seen.size()), int(BuiltinPuzzlesOfGrade(grade).size()));
    QCOMPARE(rig.window.windowTitle(), name + " – Trepix");

    // "Alle" again: the next games come from the whole collection again.
    rig.Choice(0)->trigger();
    std::set<int> grades;
    for (int game = 0; game < 60; ++game) {
        rig.window.D2Click();
        grades.insert(BuiltinPuzzleGrades()[static_cast<std::size_t>(rig.window.game().LastPuzzle)]);
    }
    // All four grades must turn up within the 60 games, which a filter still in force would
    // prevent.
    QCOMPARE(int(grades.size()), 4);
    QCOMPARE(rig.window.windowTitle(), QString("Trepix"));
}

void DifficultyTest::withoutGradesOnlyAllCanBeChosen()
{
    // No SetPuzzleGrades() call here, unlike in ShippedRig.
    Rig rig;
    QVERIFY(rig.Child<QAction>("Difficulty0")->isEnabled());
    for (int grade = 1; grade <= 4; ++grade)
        QVERIFY(!rig.window.findChild<QAction*>(QStringLiteral("Difficulty%1").arg(grade))->isEnabled());
    // Bypasses the disabled menu entry: the setter itself has to refuse a grade, leaving 0 in
    // force and "Alle" checked.
    rig.window.SetDifficulty(3);
    QCOMPARE(rig.window.Difficulty(), 0);
    QVERIFY(rig.Child<QAction>("Difficulty0")->isChecked());
}

QTEST_MAIN(DifficultyTest)
#include "difficulty_test.moc"
