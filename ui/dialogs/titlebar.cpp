#include "dialogs/titlebar.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QWidget>

namespace trepix {

int TitleBarWidth(const QWidget& window)
{
    // The title as the desktop shows it, with the application's name, in
    // the bold type title bars use, beside an icon and three buttons, each
    // about as wide as the bar is high, and the bar's margins.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString title = window.windowTitle() + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
    return metrics.horizontalAdvance(title) + 10 * metrics.height();
}

}  // namespace trepix
