#include "clocklabel.h"

#include <QAccessibleWidget>

namespace trepix {

namespace {

class ClockAccessible final : public QAccessibleWidget {
public:
    explicit ClockAccessible(ClockLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return QStringLiteral("Spielzeit");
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
}

}  // namespace trepix
