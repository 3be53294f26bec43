/*
 * Holds the German rules text as a constant UTF-8 table that RulesText::showRules joins with line
 * breaks.
 */
#include "panel/ruleslines.h"

namespace trepix {

// Empty strings are the blank lines between paragraphs. Adding or removing a line means changing
// the length here and in the header.
const char* const RulesLines[21] = {
    "Es gibt weiße \"Straßen\" ",
    "aus bis zu neun Feldern. ",
    "In ihnen werden ",
    "aufeinanderfolgende Ziffern ",
    "eingetragen, allerdings nicht ",
    "unbedingt in der natürlichen ",
    "Reihenfolge. ",
    "",
    "Weiße Ziffern auf schwarzen ",
    "Feldern besagen, dass sie ",
    "selbst in der jeweiligen Zeile ",
    "oder Spalte nicht vorkommen ",
    "dürfen.",
    "",
    "Im 9x9-Quadrat sind in jeder ",
    "Zeile und in jeder Spalte die ",
    "Ziffern verschieden.",
    "",
    "Die freien Felder sind mit ",
    "der Maus anzuklicken und ",
    "der Wert einzutragen.",
};

}  // namespace trepix
