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

// The cell whose value an aid changed, if one did.
std::optional<Cell> FilledCell(const Board& before, const Board& after)
{
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col)
            if (before.Entry[col][row] != after.Entry[col][row])
                return Cell{col, row};
    return std::nullopt;
}

// What an aid did, for screen readers: its caption, what it changed and
// what it cost ("Hilfe geben, 12 Kandidaten gestrichen, kostet 1 Minute").
QString AidOutcome(Aid aid, const Board& before, const Board& after, double cost)
{
    return Caption(aid) + QStringLiteral(", ") + SpokenChange(before, after) + QStringLiteral(", ") +
           SpokenCost(cost);
}

}  // namespace

void Tftrepix::D1Click()
{
    // The filled digit would look like the player's own: its cell is marked
    // for a moment. Screen readers hear which cell it was, with what, and
    // the cost.
    const Board before = game().board;
    const double start = StartTime();
    Played(session_.FillOneCell());
    if (session_.Paused())
        return;
    Announce(this, AidOutcome(Aid::FillOneCell, before, game().board, start - StartTime()));
    if (const std::optional<Cell> filled = FilledCell(before, game().board))
        pb1->markFilled(*filled);
}

void Tftrepix::D5Click()
{
    const Board before = game().board;
    const double start = StartTime();
    Played(session_.EliminateCandidates());
    Announce(this, AidOutcome(Aid::Eliminate, before, game().board, start - StartTime()));
}

void Tftrepix::D6Click()
{
    // The clock stops first: the revealed board brings no congratulation.
    Played(session_.RevealSolution());
}

void Tftrepix::CB1Click()
{
    // Ticking costs time; the repaint samples the new state.
    const double start = StartTime();
    Played(session_.SetShowCorrect(CB1->isChecked()));
    // Said with the box's new state, which the notification may cut short.
    if (CB1->isChecked())
        Announce(this, Caption(Aid::ShowCorrect) + QStringLiteral(" ausgewählt, ") + SpokenCost(start - StartTime()));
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
