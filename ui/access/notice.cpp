/*
 * Keeps a table from class names to naming functions and presents widgets of those classes as
 * notifications. InstallNotification fills the table, the factory looks classes up in it, and the
 * interface it makes asks the stored function for the widget's name.
 */
#include "access/notice.h"

#include "access/accessiblefactories.h"

#include <QAccessibleWidget>

#include <map>

namespace trepix {

namespace {

// The classes shown as notifications, by class name, with their names.
std::map<QString, NotificationName>& Notifications()
{
    // Built on first use, so it exists whether an entry or a lookup comes first.
    static std::map<QString, NotificationName> classes;
    return classes;
}

class NotificationAccessible final : public QAccessibleWidget {
public:
    NotificationAccessible(QWidget* widget, NotificationName name)
        : QAccessibleWidget(widget, QAccessible::Notification), name_(name)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Computed at each request, so a changed widget text needs no new interface.
        if (t == QAccessible::Name)
            return name_(widget());
        return QAccessibleWidget::text(t);
    }

private:
    NotificationName name_;
};

}  // namespace

QAccessibleInterface* NotificationAccessibleFactory(const QString& className, QObject* object)
{
    const auto found = Notifications().find(className);
    if (found == Notifications().end() || !object || !object->isWidgetType())
        return nullptr;
    return new NotificationAccessible(static_cast<QWidget*>(object), found->second);
}

void InstallNotification(const QMetaObject& type, NotificationName name)
{
    InstallAccessibleFactories();
    // A repeated call for a class replaces its function; interfaces already made keep the one they
    // copied.
    Notifications()[QString::fromLatin1(type.className())] = name;
}

void AnnounceNotification(QWidget* widget)
{
    if (!QAccessible::isActive() || !widget->isVisible())
        return;
    // updateAccessibility handles an event before returning, so both can live on the stack.
    QAccessibleEvent named(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(widget, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace trepix
