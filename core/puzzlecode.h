// A short code for every puzzle, so that a player can pass a game on: a
// collection game's code names its puzzle and disguises, a made game's code
// the generator's version, the grade and the seed, and an entered puzzle's
// code writes out its layout, clues and givens (about 40 characters for a
// puzzle as newspapers print them). Codes are at most MaxCodeLength
// characters of CodeAlphabet, which leaves out the easily confused 0, 1, I,
// L and O; case, blanks and hyphens do not matter. The last character is a
// check: a code with one character wrong, or two neighbours swapped, is
// never read as another puzzle.
#pragma once

#include "puzzle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trepix {

inline constexpr std::string_view CodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
// The code of a collection or made puzzle has at most MaxShortCodeLength
// characters; that of an entered puzzle with every cell shown the most.
inline constexpr int MaxShortCodeLength = 12;
inline constexpr int MaxCodeLength = 75;
// The newest version of the generator this game knows; every earlier one
// stays reachable.
inline constexpr int NewestMadeVersion = 1;

// Which puzzle, and how it is laid out.
struct PuzzleRef {
    enum class Kind { Collection, Made, Entered };
    Kind kind = Kind::Collection;
    int number = 0;          // a collection puzzle, 1..
    int variants = 0;        // its disguises, Game::Variant* bits
    int version = 0;         // a made puzzle: the generator's version
    // The grade a made puzzle was made for; an entered puzzle's grade as
    // the grader found it (0 when it needs trying), which its code leaves
    // out: a code read gives 0.
    int grade = 0;
    std::uint32_t seed = 0;  // a made puzzle: the generator's seed
    Puzzle entered;          // an entered puzzle as the player entered it, without solution

    static PuzzleRef Collection(int number, int variants)
    {
        PuzzleRef ref;
        ref.number = number;
        ref.variants = variants;
        return ref;
    }
    static PuzzleRef Made(int version, int grade, std::uint32_t seed)
    {
        PuzzleRef ref;
        ref.kind = Kind::Made;
        ref.version = version;
        ref.grade = grade;
        ref.seed = seed;
        return ref;
    }
    static PuzzleRef Entered(const Puzzle& entered, int grade = 0)
    {
        PuzzleRef ref;
        ref.kind = Kind::Entered;
        ref.entered = entered;
        ref.grade = grade;
        return ref;
    }
    bool IsCollection() const { return kind == Kind::Collection; }
    bool IsMade() const { return kind == Kind::Made; }
    bool IsEntered() const { return kind == Kind::Entered; }

    friend bool operator==(const PuzzleRef&, const PuzzleRef&) = default;
};

// The code of a puzzle, in capitals; empty for a reference no code can hold
// (a number or variants out of range, an unknown version or grade, an
// entered cell with a digit above 9).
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
