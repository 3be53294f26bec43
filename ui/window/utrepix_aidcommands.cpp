// The window's aid commands: each forwards to the game session and shows
// what changed. "Tipp" also puts the tip on show: its marks on the board,
// its sentence over the rules; "Feld ausfüllen" marks the cell it filled.
#include "window/utrepix.h"

#include "access/announcer.h"
#include "board/boardview.h"
#include "panel/sidepanel.h"
#include "panel/tipnote.h"

#include <QCheckBox>

#include <optional>

namespace trepix {

namespace {

// What an aid did, for screen readers: its caption, what it changed and
// what it cost ("Hilfe geben, 12 Kandidaten gestrichen, kostet 1 Minute").
QString AidOutcome(Aid aid, const CommandResult& did)
{
    return Caption(aid) + QStringLiteral(", ") + SpokenChange(did) + QStringLiteral(", ") + SpokenCost(did.cost);
}

}  // namespace

void Tftrepix::D1Click()
{
    // The filled digit would look like the player's own: its cell is marked
    // for a moment. Screen readers hear which cell it was, with what, and
    // the cost.
    const CommandResult did = session_.FillOneCell();
    Played(did.changes);
    if (session_.Paused())
        return;
    Announce(this, AidOutcome(Aid::FillOneCell, did));
    if (did.filled)
        pb1->markFilled(did.filled->cell);
}

void Tftrepix::D5Click()
{
    const CommandResult did = session_.EliminateCandidates();
    Played(did.changes);
    Announce(this, AidOutcome(Aid::Eliminate, did));
}

void Tftrepix::D6Click()
{
    // The clock stops first: the revealed board brings no congratulation.
    Played(session_.RevealSolution());
}

void Tftrepix::CB1Click()
{
    // Ticking costs time; the repaint samples the new state.
    const CommandResult did = session_.SetShowCorrect(CB1->isChecked());
    Played(did.changes);
    // Said with the box's new state, which the notification may cut short.
    if (CB1->isChecked())
        Announce(this, Caption(Aid::ShowCorrect) + QStringLiteral(" ausgewählt, ") + SpokenCost(did.cost));
}

void Tftrepix::TipClick()
{
    // The tip on show is told once more, and costs nothing again.
    if (session_.CurrentTip()) {
        P10->tipNote->announce();
        return;
    }
    Played(session_.Tip().changes);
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
