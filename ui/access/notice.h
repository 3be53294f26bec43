// Telling a screen reader something: widgets that are, to assistive
// technology, notifications, read out when they appear, such as the tip's
// note with its sentence on show.
#pragma once

#include <QAccessible>
#include <QWidget>

namespace trepix {

// Makes QAccessible present every widget of the class type describes as a
// notification whose name is name(widget). Safe to call more than once.
using NotificationName = QString (*)(const QWidget* widget);
void InstallNotification(const QMetaObject& type, NotificationName name);
// The factory for those widgets (access/accessiblefactories.h installs it).
QAccessibleInterface* NotificationAccessibleFactory(const QString& className, QObject* object);

// Makes a screen reader read out widget, a notification, as if it had just
// appeared: its new name first, then its showing. Costs nothing while no
// assistive technology listens.
void AnnounceNotification(QWidget* widget);

}  // namespace trepix
