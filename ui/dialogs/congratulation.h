// The message a player gets for a solved game.
#pragma once

#include <QMessageBox>

#include <memory>

namespace trepix {

// "Gratulation! Aufgabe wurde erfolgreich gelöst!" under the title "Trepix",
// with one OK button that Enter and Esc both press, centred on the screen
// rather than on the window.
std::unique_ptr<QMessageBox> MakeCongratulationBox(QWidget* parent);

}  // namespace trepix
