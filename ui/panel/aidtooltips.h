// What the side panel's aid controls and the help say about each aid: what
// it does and what it costs, the cost read from the aids' own table.
#pragma once

#include "aids.h"

#include <QString>

namespace trepix {

// An aid's cost on the clock: "1 Minute", "10 Minuten".
QString CostText(Aid aid);

// The tooltips of the side panel's controls: what each does and what it
// costs, in a sentence or two.
QString AidToolTip(Aid aid);
// "mögliche Werte", which costs nothing.
QString ShowCandidatesToolTip();
// "Lösung zeigen", which costs no time but ends the game.
QString RevealSolutionToolTip();

}  // namespace trepix
