// What the program and the picture module share. The module brings OpenCV
// and the reader into the program only when a picture is read; the program
// knows it through this one entry point.
#pragma once

#include "picturereading.h"

#include <cstddef>

namespace trepix {

// Reads the bytes of a picture file (PNG, JPEG, or a PDF whose first page
// is read) into reading.
using ReadPictureFunction = void (*)(const char* bytes, std::size_t size, PictureReading* reading);
inline constexpr char ReadPictureName[] = "trepixReadPicture";

}  // namespace trepix
