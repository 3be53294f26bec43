// The game's help: the rules, how to play, what the aids cost and every key,
// and the "about" box with version and licence. The costs come from the
// aids' own table, the keys from the menus' actions and the number of
// puzzles from the collection.
#pragma once

#include <QDialog>

namespace trepix {

struct GameMenus;

// "Spielregeln und Tasten": a dialog with the whole help text.
class HelpDialog final : public QDialog {
    Q_OBJECT

public:
    // The help of a game with these menus and puzzleCount puzzles in its
    // collection.
    HelpDialog(const GameMenus& menus, int puzzleCount, QWidget* parent = nullptr);
    // The help as rich text, for the dialog and for tests.
    static QString HelpText(const GameMenus& menus, int puzzleCount);
};

// "Über Trepix": version and licence.
QString AboutText(int puzzleCount);

}  // namespace trepix
