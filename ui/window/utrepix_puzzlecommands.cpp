// The window's commands about which puzzle is played: where new games come
// from, starting a given puzzle (a made one once it is made) and the
// puzzle codes.
#include "window/utrepix.h"

#include "board/boardview.h"
#include "codetext.h"
#include "dialogs/codedialog.h"
#include "dialogs/editordialog.h"
#include "enteredpuzzle.h"
#include "madepuzzle.h"
#include "verdict.h"
#include "window/puzzlemaker.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

namespace trepix {

void Tftrepix::SetSource(PuzzleSource source)
{
    TakeSavedData();
    session_.SetSource(source);
    (source == PuzzleSource::Made ? menus_.madeAnew : menus_.fromCollection)->setChecked(true);
    PrepareNext();
    // Remembered while saving is on.
    KeepGame();
}

void Tftrepix::UseSavedChoices()
{
    SetDifficulty(keeper_->Saved().difficulty);
    SetSource(keeper_->Saved().source);
}

bool Tftrepix::RestoreKept(const GameSnapshot& kept)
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
    const auto puzzle = solver::MakePuzzle(kept.ref);
    return puzzle && session_.Restore(kept, puzzle);
}

void Tftrepix::PrepareNext()
{
    // The next made puzzle is made while this game is played.
    if (session_.Source() == PuzzleSource::Made)
        maker_->Prepare(session_.NextMade());
}

void Tftrepix::StartPuzzle(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle)
{
    const SessionChanges changes = session_.StartPuzzle(ref, puzzle);
    if (changes == NoChange)
        return;
    pb1->setCursor({1, 1});
    Played(changes);
    // The next one is begun once this board is on screen: making it takes
    // a core for tens of milliseconds, which the new board need not share.
    QTimer::singleShot(0, this, &Tftrepix::PrepareNext);
}

void Tftrepix::CopyCode()
{
    if (const auto& ref = session_.Current())
        QGuiApplication::clipboard()->setText(CodeText(*ref));
}

void Tftrepix::EnterCode()
{
    CodeDialog dialog(game().PuzzleCount(), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Puzzle())
        return;
    if (dialog.Puzzle()->IsMade())
        maker_->Want(*dialog.Puzzle());
    else
        StartPuzzle(*dialog.Puzzle(), dialog.Entered());
}

}  // namespace trepix

namespace trepix {

void Tftrepix::EnterPuzzle()
{
    // The clock rests while a puzzle is entered; "Verwerfen" lets it run on.
    const bool paused = session_.ClockRunning() && !session_.Paused();
    if (paused)
        Pause();
    EditorDialog editor(this);
    if (editor.exec() == QDialog::Accepted && editor.PlayRef()) {
        StartPuzzle(*editor.PlayRef(), editor.PlayPuzzle());
        return;
    }
    if (paused)
        Resume();
}

void Tftrepix::CopyPuzzleText()
{
    if (!session_.Current())
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(EnteredPuzzleText(PuzzleOf(session_.board()))));
}

}  // namespace trepix
