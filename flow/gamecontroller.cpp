#include "gamecontroller.h"

#include "aidnames.h"
#include "codetext.h"
#include "daypuzzle.h"
#include "wording.h"
#include "enteredpuzzle.h"
#include "madepuzzle.h"
#include "notestext.h"
#include "puzzlemaker.h"
#include "readaheadkeeper.h"
#include "school.h"
#include "schoolfile.h"
#include "stepsentence.h"
#include "verdict.h"
#include "verdictjudge.h"

#include <QFile>
#include <QThreadPool>
#include <QTimer>

#include <utility>

namespace trepix {

GameController::GameController(const PuzzleList& list, RandomSource& random, TimeSource& time, QObject* parent)
    : QObject(parent),
      session_(list, random, time),
      random_(random),
      maker_(new PuzzleMaker(this)),
      now_([] { return QDateTime::currentDateTime(); })
{
    session_.SetTipFinder(solver::TipFor);
    connect(maker_, &PuzzleMaker::made, this, [this](const PuzzleRef& ref, const Puzzle& puzzle) {
        if (const SessionChanges changes = StartPuzzle(ref, puzzle); changes != NoChange)
            emit started(changes);
    });
    connect(maker_, &PuzzleMaker::failed, this,
            [this] { emit told(QStringLiteral("Aus diesem Code lässt sich kein Rätsel machen.")); });
}

GameController::~GameController() = default;

// Choices

void GameController::SetPuzzleGrades(std::vector<int> gradeOfPuzzle)
{
    session_.SetPuzzleGrades(std::move(gradeOfPuzzle));
}

void GameController::SetDifficulty(int grade)
{
    // The player's choice goes over the saved one, not under it.
    if (saved_)
        saved_->Keeper();
    // A grade without puzzles keeps the choice as it was.
    session_.SetDifficulty(grade);
    Keep();
    PrepareNext();
}

void GameController::SetSource(PuzzleSource source)
{
    if (saved_)
        saved_->Keeper();
    session_.SetSource(source);
    PrepareNext();
    // Remembered while saving is on.
    Keep();
}

void GameController::UseSavedChoices()
{
    const StoreData& data = saved_->Keeper()->Saved();
    const int difficulty = data.difficulty;
    const PuzzleSource source = data.source;
    SetDifficulty(difficulty);
    SetSource(source);
    // The title names the grade once a difficulty is chosen, as it would
    // have had the choice been read before the game was shown.
    emit choicesRead();
}

// Games

namespace {

CalendarDay DayOf(const QDate& date)
{
    return {date.year(), date.month(), date.day()};
}

// A day's puzzle is looked for this far back: a kept one resumed weeks
// later is still the day's.
constexpr int DayLookBack = 400;

}  // namespace

void GameController::SetNow(std::function<QDateTime()> now)
{
    now_ = std::move(now);
}

FirstGame GameController::StartFirstGame()
{
    FirstGame first;
    // A kept game shows before the rest of the saved data is read. Without
    // one the first game waits for that: it holds the difficulty and the
    // source the game is drawn by, and a file of the oldest format the game.
    first.resumed = ResumeKeptGame();
    if (!first.resumed) {
        const bool reading = saved_ && saved_->Reading();
        if (saved_)
            saved_->Keeper();
        first.resumed = reading && ResumeKeptGame();
        if (!first.resumed)
            first.changes = NewGame();
    }
    // Told once the game is on the board: a message that came earlier would
    // have no window to stand over.
    started_ = true;
    // The rest of the saved data is read once the board is on screen.
    QTimer::singleShot(0, this, [this] { BeginHeldRead(); });
    QMetaObject::invokeMethod(this, [this] { Tell(std::exchange(pendingLines_, {})); }, Qt::QueuedConnection);
    return first;
}

SessionChanges GameController::NewGame()
{
    // Drawn by the saved difficulty and source.
    if (saved_)
        saved_->Keeper();
    // A made puzzle comes as soon as it is made: at once when made ahead.
    if (session_.Source() == PuzzleSource::Made) {
        maker_->Want(session_.NextMade());
        return NoChange;
    }
    return Replace([this] { return session_.NewGame(); });
}

PuzzleRef GameController::TodaysPuzzle() const
{
    const CalendarDay today = DayOf(now_().date());
    return DayPuzzle(today, DayPuzzleGrade(today, session_.Difficulty()));
}

SessionChanges GameController::PlayDayPuzzle()
{
    return Play(TodaysPuzzle());
}

template <typename Start>
SessionChanges GameController::Replace(Start start)
{
    // Taken before the old game goes, recorded once the new one is there.
    const std::optional<SolvedGame> left = Ending(GameOutcome::Left);
    const SessionChanges changes = start();
    if (changes == NoChange)
        return NoChange;
    if (left)
        Record(*left);
    Began(false);
    return changes;
}

void GameController::Began(bool resumed)
{
    ended_ = false;
    changed_ = false;
    day_ = {};
    if (resumed) {
        // A kept game was begun when it holds an aid or a cell written.
        const Board& board = session_.board();
        changed_ = !session_.AidsUsed().empty() ||
                   std::any_of(AllCells.begin(), AllCells.end(), [&board](Cell cell) {
                       return board.IsOpen(cell.col, cell.row) && board.Notes[cell.col][cell.row] != AllCandidates;
                   });
    }
    if (const auto& ref = session_.Current(); ref && ref->IsMade()) {
        // The day after today too: a clock ahead of this one may have named it.
        const QDate tomorrow = now_().date().addDays(1);
        if (const std::optional<CalendarDay> day = DayOfDayPuzzle(*ref, DayOf(tomorrow), DayLookBack))
            day_ = QDate(day->year, day->month, day->day);
    }
}

SessionChanges GameController::Noted(SessionChanges changes)
{
    if (changes & (BoardChanged | AidsChanged))
        changed_ = true;
    return changes;
}

CommandResult GameController::Noted(CommandResult result)
{
    Noted(result.changes);
    return result;
}

std::optional<SolvedGame> GameController::Ending(GameOutcome outcome) const
{
    const auto& ref = session_.Current();
    if (!ref || !changed_ || ended_ || !session_.InProgress())
        return std::nullopt;
    // As with solves: a puzzle of unknown grade has no place among the
    // records; one the player entered that only trying solves has one.
    const int grade = session_.CurrentGrade();
    if (!IsGrade(grade) && !(ref->IsEntered() && grade == NoGrade))
        return std::nullopt;
    return SolvedGame{CodeText(*ref), grade, DaysToMilliseconds(session_.clock().Elapsed()),
                      AidNames(session_.AidsUsed()), now_().date(), outcome, day_};
}

void GameController::Record(const SolvedGame& record)
{
    if (Saving()) {
        if (SaveKeeper* keeper = saved_->Keeper()) {
            Tell(keeper->RecordEnded(record, session_));
            return;
        }
    }
    runRecords_.push_back(record);
}

void GameController::Closing()
{
    // While saving is on the game is kept, and goes on next time.
    if (Saving())
        return;
    if (const std::optional<SolvedGame> left = Ending(GameOutcome::Left)) {
        Record(*left);
        ended_ = true;
    }
}

std::vector<SolvedGame> GameController::Records()
{
    if (!Saving())
        return runRecords_;
    const StoreData& data = SavedData();
    std::vector<SolvedGame> records;
    records.reserve(data.solved.size() + data.unsolved.size());
    records.insert(records.end(), data.solved.begin(), data.solved.end());
    records.insert(records.end(), data.unsolved.begin(), data.unsolved.end());
    return records;
}

Streaks GameController::DayStreaks()
{
    return trepix::DayStreaks(Records(), now_().date());
}

QString GameController::DayResultLine(const SolveRecord& solve) const
{
    if (!day_.isValid())
        return {};
    return QString::fromStdString(wording::DayResultLine(day_.year(), day_.month(), day_.day(), solve.grade,
                                                         solve.milliseconds, solve.aids,
                                                         CodeText(solve.ref).toStdString()));
}

SessionChanges GameController::Play(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle)
{
    if (ref.IsMade()) {
        maker_->Want(ref);
        return NoChange;
    }
    return StartPuzzle(ref, puzzle);
}

SessionChanges GameController::StartPuzzle(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle)
{
    const SessionChanges changes = Replace([&] { return session_.StartPuzzle(ref, puzzle); });
    if (changes == NoChange)
        return NoChange;
    // The next one is begun once this board is on screen: making it takes
    // a core for tens of milliseconds, which the new board need not share.
    QTimer::singleShot(0, this, &GameController::PrepareNext);
    return changes;
}

void GameController::PrepareNext()
{
    // The next made puzzle is made while this game is played.
    if (session_.Source() == PuzzleSource::Made)
        maker_->Prepare(session_.NextMade());
}

bool GameController::ResumeKeptGame()
{
    const std::optional<GameSnapshot> kept = saved_ ? saved_->KeptGame() : std::nullopt;
    if (!kept || !RestoreKept(*kept))
        return false;
    Began(true);
    return true;
}

bool GameController::RestoreKept(const GameSnapshot& kept)
{
    if (kept.ref.IsEntered()) {
        // Checked again, and graded: the code holds no grade.
        const solver::Verdict verdict = solver::Judge(kept.ref.entered, nullptr, solver::CodeNodeLimit);
        if (!verdict.Playable())
            return false;
        GameSnapshot graded = kept;
        graded.ref.grade = verdict.grade;
        return session_.Restore(graded, verdict.puzzle);
    }
    if (kept.ref.IsCollection())
        return session_.Restore(kept);
    // A made puzzle is made first, here and now (tens of milliseconds, once
    // at start-up).
    const auto puzzle = solver::MakePuzzle(kept.ref);
    return puzzle && session_.Restore(kept, puzzle);
}

// Moves and aids

SessionChanges GameController::CommitEntry(int col, int row, const QString& text)
{
    return Noted(session_.CommitEntry(col, row, TextToNotes(text)));
}

QString GameController::NotesText(const Cell& cell) const
{
    return NotesToText(session_.board().Notes[cell.col][cell.row]);
}

CommandResult GameController::FillOneCell()
{
    return Noted(session_.FillOneCell());
}

CommandResult GameController::EliminateCandidates()
{
    return Noted(session_.EliminateCandidates());
}

SessionChanges GameController::RevealSolution()
{
    const std::optional<SolvedGame> shown = Ending(GameOutcome::SolutionShown);
    const SessionChanges changes = session_.RevealSolution();
    if (!session_.InProgress() && session_.Current()) {
        ended_ = true;
        if (shown)
            Record(*shown);
    }
    return changes;
}

CommandResult GameController::SetShowCorrect(bool on)
{
    return Noted(session_.SetShowCorrect(on));
}

SessionChanges GameController::SetShowCandidates(bool on)
{
    return session_.SetShowCandidates(on);
}

CommandResult GameController::Tip()
{
    return Noted(session_.Tip());
}

SessionChanges GameController::ApplyTip()
{
    return Noted(session_.ApplyTip());
}

CommandResult GameController::BackToErrorFree()
{
    return Noted(session_.BackToErrorFree());
}

CommandResult GameController::Undo()
{
    return Noted(session_.Undo());
}

CommandResult GameController::Redo()
{
    return Noted(session_.Redo());
}

SessionChanges GameController::Pause()
{
    return session_.Pause();
}

SessionChanges GameController::Resume()
{
    return session_.Resume();
}

void GameController::StopClock()
{
    session_.StopClock();
}

void GameController::ApplyPenalty(double days)
{
    session_.ApplyPenalty(days);
}

std::optional<SolveRecord> GameController::CompletionTest()
{
    const std::optional<SolveRecord> solved = session_.CompletionTest();
    if (!solved)
        return solved;
    ended_ = true;
    // Written before the congratulation waits for the player, among every
    // game solved before.
    if (Saving()) {
        if (SaveKeeper* keeper = saved_->Keeper())
            Tell(keeper->RecordSolve(*solved, session_, day_));
    } else if (IsGrade(solved->grade) || (solved->ref.IsEntered() && solved->grade == NoGrade)) {
        runRecords_.push_back(SolvedGame{CodeText(solved->ref), solved->grade, solved->milliseconds,
                                         AidNames(solved->aids), now_().date(), GameOutcome::Solved, day_});
    }
    return solved;
}

VerdictJudge& GameController::EditorJudge()
{
    if (!judge_)
        judge_ = new VerdictJudge(this);
    return *judge_;
}

// The puzzle on the board

QString GameController::CurrentCode() const
{
    const auto& ref = session_.Current();
    return ref ? CodeText(*ref) : QString();
}

QString GameController::CurrentPuzzleText() const
{
    if (!session_.Current())
        return {};
    return QString::fromStdString(EnteredPuzzleText(PuzzleOf(session_.board())));
}

// Saving

void GameController::SetStoreFile(const QString& path, std::function<QDateTime()> now, ReadRunner readRunner)
{
    // One clock dates the records, saved or not.
    if (now)
        now_ = now;
    else
        now = now_;
    saved_ = std::make_unique<ReadAheadKeeper>([this](const QStringList& lines) { TakenOver(lines); });
    storePath_ = path;
    storeNow_ = now;
    const int puzzleCount = session_.game().PuzzleCount();
    if (!readRunner) {
        Tell(saved_->Open(path, puzzleCount, std::move(now), {}, {}));
        if (saved_->Saving())
            UseSavedChoices();
        NoteSaving();
        return;
    }
    // With a kept game to show, the job is begun once that is on the board:
    // until then the window's thread has the machine to itself. The job
    // tells from its own thread; what it read is taken over on this one.
    Tell(saved_->Open(
        path, puzzleCount, std::move(now),
        [this, readRunner](std::function<void()> job) {
            heldRead_ = [readRunner, job = std::move(job)] { readRunner(job); };
        },
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { saved_->Keeper(); }, Qt::QueuedConnection);
        }));
    if (!saved_->KeptGame())
        BeginHeldRead();
    NoteSaving();
}

void GameController::ReadInThreadPool(std::function<void()> job)
{
    QThreadPool::globalInstance()->start(std::move(job));
}

void GameController::BeginHeldRead()
{
    if (const std::function<void()> begin = std::exchange(heldRead_, {}))
        begin();
}

void GameController::TakenOver(const QStringList& lines)
{
    if (saved_->Saving())
        UseSavedChoices();
    Tell(lines);
}

bool GameController::Saving() const
{
    return saved_ && saved_->Saving();
}

const StoreData& GameController::SavedData()
{
    static const StoreData nothing;
    SaveKeeper* keeper = saved_ ? saved_->Keeper() : nullptr;
    return keeper ? keeper->Saved() : nothing;
}

const std::vector<SolvedGame>& GameController::SolvedGames()
{
    return SavedData().solved;
}

QString GameController::DefaultStoreFile()
{
    return SaveKeeper::DefaultPath();
}

void GameController::SetSaving(bool on, const std::function<OffChoice()>& askHowOff)
{
    SaveKeeper* keeper = saved_ ? saved_->Keeper() : nullptr;
    if (keeper && on != keeper->Saving()) {
        // The school's progress goes and comes back with the saved data.
        const QString schoolFile = storePath_ + QStringLiteral(".school");
        const QString schoolAside = schoolFile + QStringLiteral(".off");
        if (on) {
            Tell(keeper->TurnOn(session_));
            if (keeper->Saving() && !QFile::exists(schoolFile) && QFile::exists(schoolAside))
                QFile::rename(schoolAside, schoolFile);
        } else if (const OffChoice choice = askHowOff(); choice != OffChoice::Cancel) {
            Tell(keeper->TurnOff(choice == OffChoice::Delete ? SaveKeeper::Off::Delete : SaveKeeper::Off::PutAside));
            if (!keeper->Saving()) {
                QFile::remove(schoolAside);
                if (choice == OffChoice::Delete)
                    QFile::remove(schoolFile);
                else
                    QFile::rename(schoolFile, schoolAside);
            }
        }
    }
    NoteSaving();
}

void GameController::Keep()
{
    if (SaveKeeper* keeper = saved_ ? saved_->Keeper() : nullptr)
        Tell(keeper->Keep(session_));
}

void GameController::KeepWithTime()
{
    // The game in progress with its time to the moment, with the choices
    // read.
    if (SaveKeeper* keeper = saved_ ? saved_->Keeper() : nullptr)
        Tell(keeper->KeepWithTime(session_));
}

void GameController::Tell(const QStringList& lines)
{
    // Before the first game is on the board the lines wait for it.
    for (const QString& line : lines) {
        if (started_)
            emit told(line);
        else
            pendingLines_ << line;
    }
    // The keeper may have stopped saving: another window turned it off.
    NoteSaving();
}

void GameController::NoteSaving()
{
    if (Saving() == savingShown_)
        return;
    savingShown_ = Saving();
    SyncSchoolFile();
    emit savingChanged();
}

School& GameController::school()
{
    if (!school_) {
        school_ = std::make_unique<School>(schoolLines_, random_);
        SyncSchoolFile();
    }
    return *school_;
}

void GameController::SyncSchoolFile()
{
    if (!school_ || Saving() == school_->HasFile())
        return;
    const QString line =
        school_->UseFile(Saving() ? std::make_unique<SchoolFile>(storePath_, storeNow_) : nullptr);
    if (!line.isEmpty())
        Tell({line});
}

SessionChanges GameController::PlayWholePuzzle(int lesson)
{
    const std::optional<PuzzleRef> ref = school().WholePuzzle(lesson, session_.game().PuzzleCount());
    return ref ? Play(*ref) : NoChange;
}

}  // namespace trepix
