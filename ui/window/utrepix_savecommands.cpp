// The window's saving: the file named and loaded, saving turned on and off,
// the game kept after every change worth keeping, the kept game resumed,
// what went wrong told, and the best times shown.
#include "window/utrepix.h"

#include "board/boardview.h"
#include "dialogs/besttimesdialog.h"

#include <QCheckBox>

#include <utility>

namespace trepix {

void Tftrepix::SetStoreFile(const QString& path, std::function<QDateTime()> now, ReadRunner readRunner)
{
    keeper_ = std::make_unique<SaveKeeper>(path, game().PuzzleCount(), std::move(now));
    if (readRunner) {
        // With a kept game to show, the job is begun once that is on
        // screen: until then the window's thread has the machine to itself.
        // The job tells the window from its own thread; the window takes
        // the data over on its own.
        TellStoreProblems(keeper_->OpenGameFirst(
            [this, readRunner](std::function<void()> job) {
                heldRead_ = [readRunner, job = std::move(job)] { readRunner(job); };
            },
            [this] { QMetaObject::invokeMethod(this, [this] { TakeSavedData(); }, Qt::QueuedConnection); }));
        if (!keeper_->KeptGame())
            BeginHeldRead();
        return;
    }
    TellStoreProblems(keeper_->Open());
    if (keeper_->Saving())
        UseSavedChoices();
}

void Tftrepix::BeginHeldRead()
{
    if (const std::function<void()> begin = std::exchange(heldRead_, {}))
        begin();
}

void Tftrepix::TakeSavedData()
{
    if (!keeper_ || !keeper_->Reading())
        return;
    const QStringList lines = keeper_->FinishReading();
    if (keeper_->Saving()) {
        UseSavedChoices();
        // The title names the grade once a difficulty is chosen, as it
        // would have had the choice been read before the game was shown.
        ShowGrade();
    }
    TellStoreProblems(lines);
}

const StoreData& Tftrepix::SavedData()
{
    static const StoreData nothing;
    TakeSavedData();
    return keeper_ ? keeper_->Saved() : nothing;
}

void Tftrepix::SetSaving(bool on)
{
    TakeSavedData();
    if (keeper_ && on != Saving()) {
        if (on)
            TellStoreProblems(keeper_->TurnOn(session_));
        else if (const SavedFileChoice choice = AskAboutSavedFile(); choice != SavedFileChoice::Cancel)
            TellStoreProblems(keeper_->TurnOff(choice == SavedFileChoice::Delete ? SaveKeeper::Off::Delete
                                                                                 : SaveKeeper::Off::PutAside));
    }
    UpdateActions();
}

void Tftrepix::TellStoreProblems(const QStringList& lines)
{
    // Before the first game is on screen the lines wait for it.
    for (const QString& line : lines) {
        if (started_)
            ReportStoreProblem(line);
        else
            pendingProblems_ << line;
    }
    UpdateActions();  // the keeper may have stopped saving: another window turned it off
}

void Tftrepix::KeepGame()
{
    TakeSavedData();
    if (keeper_)
        TellStoreProblems(keeper_->Keep(session_));
}

bool Tftrepix::ResumeKeptGame()
{
    const std::optional<GameSnapshot> kept = keeper_ ? keeper_->KeptGame() : std::nullopt;
    if (!kept || !RestoreKept(*kept))
        return false;
    CB1->setChecked(session_.ShowCorrect());
    CB2->setChecked(session_.ShowCandidates());
    Show(PuzzleChanged | ClockChanged | PauseChanged | HistoryChanged);
    Timer1Timer();
    pb1->setCursor({1, 1});
    pb1Paint();
    return true;
}

void Tftrepix::ShowBestTimes()
{
    // Every game solved before, read or not yet.
    TakeSavedData();
    if (!Saving())
        return;
    BestTimesDialog dialog(keeper_->Saved().solved, this);
    dialog.exec();
}

}  // namespace trepix
