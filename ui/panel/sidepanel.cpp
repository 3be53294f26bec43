#include "panel/sidepanel.h"

#include "look/fonts.h"
#include "panel/aidtooltips.h"
#include "panel/classiccontrols.h"
#include "panel/clocklabel.h"
#include "panel/rulestext.h"
#include "panel/tipnote.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

namespace trepix {

namespace {

// The rules text starts at 12 pixels and goes no smaller than 9 to fit;
// scaled down, never below 8, where a scroll bar reaches the rest.
constexpr int RulesPixels = 12;
constexpr int SmallestRulesPixels = 9;
constexpr int SmallestReadablePixels = 8;

}  // namespace

SidePanel::SidePanel(QWidget* parent) : QFrame(parent)
{
    MakeWhitePanel(this, "P10");
    setFont(GameFont(PanelPixels));

    clock = new ClockLabel(QStringLiteral("00:00:00"), this);
    clock->setObjectName(QStringLiteral("L7"));
    clock->setFont(GameFont(PanelPixels, true));
    rules = new RulesText(this);
    rules->setObjectName(QStringLiteral("M1"));
    // In its own face before the text comes, so that the text is laid out
    // in it at once rather than first in the panel's.
    rules->setFontRange(GameFont(RulesPixels), RulesPixels, SmallestRulesPixels);
    rules->showRules();
    tipNote = new TipNote(this);

    newGame = Button("D2", QStringLiteral("Neues Spiel"), this);
    eliminate = Button("D5", Caption(Aid::Eliminate), this);
    fillOneCell = Button("D1", Caption(Aid::FillOneCell), this);
    showCorrect = CheckBox("CB1", Caption(Aid::ShowCorrect), false, this);
    showCandidates = CheckBox("CB2", QStringLiteral("mögliche Werte"), true, this);
    revealSolution = Button("D6", QStringLiteral("Lösung zeigen"), this);
    // Each aid says what it does and what it costs.
    eliminate->setToolTip(AidToolTip(Aid::Eliminate));
    fillOneCell->setToolTip(AidToolTip(Aid::FillOneCell));
    showCorrect->setToolTip(AidToolTip(Aid::ShowCorrect));
    showCandidates->setToolTip(ShowCandidatesToolTip());
    revealSolution->setToolTip(RevealSolutionToolTip());

    // Every place as designed for the classic window. Controls whose text
    // would not fit a small place make room; like the old label, the clock
    // grows to fit its caption should the face be wider.
    using Room = ScaledLayout::Room;
    layout_.add(clock, QRect(64, 62, 64, 16), PanelPixels, true, Room::LeftAligned);
    layout_.add(rules, QRect(8, 88, 193, 313));
    layout_.add(tipNote, QRect(8, 88, 193, 313), RulesPixels);
    layout_.add(newGame, QRect(40, 24, 113, 25), 0, false, Room::Centred);
    layout_.add(eliminate, QRect(40, 400, 113, 25), 0, false, Room::Centred);
    layout_.add(fillOneCell, QRect(40, 432, 113, 25), 0, false, Room::Centred);
    layout_.add(showCorrect, QRect(32, 472, 137, 17), 0, false, Room::LeftAligned);
    layout_.add(showCandidates, QRect(32, 494, 129, 17), 0, false, Room::LeftAligned);
    layout_.add(revealSolution, QRect(40, 520, 113, 25), 0, false, Room::Centred);
}

void SidePanel::setScale(qreal scale)
{
    layout_.apply(scale);
    const auto readable = [scale](int pixels) {
        return std::max(SmallestReadablePixels, ScaledLayout::scaled(pixels, scale));
    };
    rules->setFontRange(GameFont(RulesPixels), readable(RulesPixels), readable(SmallestRulesPixels));
}

void SidePanel::showTip(const TipNote::Content& content)
{
    tipNote->showSentence(content);
    rules->setVisible(content.sentence.isEmpty());
}

}  // namespace trepix
