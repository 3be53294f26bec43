// The message box a test has made appear, for tests of where it stands
// and whether it takes the keys.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace trepix::test {

// The message box on show (a message is a top-level window of its own),
// or null.
inline QMessageBox* ShownMessageBox()
{
    QMessageBox* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* message = qobject_cast<QMessageBox*>(top); message && message->isVisible())
            shown = message;
    return shown;
}

}  // namespace trepix::test
