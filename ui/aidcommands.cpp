// The window's aid commands: each forwards to the game session and shows
// what changed. "Tipp" also puts the tip on show: its marks on the board,
// its sentence over the rules.
#include "utrepix.h"

#include "boardview.h"
#include "sidepanel.h"
#include "tipnote.h"

#include <QCheckBox>

namespace trepix {

void Tftrepix::D1Click()
{
    Played(session_.FillOneCell());
}

void Tftrepix::D5Click()
{
    Played(session_.EliminateCandidates());
}

void Tftrepix::D6Click()
{
    // The clock stops first: the revealed board brings no congratulation.
    Played(session_.RevealSolution());
}

void Tftrepix::CB1Click()
{
    // Ticking costs time; the repaint samples the new state.
    Played(session_.SetShowCorrect(CB1->isChecked()));
}

void Tftrepix::TipClick()
{
    // The tip on show is told once more, and costs nothing again.
    if (session_.CurrentTip()) {
        P10->tipNote->announce();
        return;
    }
    Played(session_.Tip());
}

void Tftrepix::ShowTip()
{
    // A pause covers the board and hides the note; both come back with it.
    const std::optional<BoardTip>& tip = session_.CurrentTip();
    pb1->setTip(tip);
    const bool shown = tip && !session_.Paused();
    P10->showTip(shown ? QString::fromStdString(tip->sentence) : QString(), shown && !tip->wrongEntry);
}

}  // namespace trepix
