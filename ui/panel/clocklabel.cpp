#include "panel/clocklabel.h"

#include "access/accessiblefactories.h"
#include "access/announcer.h"

#include <QShortcut>

namespace trepix {

ClockLabel::ClockLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    InstallAccessibleFactories();
    // A label with a name of its own tells screen readers nothing when its
    // text changes: no event on every tick. Screen readers ask for the
    // name when they read the clock, and get it with the time of the moment.
    setAccessibleName(QStringLiteral("Spielzeit"));
    auto* say = new QShortcut(QKeySequence(Qt::Key_T), this, this, &ClockLabel::announce);
    say->setContext(Qt::WindowShortcut);
}

QString ClockLabel::spokenText() const
{
    return QStringLiteral("Spielzeit, ") + SpokenTime(text());
}

void ClockLabel::announce()
{
    Announce(this, spokenText());
}

}  // namespace trepix
