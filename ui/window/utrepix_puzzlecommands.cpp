// The window's commands about which puzzle is played: where new games come
// from, the puzzle codes, a puzzle entered from paper, the puzzle school's
// whole puzzles and the puzzle on the board as text. The controller starts the puzzles; the window asks for
// them and shows them.
#include "window/utrepix.h"

#include "dialogs/codedialog.h"
#include "dialogs/editordialog.h"
#include "dialogs/schooldialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace trepix {

void Tftrepix::SetSource(PuzzleSource source)
{
    controller_.SetSource(source);
    (session().Source() == PuzzleSource::Made ? menus_.madeAnew : menus_.fromCollection)->setChecked(true);
}

void Tftrepix::CopyCode()
{
    if (session().Current())
        QGuiApplication::clipboard()->setText(controller_.CurrentCode());
}

void Tftrepix::EnterCode()
{
    CodeDialog dialog(game().PuzzleCount(), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Puzzle())
        return;
    // A made puzzle comes as soon as it is made, which the controller tells.
    if (const SessionChanges changes = controller_.Play(*dialog.Puzzle(), dialog.Entered()); changes != NoChange)
        ShowStarted(changes);
}

void Tftrepix::PlayDayPuzzle()
{
    // Made off the window's thread: the controller tells when it is there.
    if (const SessionChanges changes = controller_.PlayDayPuzzle(); changes != NoChange)
        ShowStarted(changes);
}

void Tftrepix::EnterPuzzle()
{
    // The clock rests while a puzzle is entered; "Verwerfen" lets it run on.
    const bool paused = session().ClockRunning() && !session().Paused();
    if (paused)
        Pause();
    EditorDialog editor(controller_.EditorJudge(), this);
    if (editor.exec() == QDialog::Accepted && editor.PlayRef()) {
        if (const SessionChanges changes = controller_.Play(*editor.PlayRef(), editor.PlayPuzzle()); changes != NoChange)
            ShowStarted(changes);
        return;
    }
    if (paused)
        Resume();
}

void Tftrepix::OpenSchool()
{
    const bool paused = session().ClockRunning() && !session().Paused();
    if (paused)
        Pause();
    SchoolDialog school(controller_.school(), this);
    if (school.exec() == QDialog::Accepted && school.WholePuzzleLesson()) {
        if (const SessionChanges changes = controller_.PlayWholePuzzle(*school.WholePuzzleLesson());
            changes != NoChange)
            ShowStarted(changes);
        return;
    }
    if (paused)
        Resume();
}

void Tftrepix::CopyPuzzleText()
{
    if (session().Current())
        QGuiApplication::clipboard()->setText(controller_.CurrentPuzzleText());
}

}  // namespace trepix
