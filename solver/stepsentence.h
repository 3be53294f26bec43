// What "Tipp" says: one German sentence per step, naming rows, columns and
// digits as the player sees them (rows "Zeile", columns "Spalte", counted
// from 1), e.g. "Die Straße in Zeile 4 von Spalte 2 bis 6 enthält in jeder
// möglichen Folge die 7, und dort kann die 7 nur in Spalte 2 stehen."
#pragma once

#include "stepfinder.h"
#include "tip.h"

#include <string>

namespace trepix::solver {

// The sentence for a step, as UTF-8.
std::string StepSentence(const Step& step);

// The tip the game shows for a board: the next step with its sentence, the
// cells it concludes something about and those it rests on.
BoardTip TipFor(const Board& board);

}  // namespace trepix::solver
