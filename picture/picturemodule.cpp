// The picture module: the reader with OpenCV behind it, loaded by the
// program when the player first reads a picture into the editor.
#include "picturebridge.h"
#include "picturereader.h"

#include <opencv2/core/utils/logger.hpp>

#include <string_view>

extern "C" __attribute__((visibility("default"))) void trepixReadPicture(const char* bytes, std::size_t size,
                                                                          trepix::PictureReading* reading)
{
    // A damaged file is told in the reading's one line, not on the terminal.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    *reading = trepix::picture::ReadPictureFile(std::string_view(bytes, size));
}
