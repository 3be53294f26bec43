// Reads a puzzle from a picture of its printed grid: a scan, a photo of a
// page on a table, a screenshot. It finds the largest grid of 9 × 9 cells,
// straightens it, tells black cells from white ones and reads the clues
// (light digits on black, or dark on a grey cell) and the givens (dark
// digits on white). No widgets: bytes or an image in, a PictureReading out.
#pragma once

#include "picturereading.h"

#include <opencv2/core.hpp>

#include <cstddef>
#include <string_view>

namespace trepix::picture {

// A file larger than this is refused unread.
inline constexpr std::size_t MaxFileBytes = 100'000'000;
// A picture with more pixels than this is read reduced.
inline constexpr int MaxSide = 1600;

// Reads a PNG or JPEG file's bytes; anything else, a damaged or a cut-off
// file gives one line.
PictureReading ReadPictureFile(std::string_view bytes);

// Reads an image already decoded: 8-bit, grey, BGR or BGRA.
PictureReading ReadPicture(const cv::Mat& image);

}  // namespace trepix::picture
