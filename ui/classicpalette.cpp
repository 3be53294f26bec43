#include "classicpalette.h"

#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace trepix {

QPalette ClassicPalette()
{
    // Fusion's own light palette: the colours Qt gives a desktop without a
    // colour scheme, and so the colours the game was drawn in from the start.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette light = fusion ? fusion->standardPalette() : QPalette(QColor(239, 239, 239));
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setColor(g, r, light.color(g, r));
        }
    return palette;
}

}  // namespace trepix
