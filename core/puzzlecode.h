// A short code for every puzzle, so that a player can pass a game on: a
// collection game's code names its puzzle and disguises, a made game's code
// the generator's version, the grade and the seed. Codes are at most
// MaxCodeLength characters of CodeAlphabet, which leaves out the easily
// confused 0, 1, I, L and O; case, blanks and hyphens do not matter. The last
// character is a check: a code with one character wrong, or two neighbours
// swapped, is never read as another puzzle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trepix {

inline constexpr std::string_view CodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int MaxCodeLength = 12;
// The newest version of the generator this game knows; every earlier one
// stays reachable.
inline constexpr int NewestMadeVersion = 1;

// Which puzzle, and how it is laid out.
struct PuzzleRef {
    enum class Kind { Collection, Made };
    Kind kind = Kind::Collection;
    int number = 0;          // a collection puzzle, 1..
    int variants = 0;        // its disguises, Game::Variant* bits
    int version = 0;         // a made puzzle: the generator's version
    int grade = 0;           // the grade it was made for
    std::uint32_t seed = 0;  // and the generator's seed

    static PuzzleRef Collection(int number, int variants) { return {Kind::Collection, number, variants, 0, 0, 0}; }
    static PuzzleRef Made(int version, int grade, std::uint32_t seed) { return {Kind::Made, 0, 0, version, grade, seed}; }
    bool IsMade() const { return kind == Kind::Made; }

    friend bool operator==(const PuzzleRef&, const PuzzleRef&) = default;
};

// The code of a puzzle, in capitals; empty for a reference no code can hold
// (a number or variants out of range, an unknown version or grade).
std::string PuzzleCode(const PuzzleRef& ref);

enum class CodeProblem {
    None,
    Empty,
    TooLong,
    BadCharacter,  // a character no code holds
    Mistyped,      // the check does not agree, or the code is not as the game writes it
    Newer,         // of a newer Trepix: a version or a collection puzzle this game lacks
    UnknownKind,
};

struct CodeReading {
    std::optional<PuzzleRef> ref;
    CodeProblem problem = CodeProblem::None;
    char badCharacter = 0;  // with BadCharacter: the first one
};

// Reads a code as a player typed it; puzzleCount is the number of puzzles
// the collection holds.
CodeReading ReadPuzzleCode(std::string_view text, int puzzleCount);

// One German line (UTF-8) for the player about a code that cannot be read.
std::string CodeProblemText(const CodeReading& reading);

}  // namespace trepix
