#include "digitshape.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace trepix::picture {

DigitShape ShapeOfInk(const cv::Mat& ink)
{
    DigitShape shape{};
    if (ink.empty())
        return shape;
    // The longer side fills the square less a border of one; a slim "1"
    // stays slim, centred across.
    constexpr int Fit = ShapeSide - 2;
    const double scale = double(Fit) / std::max(ink.cols, ink.rows);
    const int w = std::clamp(int(ink.cols * scale + 0.5), 1, Fit);
    const int h = std::clamp(int(ink.rows * scale + 0.5), 1, Fit);
    cv::Mat small;
    cv::resize(ink, small, cv::Size(w, h), 0, 0, cv::INTER_AREA);
    cv::Mat square = cv::Mat::zeros(ShapeSide, ShapeSide, CV_8U);
    small.copyTo(square(cv::Rect((ShapeSide - w) / 2, (ShapeSide - h) / 2, w, h)));
    // A little blur: strokes a pixel apart in two faces still overlap.
    cv::GaussianBlur(square, square, cv::Size(3, 3), 0.7);
    for (int y = 0; y < ShapeSide; ++y)
        for (int x = 0; x < ShapeSide; ++x)
            shape[std::size_t(y * ShapeSide + x)] = square.at<std::uint8_t>(y, x);
    return shape;
}

}  // namespace trepix::picture
