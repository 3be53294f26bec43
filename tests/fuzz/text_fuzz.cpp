// Fuzz target: arbitrary text as a player might paste it into the editor
// for entering a puzzle. The reader either gives a puzzle, whose written
// text and code read back as the same puzzle, or one line that names a line
// and a column of the text.
//
// Built with libFuzzer under clang; otherwise a small driver replays the
// inputs named on its command line.
#include "enteredpuzzle.h"
#include "fuzz_check.h"
#include "puzzlecode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const trepix::EnteredPuzzleReading reading = trepix::ReadEnteredPuzzle(text);
    if (reading.puzzle) {
        FUZZ_CHECK(reading.problem.empty() && reading.line == 0 && reading.column == 0);
        FUZZ_CHECK(reading.puzzle->IsValid());
        const std::string written = trepix::EnteredPuzzleText(*reading.puzzle);
        FUZZ_CHECK(trepix::ReadEnteredPuzzle(written).puzzle == reading.puzzle);
        const trepix::PuzzleRef ref = trepix::PuzzleRef::Entered(*reading.puzzle);
        const std::string code = trepix::PuzzleCode(ref);
        FUZZ_CHECK(!code.empty() && code.size() <= std::size_t(trepix::MaxCodeLength));
        FUZZ_CHECK(trepix::ReadPuzzleCode(code, 88).ref == ref);
    } else {
        FUZZ_CHECK(reading.line >= 1 && reading.column >= 1);
        // Never past the line after the text's last, nor past its line's end.
        FUZZ_CHECK(static_cast<std::size_t>(reading.line) <= size + 1);
        FUZZ_CHECK(static_cast<std::size_t>(reading.column) <= size + 1);
        const std::string place =
            "Zeile " + std::to_string(reading.line) + ", Spalte " + std::to_string(reading.column) + ": ";
        FUZZ_CHECK(reading.problem.rfind(place, 0) == 0 && reading.problem.size() > place.size());
    }
    return 0;
}
