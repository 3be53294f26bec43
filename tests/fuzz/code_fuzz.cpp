// Fuzz target: arbitrary text as a player might type it into "Rätsel-Code
// eingeben…", of every kind: a collection, a made and an entered puzzle's.
// The reader either names a puzzle whose own code is the text
// as typed (capitals, without blanks and hyphens), or tells one line and
// names none.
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

namespace {

std::string AsTheGameWritesIt(std::string_view text)
{
    std::string code;
    for (const char c : text)
        if (c != ' ' && c != '-' && c != '\t')
            code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const trepix::CodeReading reading = trepix::ReadPuzzleCode(text, 88);
    if (reading.ref) {
        FUZZ_CHECK(reading.problem == trepix::CodeProblem::None);
        const std::string code = trepix::PuzzleCode(*reading.ref);
        FUZZ_CHECK(!code.empty() && code.size() <= std::size_t(trepix::MaxCodeLength));
        FUZZ_CHECK(code == AsTheGameWritesIt(text));
        FUZZ_CHECK(trepix::ReadPuzzleCode(code, 88).ref == reading.ref);
        // An entered puzzle's code holds the puzzle itself: it reads as
        // text and back.
        if (reading.ref->IsEntered()) {
            FUZZ_CHECK(reading.ref->entered.IsValid() && reading.ref->grade == 0);
            const auto text = trepix::ReadEnteredPuzzle(trepix::EnteredPuzzleText(reading.ref->entered));
            FUZZ_CHECK(text.puzzle == reading.ref->entered);
        }
    } else {
        FUZZ_CHECK(reading.problem != trepix::CodeProblem::None);
        FUZZ_CHECK(!trepix::CodeProblemText(reading).empty());
    }
    return 0;
}
