// trepix-digit-samples FILE: writes the digit samples the picture reader
// compares with, as C++ source. Every digit 1..9 is drawn in the installed
// faces of a list (sans and serif, regular and bold, normal and narrow),
// at a few sizes, slants and stroke strengths, and cut out and scaled as
// the reader cuts a digit out of a cell (picture/digitshape.h). Faces that
// are not installed are passed over; the build runs this on the offscreen
// platform.
#include "digitshape.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

using trepix::picture::DigitShape;

const char* const Faces[] = {
    "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Liberation Sans", "Liberation Serif",
    "Liberation Sans Narrow", "Liberation Mono", "Nimbus Sans", "Nimbus Roman", "Nimbus Sans Narrow",
    "Nimbus Mono PS", "URW Gothic", "C059", "P052", "URW Bookman", "FreeSans", "FreeSerif",
    "Noto Sans", "Noto Serif", "Verdana", "Arial", "Times New Roman",
};

// The digit drawn white on black in a square of side pixels, its ink cut
// at the given level (low: strokes grow, high: they thin).
std::optional<DigitShape> Sample(const QFont& font, int digit, int side, double turn, int level)
{
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(turn);
        painter.translate(-side / 2.0, -side / 2.0);
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString::number(digit));
    }
    cv::Mat grey(side, side, CV_8U);
    for (int y = 0; y < side; ++y)
        std::copy_n(image.constScanLine(y), side, grey.ptr<std::uint8_t>(y));
    cv::Mat ink = grey > level;
    std::vector<cv::Point> points;
    cv::findNonZero(ink, points);
    if (points.empty())
        return std::nullopt;
    return trepix::picture::ShapeOfInk(ink(cv::boundingRect(points)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: trepix-digit-samples FILE\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList installed = QFontDatabase::families();
    std::vector<std::pair<int, DigitShape>> samples;
    int faces = 0;
    std::string names;
    for (const char* face : Faces) {
        if (!installed.contains(QString::fromLatin1(face), Qt::CaseInsensitive))
            continue;
        ++faces;
        names += std::string(names.empty() ? "" : ", ") + face;
        for (const QFont::Weight weight : {QFont::Normal, QFont::Bold})
            for (const int stretch : {QFont::Unstretched, QFont::Condensed})
                for (const int pixels : {13, 22, 34})
                    for (const double turn : {-3.0, 0.0, 3.0})
                        for (const int level : {70, 128, 190}) {
                            if (pixels != 22 && (turn != 0.0 || level != 128))
                                continue;  // the small and large sizes once
                            QFont font(QString::fromLatin1(face));
                            font.setPixelSize(pixels);
                            font.setWeight(weight);
                            font.setStretch(stretch);
                            font.setHintingPreference(QFont::PreferNoHinting);
                            for (int digit = 1; digit <= 9; ++digit)
                                if (auto shape = Sample(font, digit, pixels * 2, turn, level))
                                    samples.emplace_back(digit, *shape);
                        }
    }
    if (faces == 0) {
        std::cerr << "trepix-digit-samples: none of the faces is installed\n";
        return 1;
    }
    std::ofstream out(argv[1]);
    out << "// Written by trepix-digit-samples: " << samples.size() << " digits in " << faces << " faces:\n// " << names << ".\n"
        << "#include \"digitshape.h\"\n\nnamespace trepix::picture {\n\nconst DigitSample DigitSamples[] = {\n";
    for (const auto& [digit, shape] : samples) {
        out << "    {" << digit << ", {";
        for (std::size_t i = 0; i < shape.size(); ++i)
            out << (i ? "," : "") << int(shape[i]);
        out << "}},\n";
    }
    out << "};\nconst int DigitSampleCount = " << samples.size() << ";\n\n}  // namespace trepix::picture\n";
    return out ? 0 : 1;
}
