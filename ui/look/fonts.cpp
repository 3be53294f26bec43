#include "look/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace trepix {

namespace {

// The families a game font asks for: the face it was drawn in, and DejaVu
// Sans where that one is missing. Qt looks a missing first family up in
// fontconfig's fallbacks (a sort of every installed face) before it comes
// to the second, and a font of two families has its second's fallbacks
// looked up as well, each once per face, size and script: some of the
// dearest work of the start. So where the face is missing and DejaVu Sans
// is installed, the font names DejaVu Sans alone, which Qt would have
// chosen anyway; else both, as ever.
QStringList FacesFor(const QString& face)
{
    const QString fallback = QStringLiteral("DejaVu Sans");
    const QStringList installed = QFontDatabase::families();
    const auto has = [&installed](const QString& family) { return installed.contains(family, Qt::CaseInsensitive); };
    if (!has(face) && has(fallback))
        return {fallback};
    return {face, fallback};
}

}  // namespace

QFont GameFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies(FacesFor(QStringLiteral("Verdana")));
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
    font.setFamilies(FacesFor(QStringLiteral("MS Sans Serif")));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace trepix
