// The window's aid commands: each forwards to the game controller and shows
// what changed. "Tipp" also puts the level of the tip on show: its marks on
// the board, its sentence over the rules; "Feld ausfüllen" marks the cell
// it filled.
#include "window/utrepix.h"

#include "access/announcer.h"
#include "board/boardview.h"
#include "panel/aidtooltips.h"
#include "panel/sidepanel.h"
#include "panel/tipnote.h"

#include <QCheckBox>

#include <optional>
#include <utility>

namespace trepix {

namespace {

// What an aid did, for screen readers: its caption, what it changed and
// what it cost ("Hilfe geben, 12 Kandidaten gestrichen, kostet 1 Minute").
QString AidOutcome(Aid aid, const CommandResult& did)
{
    return Caption(aid) + QStringLiteral(", ") + SpokenChange(did) + QStringLiteral(", ") + SpokenCost(did.cost);
}

// How the board marks a level of a tip, one short sentence a mark.
QString Legend(const TipLevel& level, TipKind kind)
{
    QStringList lines;
    if (!level.areas.empty())
        lines << QStringLiteral("Breiter Rahmen mit runden Ecken: wo es liegt.");
    if (!level.changing.empty())
        lines << (kind == TipKind::Step ? QStringLiteral("Durchgezogener Rahmen: was sich ändert.")
                                        : QStringLiteral("Durchgezogener Rahmen: wo der Fehler steckt."));
    if (!level.concluded.empty())
        lines << QStringLiteral("Durchgezogener Rahmen: was daraus folgt.");
    if (!level.reasons.empty())
        lines << QStringLiteral("Gestrichelter Rahmen: worauf es beruht.");
    return lines.join(QLatin1Char(' '));
}

// The note of the tip on show at level (from 1), told again for nothing
// when repeated.
TipNote::Content TipContent(const BoardTip& tip, int level, bool repeated)
{
    const TipLevel& shown = tip.levels[static_cast<std::size_t>(level - 1)];
    TipNote::Content content;
    const int count = tip.LevelCount();
    content.heading = count > 1 ? QStringLiteral("Tipp, Stufe %1 von %2").arg(level).arg(count) : QStringLiteral("Tipp");
    content.sentence = QString::fromStdString(shown.sentence);
    content.legend = Legend(shown, tip.kind);
    const QString cost = repeated || !tip.Costs() ? QStringLiteral("kostenlos") : CostText(Aid::Tip);
    // A full stop after the cost, where a colon would be read out as a word
    // by screen readers that speak punctuation.
    content.spoken = content.heading + (repeated ? QStringLiteral(", noch einmal, ") : QStringLiteral(", ")) + cost +
                     QStringLiteral(". ") + content.sentence;
    if (level < count)
        content.next = QStringLiteral("Noch einmal H: Stufe %1, %2.").arg(level + 1).arg(CostText(Aid::Tip));
    else if (tip.kind == TipKind::Step)
        content.next = QStringLiteral("Umschalt+H: Tipp anwenden, kostenlos.");
    else if (tip.kind != TipKind::Nothing)
        content.next = QStringLiteral("Strg+Umschalt+F: zurück zum letzten fehlerfreien Stand, %1.")
                           .arg(CostText(Aid::BackToErrorFree));
    return content;
}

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
    Announce(this, AidOutcome(Aid::FillOneCell, did));
    if (did.filled)
        pb1->markFilled(did.filled->cell);
}

void Tftrepix::D5Click()
{
    const CommandResult did = controller_.EliminateCandidates();
    Played(did.changes);
    Announce(this, AidOutcome(Aid::Eliminate, did));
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
        Announce(this, Caption(Aid::ShowCorrect) + QStringLiteral(" ausgewählt, ") + SpokenCost(did.cost));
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
    Announce(this, QStringLiteral("Tipp angewendet, kostenlos"));
}

void Tftrepix::BackToErrorFreeClick()
{
    const bool errorFree = IsErrorFree(session().board());
    const CommandResult did = controller_.BackToErrorFree();
    if (session().Paused())
        return;
    QString outcome;
    if (did.changes != NoChange)
        outcome = QStringLiteral("Die Schritte seit dem letzten fehlerfreien Stand sind zurückgenommen; "
                                 "„Wiederholen“ bringt sie zurück.");
    else if (errorFree)
        outcome = QStringLiteral("Auf dem Spielfeld ist kein Fehler; es bleibt, wie es ist.");
    else
        outcome = QStringLiteral("Im Verlauf gibt es keinen fehlerfreien Stand; das Spielfeld bleibt, wie es ist.");
    Played(did.changes);
    // Said and shown over the rules until the board next changes.
    backNote_ = outcome;
    ShowTip();
    Announce(this, Caption(Aid::BackToErrorFree) + QStringLiteral(", ") + outcome + QStringLiteral(" ") +
                       SpokenCost(did.cost));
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
        content = TipContent(*tip, session().TipLevelShown(), tipRepeated_);
    } else if (!backNote_.isEmpty()) {
        content.heading = Caption(Aid::BackToErrorFree);
        content.sentence = backNote_;
        content.spoken = content.heading + QStringLiteral(". ") + backNote_;
    }
    P10->showTip(content);
}

}  // namespace trepix
