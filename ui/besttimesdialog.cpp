/*
 * Two stateless conversions to display text, a grade number and a millisecond count, in which
 * out-of-range input still yields a string.
 */
#include "besttimesdialog.h"

namespace trepix {

QString gradeName(int grade)
{
    switch (grade) {
    case 1: return QStringLiteral("leicht");
    case 2: return QStringLiteral("mittel");
    case 3: return QStringLiteral("schwer");
    case 4: return QStringLiteral("sehr schwer");
    default: return QStringLiteral("Alle");
    }
}

QString formatBestTime(qint64 milliseconds)
{
    const qint64 seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    const QLatin1Char zero('0');
    // Width 2 pads but never truncates: 90187999 ms is 90187 s, giving 25, 1503 % 60 = 3 and 7.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

}  // namespace trepix
