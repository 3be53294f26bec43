// Accessible interfaces of our own for chosen widgets of a Qt class: a
// widget is marked, and a factory (MarkedFactory, installed with the others
// by access/accessiblefactories.h) makes the interface for every marked
// widget of that class, leaving all others to Qt.
#pragma once

#include "access/accessiblefactories.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace trepix {

// Interface is made from a Widget* and names its mark (Interface::Mark, a
// property name).
template <typename Interface, typename Widget>
QAccessibleInterface* MarkedFactory(const QString&, QObject* object)
{
    if (auto* widget = qobject_cast<Widget*>(object); widget && widget->property(Interface::Mark).toBool())
        return new Interface(widget);
    return nullptr;
}

// Marks widget to be presented as Interface.
template <typename Interface, typename Widget>
void PresentAs(Widget* widget)
{
    InstallAccessibleFactories();
    widget->setProperty(Interface::Mark, true);
}

}  // namespace trepix
