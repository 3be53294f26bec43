#include "access/windowaccessible.h"

#include "window/utrepix.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace trepix {

QAccessibleInterface* WindowAccessibleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // A plain QWidget as a window is a "client" area to Qt, which the
    // accessibility bus calls a filler: no screen reader takes it for the
    // window it is.
    if (className == QLatin1String(Tftrepix::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // A plain frame (the white panels, the side panel, the entry box) is a
    // "frame", a window, on the bus. The class name reaches here only for
    // frames that Qt has no more particular interface for.
    if (className == QLatin1String("QFrame") && !widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

}  // namespace trepix
