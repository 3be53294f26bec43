// The menu bar above the board, as desktop games have it: "Spiel" with the
// game as a whole (new game, codes, the editor, best times, print, pause,
// quit), "Zug" with what acts on the board (undo, redo, the tip and its
// companions), "Einstellungen" with what the player chooses and keeps
// (difficulty, where puzzles come from, saving) and "Hilfe" with the rules
// the puzzle school and "Über Trepix"; each item with its keys and object name. The help
// items open their dialogs themselves; the others are for the window to
// connect.
#pragma once

#include "wording.h"

#include <QKeySequence>
#include <QList>

class QAction;
class QMenuBar;
class QWidget;

namespace trepix {

struct GameMenus {
    QMenuBar* bar = nullptr;
    QAction* newGame = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    // "Tipp" (H): the next step of reasoning, one level at a time, 1 minute
    // each; "Tipp anwenden" (Shift+H) makes it after its last level;
    // "Zurück zum letzten fehlerfreien Stand" (Ctrl+Shift+F), 2 minutes.
    QAction* tip = nullptr;
    QAction* applyTip = nullptr;
    QAction* backToErrorFree = nullptr;
    // "Alle", then one item per grade; only "Alle" is enabled at first.
    QList<QAction*> difficulty;
    // "Rätsel": "aus der Sammlung" (ticked at first) or "neu erzeugt".
    QAction* fromCollection = nullptr;
    QAction* madeAnew = nullptr;
    // "Rätsel des Tages" (Ctrl+T): today's puzzle, made from the date.
    QAction* dayPuzzle = nullptr;
    QAction* copyCode = nullptr;
    QAction* enterCode = nullptr;
    // "Rätsel eingeben…" (Ctrl+E), the editor for a puzzle from paper, and
    // "Rätsel als Text kopieren".
    QAction* enterPuzzle = nullptr;
    QAction* copyText = nullptr;
    QAction* saving = nullptr;
    QAction* bestTimes = nullptr;
    // "Statistik…": every game recorded, with a chart and the day's puzzles.
    QAction* statistics = nullptr;
    // "Drucken…" (Ctrl+P): puzzles onto paper or into a PDF.
    QAction* print = nullptr;
    QAction* pause = nullptr;
    QAction* quit = nullptr;
    // "Spielregeln und Tasten" (F1) in "Hilfe".
    QAction* help = nullptr;
    // "Rätselschule…" (Ctrl+L) in "Hilfe": the lessons, one form of
    // reasoning each; the window opens it.
    QAction* school = nullptr;
};

// The menus of a window whose collection holds puzzleCount puzzles, which
// the help names.
GameMenus BuildGameMenus(QWidget* window, int puzzleCount);

// A key as the help and the tip's note name it, with the modifiers' German
// names whatever Qt's translations say: "H", "Umschalt+H", "Strg+Umschalt+F".
QString KeyName(const QKeySequence& key);
// The keys of an action, as many as it has: "Strg+Umschalt+Z, Strg+Y".
QString KeyNames(const QAction* action);
// The keys the tip's note names, as the menus hold them.
wording::TipKeys TipKeysOf(const GameMenus& menus);

// The menu bar's type: the desktop's, but where the game is drawn smaller
// than its classic size (scale below 1) as much smaller, never below 8
// pixels, so that the bar stays in proportion to the game beneath it.
// Returns whether its font changed.
bool ScaleMenuBar(QMenuBar* bar, qreal scale);

}  // namespace trepix
