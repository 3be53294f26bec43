// The board for screen readers: an accessible table of 9 rows and 9
// columns whose cells say in German where they are and what they show. The
// cursor's cell is the table's focused child.
#pragma once

#include "board.h"
#include "board/boardrenderer.h"

#include <QAccessible>
#include <QString>

#include <string_view>

namespace trepix {

// What a cell of the board says to a screen reader, e.g.
// "Zeile 3, Spalte 2, leer, Kandidaten 1, 3, 5", "Zeile 3, Spalte 2, 7, richtig",
// "Zeile 1, Spalte 3, vorgegeben 2", "Zeile 1, Spalte 5, schwarz, Hinweis 4";
// with a tip on show its cells say what it marks there: ", Tipp, hier steht
// die 4", ", Tipp, 3, 5 streichen" or ", Tipp, Grund"; a cell the editor's
// verdict names says ", markiert". Only commas: screen
// readers speak colons and semicolons as words, and read digits written
// together as one number.
QString CellDescription(const Board& board, const BoardDisplay& display, int col, int row);
// Where a cell is: "Zeile 3, Spalte 2".
QString CellPlace(int col, int row);
// Digits to be spoken one by one: "135" as "1, 3, 5".
QString SpokenDigits(std::string_view digits);

// The factory for the board's table (access/accessiblefactories.h installs
// it).
QAccessibleInterface* BoardAccessibleFactory(const QString& className, QObject* object);

}  // namespace trepix
