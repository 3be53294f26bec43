// What the desktop's title bar needs of a dialog.
#pragma once

class QWidget;

namespace trepix {

// How wide a window must be for the desktop to show its whole title
// ("Bestzeiten — Trepix") beside the title bar's icon and buttons.
int TitleBarWidth(const QWidget& window);

}  // namespace trepix
