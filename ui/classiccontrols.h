// The classic window's building blocks: white panels, buttons and check
// boxes under their short designer names, the captions of the aids, and
// the form's own font and colours.
#pragma once

#include "aids.h"

#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

class QCheckBox;
class QFrame;
class QPushButton;
class QWidget;

namespace trepix {

// The form's own font height.
inline constexpr int FormPixels = 11;

// A borderless white panel named name.
void MakeWhitePanel(QFrame* panel, const char* name);
QFrame* WhitePanel(const char* name, QWidget* parent);
QPushButton* Button(const char* name, const QString& caption, QWidget* parent);
QCheckBox* CheckBox(const char* name, const QString& caption, bool ticked, QWidget* parent);
// An aid's caption, on its control and wherever the game names the aid.
QString Caption(Aid aid);
QStringList Captions(const AidList& aids);

// The form's font at a height in pixels.
QFont FormFont(int pixels);
// The game's light colours in any desktop colour scheme; the form itself
// and the space around a scaled game take the button face.
QPalette FormPalette();

}  // namespace trepix
