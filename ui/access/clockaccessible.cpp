/*
 * Gives the clock's label a static-text interface that answers a name request with the label's
 * spoken text and a value request with its visible text.
 */
#include "access/clockaccessible.h"

#include "panel/clocklabel.h"

#include <QAccessibleWidget>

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

}  // namespace

QAccessibleInterface* ClockAccessibleFactory(const QString& className, QObject* object)
{
    // Qt also offers an object's base class names, so a subclass of ClockLabel matches here too; a
    // null object or non-widget yields null.
    if (className == QLatin1String(ClockLabel::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ClockAccessible(static_cast<ClockLabel*>(object));
    return nullptr;
}

}  // namespace trepix
