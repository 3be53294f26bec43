// The classic window's building blocks: white panels, buttons and check
// boxes under their short designer names, and the captions of the aids. The
// form's font and colours are in look/.
#pragma once

#include "aids.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QFrame;
class QPushButton;
class QWidget;

namespace trepix {

// A borderless white panel named name.
void MakeWhitePanel(QFrame* panel, const char* name);
QFrame* WhitePanel(const char* name, QWidget* parent);
QPushButton* Button(const char* name, const QString& caption, QWidget* parent);
QCheckBox* CheckBox(const char* name, const QString& caption, bool ticked, QWidget* parent);
// An aid's caption, on its control and wherever the game names the aid.
QString Caption(Aid aid);
QStringList Captions(const AidList& aids);

}  // namespace trepix
