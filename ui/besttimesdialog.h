// The player's best times as the window shows them: the names of the grades
// and times as text.
#pragma once

#include <QString>
#include <QtGlobal>

namespace trepix {

// A grade as the difficulty menu names it: 1 "leicht", 2 "mittel",
// 3 "schwer", 4 "sehr schwer"; 0 (every puzzle) and anything else "Alle".
QString gradeName(int grade);

// A time in milliseconds as "hh:mm:ss", like the game clock: the part of a
// second cut off, not rounded. Unlike the clock the hours do not wrap at a
// day: they have at least two digits and as many more as they need
// ("25:03:07"). A negative time shows as "00:00:00".
QString formatBestTime(qint64 milliseconds);

}  // namespace trepix
