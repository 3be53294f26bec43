// A digit's shape as the reader compares it: the ink of one digit (its
// bounding box, aspect kept) scaled into a small square. The reader and
// the tool that makes its samples from rendered faces share this, so that
// both see a digit the same way.
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>

namespace trepix::picture {

inline constexpr int ShapeSide = 16;
inline constexpr int ShapeSize = ShapeSide * ShapeSide;
using DigitShape = std::array<std::uint8_t, ShapeSize>;

// ink: 8-bit, 255 where the digit is, cut to the digit's bounding box.
DigitShape ShapeOfInk(const cv::Mat& ink);

struct DigitSample {
    std::uint8_t digit;
    DigitShape shape;
};

// The samples the reader compares with, made at build time from digits
// rendered in many faces (tools/digit_samples.cpp).
extern const DigitSample DigitSamples[];
extern const int DigitSampleCount;

struct DigitGuess {
    int digit = 0;
    bool doubtful = true;
};

// The nearest samples' digit, in doubt when they disagree or lie far.
DigitGuess GuessDigit(const DigitShape& shape);

}  // namespace trepix::picture
