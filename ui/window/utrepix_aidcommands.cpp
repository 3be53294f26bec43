// The window's aid commands: each forwards to the game controller and shows
// what changed. "Tipp" also puts the level of the tip on show: its marks on
// the board, its sentence over the rules; "Feld ausfüllen" marks the cell
// it filled.
#include "window/utrepix.h"

#include "access/announcer.h"
#include "board/boardview.h"
#include "panel/sidepanel.h"
#include "panel/tipnote.h"
#include "wording.h"

#include <QCheckBox>

#include <optional>
#include <utility>

namespace trepix {

namespace {

QString Said(const std::string& line) { return QString::fromStdString(line); }

}  // namespace

void Tftrepix::D1Click()
{
    // The filled digit would look like the player's own: its cell is marked
    // for a moment. Screen readers hear which cell it was, with what, and
    // the cost.
    const CommandResult did = controller_.FillOneCell();
    Played(did.changes);
    if (session().Paused())
        return;
    Announce(this, Said(wording::AidOutcome(Aid::FillOneCell, did)));
    if (did.filled)
        pb1->markFilled(did.filled->cell);
}

void Tftrepix::D5Click()
{
    const CommandResult did = controller_.EliminateCandidates();
    Played(did.changes);
    Announce(this, Said(wording::AidOutcome(Aid::Eliminate, did)));
}

void Tftrepix::D6Click()
{
    // The clock stops first: the revealed board brings no congratulation.
    Played(controller_.RevealSolution());
}

void Tftrepix::CB1Click()
{
    // Ticking costs time; the repaint samples the new state.
    const CommandResult did = controller_.SetShowCorrect(CB1->isChecked());
    Played(did.changes);
    // Said with the box's new state, which the notification may cut short.
    if (CB1->isChecked())
        Announce(this, Said(wording::TickedOutcome(Aid::ShowCorrect, did.cost)));
}

void Tftrepix::TipClick()
{
    const CommandResult did = controller_.Tip();
    if (did.changes != NoChange) {
        tipRepeated_ = false;
        Played(did.changes);
        return;
    }
    // All of the tip is on show: it is told once more, for nothing.
    if (session().CurrentTip() && !session().Paused()) {
        // The first time its spoken line changes, which tells it.
        if (std::exchange(tipRepeated_, true))
            P10->tipNote->announce();
        else
            ShowTip();
    }
}

void Tftrepix::ApplyTipClick()
{
    const SessionChanges changes = controller_.ApplyTip();
    if (changes == NoChange)
        return;
    Played(changes);
    Announce(this, Said(wording::TipAppliedOutcome()));
}

void Tftrepix::BackToErrorFreeClick()
{
    const bool errorFree = IsErrorFree(session().board());
    const CommandResult did = controller_.BackToErrorFree();
    if (session().Paused())
        return;
    const std::string outcome = wording::BackToErrorFreeOutcome(did.changes != NoChange, errorFree);
    Played(did.changes);
    // Said and shown over the rules until the board next changes.
    backNote_ = Said(outcome);
    ShowTip();
    Announce(this, Said(wording::SpokenBackToErrorFree(outcome, did.cost)));
}

void Tftrepix::ShowTip()
{
    // A pause covers the board and hides the note; both come back with it.
    const std::optional<BoardTip>& tip = session().CurrentTip();
    const TipLevel* level = session().ShownTipLevel();
    pb1->setTip(level ? std::optional<TipLevel>(*level) : std::nullopt, tip ? tip->kind : TipKind::Step);
    TipNote::Content content;
    if (session().Paused()) {
        // nothing on show
    } else if (tip) {
        content = TipNote::Content::Of(
            wording::TipNote(*tip, session().TipLevelShown(), tipRepeated_, TipKeysOf(menus_)));
    } else if (!backNote_.isEmpty()) {
        content = TipNote::Content::Of(wording::BackToErrorFreeNote(backNote_.toStdString()));
    }
    P10->showTip(content);
}

}  // namespace trepix
