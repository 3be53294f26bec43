#include "clocklabel.h"

#include "announcer.h"

#include <QAccessibleWidget>
#include <QShortcut>

namespace trepix {

namespace {

class ClockAccessible final : public QAccessibleWidget {
public:
    explicit ClockAccessible(ClockLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return static_cast<const ClockLabel*>(widget())->spokenText();
        case QAccessible::Value: return static_cast<const QLabel*>(widget())->text();
        default: return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* ClockFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(ClockLabel::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ClockAccessible(static_cast<ClockLabel*>(object));
    return nullptr;
}

}  // namespace

ClockLabel::ClockLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(ClockFactory);
        return true;
    }();
    (void)installed;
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
