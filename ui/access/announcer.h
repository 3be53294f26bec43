// What the game says to a screen reader beyond the focused control: a line
// such as what an aid changed and what it cost, that the game is paused, or
// the playing time. Orca reads a notification out when it appears; the
// window keeps one hidden notification that appears with every line.
#pragma once

#include "board/boardrenderer.h"
#include "gamesession.h"

#include <QAccessible>
#include <QString>

class QAccessibleEvent;
class QWidget;

namespace trepix {

// Tells screen readers line from the window of widget; nothing while no
// assistive technology listens.
void Announce(QWidget* widget, const QString& line);

// The factory for the window's hidden note (access/accessiblefactories.h
// installs it).
QAccessibleInterface* AnnouncerAccessibleFactory(const QString& className, QObject* object);

// While it lives, screen readers are told nothing: for changes that a
// widget makes before it takes the focus, which would otherwise reach a
// screen reader ahead of the focus and be spoken in its place.
class AccessibilitySilence {
public:
    AccessibilitySilence();
    ~AccessibilitySilence();
    AccessibilitySilence(const AccessibilitySilence&) = delete;
    AccessibilitySilence& operator=(const AccessibilitySilence&) = delete;

private:
    void (*previous_)(QAccessibleEvent*);
};

// The playing time "hh:mm:ss" as words: "1 Stunde, 2 Minuten, 5 Sekunden",
// the parts that are zero left out ("0 Sekunden" at the start).
QString SpokenTime(const QString& clockText);
// What a cost in days of the game clock comes to: "kostet 1 Minute",
// "kostet 10 Minuten", "kostenlos".
QString SpokenCost(double days);
// What an aid changed on the board, as the session said: a filled cell
// ("Zeile 3, Spalte 4 ausgefüllt mit 7"), struck candidates ("12
// Kandidaten gestrichen") or "nichts geändert". A cell left with a single
// digit counts as filled.
QString SpokenChange(const CommandResult& did);
// What undo or redo did, after its caption: the one cell it changed as it
// shows now ("Rückgängig, Zeile 1, Spalte 3, leer, Kandidaten 1, 2"), or
// how many ("Rückgängig, 26 Felder geändert").
QString SpokenTakeBack(const QString& caption, const CommandResult& did, const Board& board,
                       const BoardDisplay& display);

}  // namespace trepix
