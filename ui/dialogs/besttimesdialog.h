// The player's best times as the window shows them: the names of the grades,
// times as text, and the "Bestzeiten" dialog.
#pragma once

#include "store.h"

#include <QDialog>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace trepix {

// A grade as the difficulty menu names it: 1 "leicht", 2 "mittel",
// 3 "schwer", 4 "sehr schwer"; 0 (every puzzle) and anything else "Alle".
QString gradeName(int grade);
// A solved game's grade as the best times name it: a grade as gradeName
// does, NoGrade (an entered puzzle only trying solves) "nur mit Probieren".
QString solvedGradeName(int grade);

// A time in milliseconds as "hh:mm:ss", like the game clock: the part of a
// second cut off, not rounded. Unlike the clock the hours do not wrap at a
// day: they have at least two digits and as many more as they need
// ("25:03:07"). A negative time shows as "00:00:00".
QString formatBestTime(qint64 milliseconds);

// "Bestzeiten": best and mean time per grade and best time per puzzle, in
// two read-only tables, or one line when nothing is solved yet. The dialog
// shows the solved games it is given and keeps no reference to them.
//
// Object names: "GradeTimesTable" (columns Schwierigkeit, Bestzeit, Durchschnitt,
// Gelöst; by ascending grade, "nur mit Probieren" last) under the heading "GradeTimesLabel",
// "PuzzleTimesTable" (Rätsel, Schwierigkeit, Bestzeit, Gelöst; by ascending
// puzzle number) under "PuzzleTimesLabel", "NoBestTimesLabel" in place of
// all four when nothing is solved, and "BestTimesButtons" with the one
// "Schließen" button. Esc closes the dialog too.
class BestTimesDialog final : public QDialog {
    Q_OBJECT

public:
    explicit BestTimesDialog(const std::vector<SolvedGame>& solved, QWidget* parent = nullptr);
};

}  // namespace trepix
