// The white panel beside the board: "Neues Spiel", the clock, the rules and
// the aid controls at their classic places, laid out at any scale as one;
// while a tip is on show, its note takes the place of the rules.
#pragma once

#include "panel/scaledlayout.h"
#include "panel/tipnote.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QPushButton;

namespace trepix {

class RulesText;

class SidePanel final : public QFrame {
public:
    static constexpr int Width = 201;
    static constexpr int PanelPixels = 13;  // the panel's font height

    explicit SidePanel(QWidget* parent);

    // Places every control and fits the rules' font at scale.
    void setScale(qreal scale);
    // Shows a tip's note over the rules (see TipNote); an empty sentence
    // brings the rules back.
    void showTip(const TipNote::Content& content);

    QPushButton* newGame = nullptr;
    QLabel* clock = nullptr;
    RulesText* rules = nullptr;
    TipNote* tipNote = nullptr;
    // What the aids did, for screen readers; it shows nothing.
    QPushButton* eliminate = nullptr;
    QPushButton* fillOneCell = nullptr;
    QCheckBox* showCorrect = nullptr;
    QCheckBox* showCandidates = nullptr;
    QPushButton* revealSolution = nullptr;

private:
    ScaledLayout layout_;
};

}  // namespace trepix
