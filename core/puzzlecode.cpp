#include "puzzlecode.h"

#include "game.h"
#include "grades.h"

#include <algorithm>

namespace trepix {

namespace {

constexpr std::uint64_t Base = CodeAlphabet.size();  // 31, a prime
// The kinds of code, in the payload's lowest two bits. Kinds 2 and 3 are
// left for later versions.
constexpr std::uint64_t KindCollection = 0;
constexpr std::uint64_t KindMade = 1;
constexpr int MaxCollectionNumber = (1 << 20) - 1;
constexpr int MaxVersion = 15;
// The payload of the longest code: no code holds more.
constexpr std::uint64_t MaxPayload = std::uint64_t{1} << 50;

// The check character's value: each digit weighted by its place (1, 2, ...)
// modulo the prime base. A digit changed alters the sum by a non-zero
// multiple of a weight below the base; two neighbours swapped alter it by
// their difference.
int CheckValue(std::string_view digits)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (i + 1) * CodeAlphabet.find(digits[i]);
    return static_cast<int>(sum % Base);
}

std::optional<std::uint64_t> Payload(const PuzzleRef& ref)
{
    if (!ref.IsMade()) {
        if (ref.number < 1 || ref.number > MaxCollectionNumber || ref.variants < 0 ||
            ref.variants > Game::AllVariants)
            return std::nullopt;
        return ((std::uint64_t(ref.number) << 4 | std::uint64_t(ref.variants)) << 2) | KindCollection;
    }
    if (ref.version < 1 || ref.version > MaxVersion || !IsGrade(ref.grade))
        return std::nullopt;
    return (((std::uint64_t(ref.seed) << 3 | std::uint64_t(ref.grade)) << 4 | std::uint64_t(ref.version)) << 2) |
           KindMade;
}

}  // namespace

std::string PuzzleCode(const PuzzleRef& ref)
{
    const auto payload = Payload(ref);
    if (!payload)
        return {};
    std::string digits;
    for (std::uint64_t rest = *payload; rest > 0 || digits.empty(); rest /= Base)
        digits += CodeAlphabet[rest % Base];
    std::reverse(digits.begin(), digits.end());
    return digits + CodeAlphabet[static_cast<std::size_t>(CheckValue(digits))];
}

CodeReading ReadPuzzleCode(std::string_view text, int puzzleCount)
{
    CodeReading reading;
    const auto fail = [&reading](CodeProblem problem) {
        reading.problem = problem;
        return reading;
    };
    std::string code;
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == '\t')
            continue;
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (CodeAlphabet.find(upper) == std::string_view::npos) {
            reading.badCharacter = c;
            return fail(CodeProblem::BadCharacter);
        }
        if (code.size() == MaxCodeLength)
            return fail(CodeProblem::TooLong);
        code += upper;
    }
    if (code.empty())
        return fail(CodeProblem::Empty);
    if (code.size() < 2)
        return fail(CodeProblem::Mistyped);
    const std::string_view digits = std::string_view(code).substr(0, code.size() - 1);
    if (CodeAlphabet[static_cast<std::size_t>(CheckValue(digits))] != code.back())
        return fail(CodeProblem::Mistyped);
    std::uint64_t payload = 0;
    for (const char c : digits) {
        payload = payload * Base + CodeAlphabet.find(c);
        if (payload > MaxPayload)
            return fail(CodeProblem::Mistyped);
    }
    PuzzleRef ref;
    switch (payload & 3) {
    case KindCollection:
        ref = PuzzleRef::Collection(static_cast<int>(std::min<std::uint64_t>(payload >> 6, MaxCollectionNumber + 1)),
                                    static_cast<int>(payload >> 2 & 15));
        if (ref.number < 1)
            return fail(CodeProblem::Mistyped);
        if (payload >> 6 > MaxCollectionNumber)
            return fail(CodeProblem::Mistyped);
        if (ref.number > puzzleCount)
            return fail(CodeProblem::Newer);
        break;
    case KindMade:
        if (payload >> 9 > UINT32_MAX)
            return fail(CodeProblem::Mistyped);
        ref = PuzzleRef::Made(static_cast<int>(payload >> 2 & 15), static_cast<int>(payload >> 6 & 7),
                              static_cast<std::uint32_t>(payload >> 9));
        if (ref.version < 1 || !IsGrade(ref.grade))
            return fail(CodeProblem::Mistyped);
        if (ref.version > NewestMadeVersion)
            return fail(CodeProblem::Newer);
        break;
    default:
        return fail(CodeProblem::UnknownKind);
    }
    // Only the code as the game writes it names the puzzle: a leading
    // zero digit, say, is a typing slip.
    if (PuzzleCode(ref) != code)
        return fail(CodeProblem::Mistyped);
    reading.ref = ref;
    return reading;
}

std::string CodeProblemText(const CodeReading& reading)
{
    switch (reading.problem) {
    case CodeProblem::None: return {};
    case CodeProblem::Empty: return "Bitte einen Rätsel-Code eingeben.";
    case CodeProblem::TooLong: return "Ein Rätsel-Code hat höchstens 12 Zeichen.";
    case CodeProblem::BadCharacter:
        return "Rätsel-Codes bestehen aus den Ziffern 2 bis 9 und den Buchstaben außer I, L und O.";
    case CodeProblem::Mistyped: return "Dieser Code ist verschrieben: bitte Zeichen für Zeichen prüfen.";
    case CodeProblem::Newer: return "Dieser Code stammt aus einer neueren Trepix-Version.";
    case CodeProblem::UnknownKind: return "Diese Art von Code kennt Trepix nicht.";
    }
    return {};
}

}  // namespace trepix
