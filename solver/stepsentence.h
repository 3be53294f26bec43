// What "Tipp" says: German sentences per step and level, naming rows, columns and
// digits as the player sees them (rows "Zeile", columns "Spalte", counted
// from 1), e.g. "Die Straße in Zeile 4 von Spalte 2 bis 6 enthält in jeder
// möglichen Folge die 7, und dort kann die 7 nur in Spalte 2 stehen."
#pragma once

#include "stepfinder.h"
#include "tip.h"

#include <string>

namespace trepix::solver {

// The full sentence for a step, as UTF-8: what follows and why. For a
// mistake, what its first level says.
std::string StepSentence(const Step& step);

// How many levels the tip of a step has: three for a step of reasoning and
// for a mistake whose cell is known, else one.
int LevelCount(const Step& step);
// The sentence of level 1, 2 or 3. For a step: 1 names the area (a row, a
// column or a run) and the kind of reasoning, no digit and no cell; 2 says
// which cells change and how, no digit; 3 is StepSentence. For a wrong
// value: that there is one; its row; its cell. For pencil marks that lack
// their cell's digit: that there are such; the cell; the digit.
std::string LevelSentence(const Step& step, int level);

// The tip the game shows for a board: the player's first mistake or the
// next step, level by level, each with what it marks on the board.
BoardTip TipFor(const Board& board);

}  // namespace trepix::solver
