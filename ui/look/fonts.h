// The game's typefaces: the board's "Verdana", or the nearest sans-serif
// face where it is missing, and the form's own font for the controls.
#pragma once

#include <QFont>

namespace trepix {

// The game's face at a character height in pixels.
QFont GameFont(int pixelHeight, bool bold = false);

// A size in points as pixels on a screen of the given resolution: 34 points
// are 45 pixels at 96 dots per inch.
int PointsToPixels(int points, int dotsPerInch);

// The form's own font height.
inline constexpr int FormPixels = 11;

// The form's font at a height in pixels.
QFont FormFont(int pixels);

}  // namespace trepix
