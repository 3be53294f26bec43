// Fuzz target: arbitrary bytes as a picture file handed to the picture
// reader, as a player might choose, paste or drop any file. The reader
// either gives a puzzle with its doubtful cells in order, or exactly one of
// its German lines, and nothing else.
//
// Built with libFuzzer under clang; otherwise a small driver replays the
// inputs named on its command line.
#include "fuzz_check.h"
#include "picturereader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const trepix::PictureReading reading = trepix::picture::ReadPictureFile(bytes);
    if (reading.puzzle) {
        FUZZ_CHECK(reading.problem.empty());
        FUZZ_CHECK(reading.puzzle->IsValid());
        FUZZ_CHECK(!reading.puzzle->HasSolution());
        FUZZ_CHECK(std::is_sorted(reading.doubtful.begin(), reading.doubtful.end()));
        FUZZ_CHECK(std::adjacent_find(reading.doubtful.begin(), reading.doubtful.end()) == reading.doubtful.end());
        FUZZ_CHECK(reading.doubtful.empty() || (reading.doubtful.front() >= 0 && reading.doubtful.back() < trepix::BoardCells));
    } else {
        namespace lines = trepix::picturelines;
        const std::string_view known[] = {lines::TooLarge, lines::Damaged, lines::NotPicture,
                                          lines::NoGrid,   lines::NotNine, lines::NoPdf};
        FUZZ_CHECK(std::find(std::begin(known), std::end(known), reading.problem) != std::end(known));
        FUZZ_CHECK(reading.doubtful.empty());
    }
    return 0;
}
