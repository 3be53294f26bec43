// The message a player gets for a solved game.
#pragma once

#include <QMessageBox>

#include <memory>

namespace trepix {

// "Gratulation! Aufgabe wurde erfolgreich gelöst!" under the title "Trepix",
// with one OK button that Enter and Esc both press, centred on the screen
// rather than on the window.
std::unique_ptr<QMessageBox> MakeCongratulationBox(QWidget* parent);
// The same for the day's puzzle, with the streak (days in a row, and the
// longest) and "Ergebnis kopieren", which puts result on the clipboard.
// Object name of that button: "CopyResultButton".
std::unique_ptr<QMessageBox> MakeDayCongratulationBox(QWidget* parent, int streak, int longest,
                                                      const QString& result);

}  // namespace trepix
