// The game's help: the rules, how to play, what the aids cost and every key,
// and the "about" box with version and licence.
#pragma once

#include <QDialog>

namespace trepix {

// "Spielregeln und Tasten": a dialog with the whole help text.
class HelpDialog final : public QDialog {
    Q_OBJECT

public:
    explicit HelpDialog(QWidget* parent = nullptr);
    // The help as rich text, for the dialog and for tests.
    static QString HelpText();
};

// "Über Trepix": version and licence.
QString AboutText();

}  // namespace trepix
