// The window's aid commands: each forwards to the game session and shows
// what changed. "Tipp" also puts the tip on show: its marks on the board,
// its sentence over the rules; "Feld ausfüllen" marks the cell it filled.
#include "utrepix.h"

#include "boardaccessible.h"
#include "boardview.h"
#include "notice.h"
#include "sidepanel.h"
#include "tipnote.h"

#include <QCheckBox>

#include <optional>

namespace trepix {

namespace {

// The cell whose value an aid changed, if one did.
std::optional<CellPos> FilledCell(const Board& before, const Board& after)
{
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col)
            if (before.Entry[col][row] != after.Entry[col][row])
                return CellPos{col, row};
    return std::nullopt;
}

}  // namespace

void Tftrepix::D1Click()
{
    // The filled digit would look like the player's own: its cell is marked
    // for a moment, and screen readers are told where it went.
    const Board before = game().board;
    Played(session_.FillOneCell());
    if (session_.Paused())
        return;
    const std::optional<CellPos> filled = FilledCell(before, game().board);
    if (!filled) {
        P10->notice->tell(QStringLiteral("Kein Feld ausgefüllt: höchstens ein Feld ist noch falsch."));
        return;
    }
    pb1->markFilled(*filled);
    P10->notice->tell(QStringLiteral("Feld ausgefüllt: In %1 steht jetzt die %2.")
                          .arg(CellPlace(filled->col, filled->row))
                          .arg(game().board.Entry[filled->col][filled->row]));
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
