// Saving through the window: nothing touches the disk until the player turns
// saving on; then best times, the difficulty and the game in progress are
// kept, and the next window goes on with that game and its clock.
//
// The test runs with HOME and every XDG data, config, cache and state folder
// pointing into one empty temporary folder, so that whatever the window
// writes through the user's folders lands there and can be seen.
#include "codetext.h"
#include "window_support.h"

#include "dialogs/besttimesdialog.h"
#include "dialogs/editordialog.h"
#include "enteredpuzzle.h"
#include "grades.h"

#include "board_fill.h"
#include "by_trying_puzzle.h"
#include "store.h"
#include "table_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>
#include <optional>

using namespace trepix;
using namespace trepix::test;

namespace {

QTemporaryDir* userFolders = nullptr;
const QStringList UserFolderNames = {"home", "data", "config", "cache", "state"};

// Every file and folder below the user's folders, beside the empty folders
// the test made.
QStringList WrittenBelowUserFolders()
{
    QStringList found;
    QDirIterator it(userFolders->path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(userFolders->path()).relativeFilePath(it.next());
        if (!UserFolderNames.contains(path))
            found << path;
    }
    return found;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QDateTime SolveDay(QDate(2026, 12, 15), QTime(20, 15));

// Types a puzzle in through "Rätsel eingeben…" and plays it ("Spielen"):
// the verdict the editor came to, nothing when it showed none.
std::optional<solver::VerdictKind> PlayEntered(test::Rig& rig, const Puzzle& entered)
{
    std::optional<solver::VerdictKind> kind;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<EditorDialog*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        editor->SetPuzzle(entered);
        if (!QTest::qWaitFor([&] { return editor->CurrentVerdict().has_value(); })) {
            editor->reject();
            return;
        }
        kind = editor->CurrentVerdict()->kind;
        editor->accept();
    });
    rig.Child<QAction>("EnterPuzzleAction")->trigger();
    return kind;
}

// What "Bestzeiten…" shows: the rows of its table per grade and of its
// table per puzzle; shown is false when it had no tables.
struct BestTimesTables {
    bool shown = false;
    QList<QStringList> byGrade, byPuzzle;
};

BestTimesTables BestTimesTablesShown(test::Rig& rig)
{
    BestTimesTables tables;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        auto* byGrade = dialog->findChild<QTableWidget*>("GradeTimesTable");
        auto* byPuzzle = dialog->findChild<QTableWidget*>("PuzzleTimesTable");
        if (byGrade && byPuzzle) {
            tables = {true, test::RowTexts(*byGrade), test::RowTexts(*byPuzzle)};
        }
        dialog->close();
    });
    rig.Child<QAction>("BestTimesAction")->trigger();
    return tables;
}

// Its table of puzzles: how many rows, and the first row's best time; -1
// and nothing when no such table showed.
std::pair<int, QString> BestTimesShown(test::Rig& rig)
{
    const BestTimesTables tables = BestTimesTablesShown(rig);
    if (!tables.shown || tables.byPuzzle.isEmpty())
        return {-1, QString()};
    return {int(tables.byPuzzle.size()), tables.byPuzzle[0][2]};
}

}  // namespace

class SavingTest : public QObject {
    Q_OBJECT

private:
    // A window on the two-puzzle collection (puzzle 1 "schwer", 2 "leicht")
    // with the user's store file, shown with the example puzzle as written
    // when it starts a new game.
    // With readRunner, the solved games are read by the job it is handed.
    std::unique_ptr<Rig> Open(double now = 0.5, ReadRunner readRunner = {})
    {
        auto rig = std::make_unique<Rig>();
        rig->random.ints = {0};
        rig->time.now = now;
        rig->window.SetPuzzleGrades({0, 3, 1});
        rig->window.SetStoreFile(Tftrepix::DefaultStoreFile(), [] { return SolveDay; }, std::move(readRunner));
        rig->window.show();
        if (!QTest::qWaitForWindowActive(&rig->window))
            return nullptr;
        return rig;
    }
    static void Commit(Rig& rig, int col, int row, const QString& text)
    {
        QTest::mouseClick(rig.Child<QWidget>("pb1"), Qt::LeftButton, {},
                          rig.window.boardGeometry().cellRect(col, row).center());
        QTest::keyClicks(rig.Child<QLineEdit>("Edit1"), text);
        QTest::keyClick(rig.Child<QLineEdit>("Edit1"), Qt::Key_Return);
    }
    // Fills the example's solution but for one cell, then commits that one.
    static void Solve(Rig& rig)
    {
        FillSolutionExcept(rig.window.game().board, {{2, 1}});
        Commit(rig, 2, 1, QString::number(ExampleDigit(2, 1)));
    }
    static QString StorePath() { return Tftrepix::DefaultStoreFile(); }
    static QString GamePath() { return StorePath() + ".game"; }
    // The saved data, the game in progress from its own file.
    static std::optional<StoreData> OnDisk()
    {
        auto data = ParseStore(ReadAll(StorePath()), 2);
        if (data && QFile::exists(GamePath()))
            data->game = ParseGame(ReadAll(GamePath()), 2);
        return data;
    }
    static QString ClockText(Rig& rig) { return rig.Child<QLabel>("L7")->text(); }
    static void TurnSavingOn(Rig& rig)
    {
        QAction* saving = rig.Child<QAction>("SavingAction");
        QVERIFY(!saving->isChecked());
        saving->trigger();
        QVERIFY(saving->isChecked());
        QVERIFY(rig.window.Saving());
    }

private slots:
    void init();
    void cleanup();

    void storeLiesInTheUsersDataFolder();
    void savingOffWritesNoFile();
    void closeAndReopenGoesOnWithTheSameBoardAndClock();
    void aSolvedGameIsRecordedAndNotResumed();
    void aRevealedGameRecordsNothingAndIsNotResumed();
    void difficultyAndSourceAreRememberedWhileSaving();
    void turningSavingOff_data();
    void turningSavingOff();
    void aDamagedFileIsToldOnceAndTheGameStartsFresh();
    void aFolderThatCannotBeMadeLeavesSavingOff();
    void aFailingWriteIsToldOnceAndTheGameGoesOn();
    void aKeptGameCannotLockAnOpenCell();
    void savingTurnedOffInAnotherWindowEndsItHere();
    void theKeptGameShowsBeforeTheSolvedGamesAreRead_data();
    void theKeptGameShowsBeforeTheSolvedGamesAreRead();
    void anEnteredPuzzleIsKeptResumedAndRecordedByItsCode();
    void anEnteredPuzzleOnlyTryingSolvesIsRecordedWithoutAGrade();
};

void SavingTest::init()
{
    // Empty user folders for every test.
    for (const QString& name : UserFolderNames) {
        QDir folder(userFolders->filePath(name));
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(folder.path());
        QVERIFY(folder.removeRecursively());
        QVERIFY(QDir().mkpath(folder.path()));
    }
    QVERIFY(WrittenBelowUserFolders().isEmpty());
}

void SavingTest::cleanup() {}

void SavingTest::storeLiesInTheUsersDataFolder()
{
    QCOMPARE(StorePath(), userFolders->filePath("data/Trepix/trepix.json"));
}

void SavingTest::savingOffWritesNoFile()
{
    {
        auto rig = Open();
        QVERIFY(rig);
        QVERIFY(!rig->window.Saving());
        QVERIFY(!rig->Child<QAction>("BestTimesAction")->isEnabled());
        // A whole game with every kind of move, a difficulty, a solve and a
        // new game, then the window closes.
        Commit(*rig, 4, 1, "35");
        rig->Child<QPushButton>("D5")->click();
        rig->Child<QPushButton>("D1")->click();
        rig->Child<QCheckBox>("CB1")->click();
        rig->Child<QCheckBox>("CB2")->click();
        rig->Child<QAction>("Difficulty3")->trigger();
        QCOMPARE(rig->window.Difficulty(), 3);
        rig->time.Advance(Minute);
        Solve(*rig);
        QCOMPARE(rig->window.congratulations, 1);
        rig->Child<QPushButton>("D2")->click();
        QVERIFY(rig->window.close());
        QCOMPARE(rig->window.SavedData(), StoreData{});
    }
    QCOMPARE(WrittenBelowUserFolders(), QStringList());

    // The next window knows nothing of it.
    auto again = Open();
    QVERIFY(again);
    QCOMPARE(again->window.Difficulty(), 0);
    QVERIFY(!again->window.Saving());
    QCOMPARE(WrittenBelowUserFolders(), QStringList());
}

void SavingTest::closeAndReopenGoesOnWithTheSameBoardAndClock()
{
    Board board;
    QString shown;
    {
        auto rig = Open();
        QVERIFY(rig);
        TurnSavingOn(*rig);
        QVERIFY(QFile::exists(StorePath()));
        Commit(*rig, 2, 1, "7");
        Commit(*rig, 4, 1, "35");
        rig->Child<QPushButton>("D5")->click();  // one minute
        rig->Child<QCheckBox>("CB2")->click();
        // Written after each change, not only at the end.
        const auto kept = OnDisk();
        QVERIFY(kept && kept->game);
        QCOMPARE(kept->game->showCandidates, false);
        QCOMPARE(kept->game->notes[1], QString("7"));

        rig->time.Advance(3 * Minute + 1.0 / 86400);
        rig->Child<QAction>("PauseAction")->trigger();  // closed while paused
        rig->time.Advance(60 * Minute);                   // not counted
        board = rig->window.game().board;
        QVERIFY(rig->window.close());
        shown = QString::fromStdString(FormatElapsed(4 * Minute + 1.0 / 86400));
    }

    // Another day, another run: the same board, the boxes as they were, the
    // clock going on from where it stood.
    auto rig = Open(17.25);
    QVERIFY(rig);
    QVERIFY(rig->window.Saving());
    QVERIFY(rig->Child<QAction>("SavingAction")->isChecked());
    QVERIFY(rig->window.game().board == board);
    QCOMPARE(rig->window.game().LastPuzzle, 1);
    QVERIFY(!rig->Child<QCheckBox>("CB2")->isChecked());
    QVERIFY(!rig->Child<QCheckBox>("CB1")->isChecked());
    QCOMPARE(rig->window.AidsUsed(), QStringList{"Hilfe geben"});
    QVERIFY(rig->window.ClockRunning());
    QVERIFY(!rig->window.Paused());
    QCOMPARE(ClockText(*rig), shown);
    QCOMPARE(shown, QString("00:04:01"));
    rig->time.Advance(2.0 / 86400);
    rig->window.Timer1Timer();
    QCOMPARE(ClockText(*rig), QString("00:04:03"));
    // The resumed game is played to the end as any other.
    Solve(*rig);
    QCOMPARE(rig->window.congratulations, 1);
}

void SavingTest::aSolvedGameIsRecordedAndNotResumed()
{
    {
        auto rig = Open();
        QVERIFY(rig);
        TurnSavingOn(*rig);
        rig->Child<QPushButton>("D1")->click();  // ten minutes
        rig->Child<QCheckBox>("CB1")->click();   // two more
        rig->time.Advance(5 * Minute);
        Solve(*rig);
        QCOMPARE(rig->window.congratulations, 1);

        const SolvedGame expected{CollectionCode(1), 3, 17 * 60 * 1000, {"fillOneCell", "showCorrect"}, SolveDay.date()};
        QCOMPARE(rig->window.SavedData().solved.size(), std::size_t(1));
        QVERIFY(rig->window.SavedData().solved[0] == expected);
        const auto onDisk = OnDisk();
        QVERIFY(onDisk);
        QVERIFY(onDisk->solved == std::vector<SolvedGame>{expected});
        QVERIFY(!onDisk->game);
        QVERIFY(!QFileInfo::exists(GamePath()));
        // "Bestzeiten…" shows it.
        QVERIFY(rig->Child<QAction>("BestTimesAction")->isEnabled());
        const auto [puzzleRows, best] = BestTimesShown(*rig);
        QCOMPARE(puzzleRows, 1);
        QCOMPARE(best, QString("00:17:00"));
        QVERIFY(rig->window.close());
    }
    // A new game, drawn afresh.
    auto rig = Open();
    QVERIFY(rig);
    QCOMPARE(rig->window.game().board.Notes[2][1], std::string("123456789"));
    QVERIFY(rig->window.ClockRunning());
    QCOMPARE(ClockText(*rig), QString("00:00:00"));
    QCOMPARE(rig->window.SavedData().solved.size(), std::size_t(1));
    QVERIFY(rig->window.AidsUsed().isEmpty());
}

void SavingTest::aRevealedGameRecordsNothingAndIsNotResumed()
{
    {
        auto rig = Open();
        QVERIFY(rig);
        TurnSavingOn(*rig);
        Commit(*rig, 4, 1, "35");
        QVERIFY(OnDisk()->game);
        rig->Child<QPushButton>("D6")->click();
        QVERIFY(rig->window.SavedData().solved.empty());
        QVERIFY(!OnDisk()->game);
        QVERIFY(rig->window.close());
    }
    auto rig = Open();
    QVERIFY(rig);
    QCOMPARE(rig->window.game().board.Notes[2][1], std::string("123456789"));
    QCOMPARE(rig->window.game().board.Notes[4][1], std::string("123456789"));
    QVERIFY(rig->window.SavedData().solved.empty());
}

void SavingTest::difficultyAndSourceAreRememberedWhileSaving()
{
    {
        auto rig = Open();
        QVERIFY(rig);
        rig->Child<QAction>("Difficulty1")->trigger();  // chosen before saving: kept when it starts
        TurnSavingOn(*rig);
        QCOMPARE(OnDisk()->difficulty, 1);
        QCOMPARE(OnDisk()->source, PuzzleSource::Collection);
        rig->Child<QAction>("Difficulty3")->trigger();
        QCOMPARE(OnDisk()->difficulty, 3);
        rig->Child<QAction>("MadeAnewAction")->trigger();
        QCOMPARE(OnDisk()->source, PuzzleSource::Made);
    }
    auto rig = Open();
    QVERIFY(rig);
    QCOMPARE(rig->window.Difficulty(), 3);
    QVERIFY(rig->Child<QAction>("Difficulty3")->isChecked());
    QVERIFY(rig->Child<QAction>("MadeAnewAction")->isChecked());
    QCOMPARE(rig->window.session().Source(), PuzzleSource::Made);
    // And the first game is the kept one, whatever its grade.
    QCOMPARE(rig->window.game().LastPuzzle, 1);
}

void SavingTest::turningSavingOff_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stillSaving");
    QTest::addColumn<bool>("fileStays");
    QTest::addColumn<bool>("putAside");
    QTest::newRow("cancel") << int(TestWindow::SavedFileChoice::Cancel) << true << true << false;
    QTest::newRow("delete") << int(TestWindow::SavedFileChoice::Delete) << false << false << false;
    QTest::newRow("put aside") << int(TestWindow::SavedFileChoice::PutAside) << false << false << true;
}

void SavingTest::turningSavingOff()
{
    QFETCH(int, answer);
    QFETCH(bool, stillSaving);
    QFETCH(bool, fileStays);
    QFETCH(bool, putAside);
    const QString aside = StorePath() + ".off";
    {
        auto rig = Open();
        QVERIFY(rig);
        TurnSavingOn(*rig);
        Solve(*rig);
        QCOMPARE(rig->window.SavedData().solved.size(), std::size_t(1));
        rig->window.savedFileAnswer = static_cast<TestWindow::SavedFileChoice>(answer);
        QAction* saving = rig->Child<QAction>("SavingAction");
        saving->trigger();
        QCOMPARE(rig->window.savedFileQuestions, 1);
        QCOMPARE(rig->window.Saving(), stillSaving);
        QCOMPARE(saving->isChecked(), stillSaving);
        QCOMPARE(rig->Child<QAction>("BestTimesAction")->isEnabled(), stillSaving);
        QCOMPARE(QFile::exists(StorePath()), fileStays);
        QCOMPARE(QFile::exists(aside), putAside);

        // Off, playing on writes nothing more.
        const QStringList written = WrittenBelowUserFolders();
        rig->Child<QPushButton>("D2")->click();
        Commit(*rig, 4, 1, "35");
        QVERIFY(rig->window.close());
        if (!stillSaving)
            QCOMPARE(WrittenBelowUserFolders(), written);
    }
    // The next window saves exactly when the file stayed, and turning
    // saving on again brings back what was put aside.
    auto rig = Open();
    QVERIFY(rig);
    QCOMPARE(rig->window.Saving(), fileStays);
    if (!fileStays) {
        TurnSavingOn(*rig);
        QCOMPARE(rig->window.SavedData().solved.size(), std::size_t(putAside ? 1 : 0));
        QVERIFY(!QFile::exists(aside));
    }
}

void SavingTest::aDamagedFileIsToldOnceAndTheGameStartsFresh()
{
    QVERIFY(QDir().mkpath(QFileInfo(StorePath()).absolutePath()));
    const QByteArray damaged = "{\"format\": 1, \"difficulty\": 3, \"solved\": [";
    {
        QFile file(StorePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    auto rig = Open();
    QVERIFY(rig);
    QCOMPARE(rig->window.storeProblems.size(), 1);
    QVERIFY(!rig->window.storeProblems[0].contains('\n'));
    // Told once the window is on screen, for the message to stand over it.
    QCOMPARE(rig->window.toldOnScreen, QList<bool>{true});
    // A new game from every puzzle, and saving goes on in a new file.
    QCOMPARE(rig->window.Difficulty(), 0);
    QCOMPARE(rig->window.game().LastPuzzle, 1);
    QVERIFY(rig->window.Saving());
    QVERIFY(OnDisk());
    // The damaged file lies beside, untouched.
    const QStringList kept = QDir(QFileInfo(StorePath()).absolutePath())
                                 .entryList({"trepix.json.damaged-*"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(ReadAll(QFileInfo(StorePath()).absolutePath() + "/" + kept[0]), damaged);
}

void SavingTest::aFolderThatCannotBeMadeLeavesSavingOff()
{
    // The data folder is a file: nothing can be made below it.
    QVERIFY(QDir(userFolders->filePath("data")).removeRecursively());
    {
        QFile blocker(userFolders->filePath("data"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    auto rig = Open();
    QVERIFY(rig);
    rig->Child<QAction>("SavingAction")->trigger();
    QVERIFY(!rig->window.Saving());
    QVERIFY(!rig->Child<QAction>("SavingAction")->isChecked());
    QCOMPARE(rig->window.storeProblems.size(), 1);
    // Asked again, told again; off, moves write nothing and tell nothing.
    rig->Child<QAction>("SavingAction")->trigger();
    QCOMPARE(rig->window.storeProblems.size(), 2);
    Commit(*rig, 4, 1, "35");
    QCOMPARE(rig->window.storeProblems.size(), 2);
    QCOMPARE(WrittenBelowUserFolders(), QStringList());
    QVERIFY(QFileInfo(userFolders->filePath("data")).isFile());
}

void SavingTest::aFailingWriteIsToldOnceAndTheGameGoesOn()
{
    auto rig = Open();
    QVERIFY(rig);
    TurnSavingOn(*rig);
    // The store's folder is replaced by a file: nothing can be written
    // there, whatever the rights of the test.
    const QString folder = QFileInfo(StorePath()).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    Commit(*rig, 4, 1, "35");
    Commit(*rig, 2, 1, "7");
    QCOMPARE(rig->window.storeProblems.size(), 1);
    QCOMPARE(rig->window.game().board.Entry[2][1], 7);
    QVERIFY(rig->window.Saving());
    // With the folder back, the next change is kept, with the earlier ones.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkpath(folder));
    Commit(*rig, 6, 1, "1");
    QCOMPARE(OnDisk()->game->notes[1], QString("7"));
    QCOMPARE(rig->window.storeProblems.size(), 1);
}

void SavingTest::aKeptGameCannotLockAnOpenCell()
{
    {
        auto rig = Open();
        QVERIFY(rig);
        TurnSavingOn(*rig);
        Commit(*rig, 4, 1, "35");
        QVERIFY(rig->window.close());
    }
    // The fixed mark in an open cell's notes would lock it for good.
    auto kept = OnDisk();
    QVERIFY(kept && kept->game);
    kept->game->notes[3] = "-";
    kept->game->notes[1] = "5";
    {
        QFile file(GamePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SerializeGame(*kept->game));
    }
    auto rig = Open();
    QVERIFY(rig);
    QCOMPARE(rig->window.game().LastPuzzle, 1);
    QVERIFY(rig->window.game().board.IsOpen(4, 1));
    QCOMPARE(rig->window.game().board.Entry[2][1], 5);
}

void SavingTest::savingTurnedOffInAnotherWindowEndsItHere()
{
    auto first = Open();
    QVERIFY(first);
    TurnSavingOn(*first);
    auto second = Open();
    QVERIFY(second);
    QVERIFY(second->window.Saving());
    QVERIFY(second->Child<QAction>("SavingAction")->isChecked());

    // "Löschen" in the first window.
    first->window.savedFileAnswer = TestWindow::SavedFileChoice::Delete;
    first->Child<QAction>("SavingAction")->trigger();
    QVERIFY(!first->window.Saving());
    QVERIFY(!QFile::exists(StorePath()));
    const QStringList written = WrittenBelowUserFolders();

    // A move in the second: saving ends there too, its menu says so, and
    // the file stays deleted, also when the window closes.
    Commit(*second, 4, 1, "35");
    QCOMPARE(second->window.storeProblems.size(), 1);
    QVERIFY(!second->window.Saving());
    QVERIFY(!second->Child<QAction>("SavingAction")->isChecked());
    QVERIFY(!second->Child<QAction>("BestTimesAction")->isEnabled());
    Commit(*second, 2, 1, "7");
    QCOMPARE(second->window.storeProblems.size(), 1);
    QVERIFY(second->window.close());
    QVERIFY(first->window.close());
    QCOMPARE(WrittenBelowUserFolders(), written);
}

void SavingTest::theKeptGameShowsBeforeTheSolvedGamesAreRead_data()
{
    // What comes first once the kept game is on the board: "Bestzeiten…",
    // a solve, or the job that reads the solved games.
    QTest::addColumn<QString>("first");
    QTest::newRow("best times") << "best times";
    QTest::newRow("a solve") << "solve";
    QTest::newRow("the read") << "read";
}

void SavingTest::theKeptGameShowsBeforeTheSolvedGamesAreRead()
{
    QFETCH(QString, first);
    Board board;
    {
        // A solve of puzzle 1 in 17 minutes, "schwer" chosen, and a move
        // in the next game.
        auto rig = Open();
        QVERIFY(rig);
        TurnSavingOn(*rig);
        rig->time.Advance(17 * Minute);
        Solve(*rig);
        rig->Child<QAction>("Difficulty3")->trigger();
        rig->Child<QPushButton>("D2")->click();
        Commit(*rig, 4, 1, "35");
        board = rig->window.game().board;
        QVERIFY(rig->window.close());
    }

    std::vector<std::function<void()>> jobs;
    auto rig = Open(0.5, [&](std::function<void()> job) { jobs.push_back(std::move(job)); });
    QVERIFY(rig);
    // The kept game is on the board while the solved games wait for the job.
    QCOMPARE(jobs.size(), std::size_t(1));
    QVERIFY(rig->window.game().board == board);
    QVERIFY(rig->window.Saving());
    QVERIFY(rig->window.ClockRunning());

    if (first == "best times") {
        const auto [puzzleRows, best] = BestTimesShown(*rig);
        QCOMPARE(puzzleRows, 1);
        QCOMPARE(best, QString("00:17:00"));
    } else if (first == "solve") {
        rig->time.Advance(3 * Minute);
        Solve(*rig);
        QCOMPARE(rig->window.congratulations, 1);
        const auto onDisk = OnDisk();
        QVERIFY(onDisk);
        QCOMPARE(onDisk->solved.size(), std::size_t(2));
        QCOMPARE(onDisk->solved[0].milliseconds, qint64(17 * 60 * 1000));
        QCOMPARE(onDisk->difficulty, 3);
    } else {
        jobs[0]();
        QTRY_COMPARE(rig->window.Difficulty(), 3);
    }
    // Whichever came first, the window holds what the file held: the choice
    // in the menu, the grade in the title.
    QCOMPARE(rig->window.Difficulty(), 3);
    QVERIFY(rig->Child<QAction>("Difficulty3")->isChecked());
    QCOMPARE(rig->window.windowTitle(), QString("schwer – Trepix"));
    QVERIFY(rig->window.SavedData().solved.size() >= 1);
    QVERIFY(rig->window.storeProblems.isEmpty());
    // A job begun after all that does nothing.
    const StoreData saved = rig->window.SavedData();
    jobs[0]();
    QCoreApplication::processEvents();
    QVERIFY(rig->window.SavedData() == saved);
    QCOMPARE(OnDisk()->solved, saved.solved);
}

void SavingTest::anEnteredPuzzleIsKeptResumedAndRecordedByItsCode()
{
    // The example as a player enters it from paper.
    Puzzle entered;
    for (const Cell cell : AllCells) {
        const auto at = static_cast<std::size_t>(cell.Index());
        entered.black[at] = ExampleDigit(cell.col, cell.row) == 0 || ExampleMaskAt(cell.col, cell.row) == 's';
        if (ExampleMaskAt(cell.col, cell.row) != '#')
            entered.shown[at] = static_cast<std::uint8_t>(ExampleDigit(cell.col, cell.row));
    }
    const QString code = CodeText(PuzzleRef::Entered(entered));
    Board board;
    {
        auto rig = Open();
        QVERIFY(rig);
        TurnSavingOn(*rig);
        QVERIFY(PlayEntered(*rig, entered).has_value());
        QVERIFY(rig->window.session().Current()->IsEntered());
        Commit(*rig, 2, 1, "7");
        const auto kept = OnDisk();
        QVERIFY(kept && kept->game);
        QCOMPARE(kept->game->code, code);
        board = rig->window.game().board;
        QVERIFY(rig->window.close());
    }
    {
        auto rig = Open();
        QVERIFY(rig);
        const auto& current = rig->window.session().Current();
        QVERIFY(current && current->IsEntered());
        QCOMPARE(current->entered, entered);
        QVERIFY(IsGrade(current->grade));
        QVERIFY(rig->window.game().board == board);
        QCOMPARE(rig->window.windowTitle(), QStringLiteral("Eigenes Rätsel – Trepix"));
        Solve(*rig);
        QCOMPARE(rig->window.congratulations, 1);
        const auto onDisk = OnDisk();
        QVERIFY(onDisk);
        QCOMPARE(onDisk->solved.size(), std::size_t(1));
        QCOMPARE(onDisk->solved[0].code, code);
        QCOMPARE(onDisk->solved[0].grade, current->grade);
        QVERIFY(!onDisk->game);
    }
}

// A puzzle from paper that only trying solves has no grade; with saving on
// it is kept, resumed and recorded by its code all the same, and the best
// times show it, per puzzle and in a row of its own after the grades.
void SavingTest::anEnteredPuzzleOnlyTryingSolvesIsRecordedWithoutAGrade()
{
    const auto entered = ReadEnteredPuzzle(ByTryingPuzzleText).puzzle;
    QVERIFY(entered);
    const QString code = CodeText(PuzzleRef::Entered(*entered));
    {
        auto rig = Open();
        QVERIFY(rig);
        TurnSavingOn(*rig);
        QVERIFY(PlayEntered(*rig, *entered) == solver::VerdictKind::ByTrying);
        const auto& current = rig->window.session().Current();
        QVERIFY(current && current->IsEntered());
        QCOMPARE(current->grade, NoGrade);
        const auto [col, row] = OpenCell(rig->window.game().board);
        Commit(*rig, col, row, QString::number(rig->window.game().board.Solution[col][row]));
        const auto kept = OnDisk();
        QVERIFY(kept && kept->game);
        QCOMPARE(kept->game->code, code);
        QVERIFY(kept->solved.empty());
        QVERIFY(rig->window.close());
    }
    {
        auto rig = Open();
        QVERIFY(rig);
        const auto& current = rig->window.session().Current();
        QVERIFY(current && current->IsEntered());
        QCOMPARE(current->entered, *entered);
        QCOMPARE(current->grade, NoGrade);
        QCOMPARE(rig->window.windowTitle(), QStringLiteral("Eigenes Rätsel – Trepix"));
        Board& board = rig->window.game().board;
        const auto [col, row] = OpenCell(board);
        FillSolutionExcept(board, {{col, row}});
        Commit(*rig, col, row, QString::number(board.Solution[col][row]));
        QCOMPARE(rig->window.congratulations, 1);

        int format = 0;
        const auto onDisk = ParseStore(ReadAll(StorePath()), 2, nullptr, &format);
        QVERIFY(onDisk);
        QCOMPARE(format, UngradedStoreFormat);
        QCOMPARE(onDisk->solved.size(), std::size_t(1));
        const SolvedGame& solved = onDisk->solved[0];
        QCOMPARE(solved.code, code);
        QCOMPARE(solved.grade, NoGrade);
        QCOMPARE(solved.date, SolveDay.date());
        QVERIFY(!QFile::exists(GamePath()));

        const QString time = formatBestTime(solved.milliseconds);
        const BestTimesTables tables = BestTimesTablesShown(*rig);
        QVERIFY(tables.shown);
        QCOMPARE(tables.byGrade, (QList<QStringList>{{"nur mit Probieren", time, time, "1"}}));
        QCOMPARE(tables.byPuzzle, (QList<QStringList>{{code, "nur mit Probieren", time, "1"}}));
    }
}

int main(int argc, char** argv)
{
    // The user's folders, set before Qt looks at them.
    QTemporaryDir folders;
    if (!folders.isValid())
        return 1;
    userFolders = &folders;
    qputenv("HOME", folders.filePath("home").toLocal8Bit());
    qputenv("XDG_DATA_HOME", folders.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folders.filePath("config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", folders.filePath("cache").toLocal8Bit());
    qputenv("XDG_STATE_HOME", folders.filePath("state").toLocal8Bit());
    for (const QString& name : UserFolderNames)
        QDir().mkpath(folders.filePath(name));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trepix");
    SavingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "saving_test.moc"
