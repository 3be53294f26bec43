// The game's typeface: "Verdana", or the nearest sans-serif face where it is
// missing.
#pragma once

#include <QFont>

namespace trepix {

// The game's face at a character height in pixels.
QFont GameFont(int pixelHeight, bool bold = false);

// A size in points as pixels on a screen of the given resolution: 34 points
// are 45 pixels at 96 dots per inch.
int PointsToPixels(int points, int dotsPerInch);

}  // namespace trepix
