#include "dialogs/messageparent.h"

#include <QApplication>
#include <QMessageBox>

namespace trepix {

namespace {

bool CanStandOver(const QWidget* window)
{
    return window && window->isVisible() && window->windowType() != Qt::Popup &&
           window->windowType() != Qt::ToolTip;
}

}  // namespace

QWidget* MessageParent(QWidget* fallback)
{
    // The modal stack is Qt's own and holds even when the program is not
    // the active one on the desktop, or no window is active yet after a
    // dialog (Qt's file dialog) closed.
    if (QWidget* modal = QApplication::activeModalWidget(); CanStandOver(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); CanStandOver(active))
        return active;
    return fallback ? fallback->window() : nullptr;
}

void OpenMessage(QMessageBox& box)
{
    box.open();
    box.raise();
    box.activateWindow();
}

}  // namespace trepix
