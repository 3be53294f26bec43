#include "look/fonts.h"

#include <QStringList>

#include <algorithm>

namespace trepix {

QFont GameFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

int PointsToPixels(int points, int dotsPerInch)
{
    return std::max(1, (points * dotsPerInch + 36) / 72);
}

QFont FormFont(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace trepix
