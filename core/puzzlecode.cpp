#include "puzzlecode.h"

#include "bignumber.h"
#include "game.h"
#include "grades.h"

#include <algorithm>
#include <array>
#include <vector>

namespace trepix {

namespace {

constexpr std::uint64_t Base = CodeAlphabet.size();  // 31, a prime
// The kinds of code, in the payload's lowest two bits. Kind 3 is left for
// later versions.
constexpr std::uint64_t KindCollection = 0;
constexpr std::uint64_t KindMade = 1;
constexpr std::uint64_t KindEntered = 2;
constexpr int KindBits = 2;
constexpr int MaxCollectionNumber = (1 << 20) - 1;
constexpr int MaxVersion = 15;
// The payload of the longest code: no code holds more.
constexpr std::uint64_t MaxPayload = std::uint64_t{1} << 50;

// The check character's value: each digit weighted by its place (1, 2, ...
// 30, then 1, 2, ... again) modulo the prime base. A digit changed alters
// the sum by a non-zero multiple of a weight that is no multiple of the
// base; two neighbours swapped alter it by their difference times 1 (or
// times 29 where the weights start again), never a multiple of the base.
int CheckValue(std::string_view digits)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (i % (Base - 1) + 1) * CodeAlphabet.find(digits[i]);
    return static_cast<int>(sum % Base);
}

// An entered puzzle's payload, from its lowest bits up: the kind; how many
// cells are black (7 bits) and which, as the rank of that set among all
// sets of as many cells; how many black cells show a clue and which among
// the black cells; how many white cells show a given digit and which among
// the white cells; then every shown digit, cell by cell, as one number in
// base 9. Each count and rank takes just the bits its largest value needs.
constexpr int CountBits = 7;

// Binomial coefficients C(n, k) for n up to the number of cells.
const BigNumber& Binomial(int n, int k)
{
    static const std::vector<std::vector<BigNumber>> table = [] {
        std::vector<std::vector<BigNumber>> rows(BoardCells + 1);
        for (int m = 0; m <= BoardCells; ++m) {
            rows[m].resize(static_cast<std::size_t>(m + 1));
            rows[m][0] = rows[m][m] = BigNumber(1);
            for (int j = 1; j < m; ++j) {
                rows[m][j] = rows[m - 1][j - 1];
                rows[m][j] += rows[m - 1][j];
            }
        }
        return rows;
    }();
    static const BigNumber zero;
    if (k < 0 || n < 0 || k > n)
        return zero;
    return table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// The bits that hold any number below count (count >= 1).
int WidthBelow(const BigNumber& count)
{
    BigNumber largest = count;
    largest -= BigNumber(1);
    return largest.BitLength();
}

int BitsFor(int largest) { return BigNumber(static_cast<std::uint64_t>(largest)).BitLength(); }

BigNumber PowerOfNine(int exponent)
{
    BigNumber power(1);
    for (int i = 0; i < exponent; ++i)
        power.MulAdd(9, 0);
    return power;
}

// The rank of a set of the numbers 0..n-1, chosen[i] telling whether i is
// in it: the sum of C(p, j) over its members p, the j-th smallest (j from
// 1). Sets of the same size get the ranks 0..C(n, size)-1.
BigNumber RankOf(const std::vector<bool>& chosen)
{
    BigNumber rank;
    int j = 0;
    for (int p = 0; p < static_cast<int>(chosen.size()); ++p)
        if (chosen[static_cast<std::size_t>(p)])
            rank += Binomial(p, ++j);
    return rank;
}

// The set of size members of 0..n-1 with a given rank; nothing for a rank
// no such set has.
std::optional<std::vector<bool>> SetOfRank(BigNumber rank, int n, int size)
{
    if (!(rank < Binomial(n, size)))
        return std::nullopt;
    std::vector<bool> chosen(static_cast<std::size_t>(n), false);
    int p = n - 1;
    for (int j = size; j >= 1; --j) {
        while (rank < Binomial(p, j))
            --p;
        rank -= Binomial(p, j);
        chosen[static_cast<std::size_t>(p)] = true;
        --p;
    }
    return chosen;
}

struct Field {
    int width;
    BigNumber value;
};

BigNumber EnteredPayload(const Puzzle& puzzle)
{
    std::vector<Field> fields;
    fields.push_back({KindBits, BigNumber(KindEntered)});
    std::vector<bool> black(BoardCells);
    int blackCount = 0;
    for (int i = 0; i < BoardCells; ++i)
        blackCount += (black[static_cast<std::size_t>(i)] = puzzle.black[static_cast<std::size_t>(i)]) ? 1 : 0;
    fields.push_back({CountBits, BigNumber(static_cast<std::uint64_t>(blackCount))});
    fields.push_back({WidthBelow(Binomial(BoardCells, blackCount)), RankOf(black)});
    for (const bool ofBlack : {true, false}) {
        std::vector<bool> shown;
        int count = 0;
        for (int i = 0; i < BoardCells; ++i)
            if (puzzle.black[static_cast<std::size_t>(i)] == ofBlack) {
                shown.push_back(puzzle.shown[static_cast<std::size_t>(i)] != 0);
                count += shown.back() ? 1 : 0;
            }
        const int cells = static_cast<int>(shown.size());
        fields.push_back({BitsFor(cells), BigNumber(static_cast<std::uint64_t>(count))});
        fields.push_back({WidthBelow(Binomial(cells, count)), RankOf(shown)});
    }
    BigNumber digits;
    int digitCount = 0;
    for (int i = BoardCells; i-- > 0;)
        if (const int digit = puzzle.shown[static_cast<std::size_t>(i)]; digit != 0) {
            digits.MulAdd(9, static_cast<std::uint32_t>(digit - 1));
            ++digitCount;
        }
    fields.push_back({WidthBelow(PowerOfNine(digitCount)), digits});
    BigNumber payload;
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
        payload.ShiftInBits(field->width, field->value);
    return payload;
}

// The entered puzzle a payload of that kind holds; nothing for a payload no
// entered puzzle's code has.
std::optional<Puzzle> EnteredOfPayload(BigNumber payload)
{
    if (payload.ShiftOutBits(KindBits).Low64() != KindEntered)
        return std::nullopt;
    Puzzle puzzle;
    const auto blackCount = static_cast<int>(payload.ShiftOutBits(CountBits).Low64());
    if (blackCount > BoardCells)
        return std::nullopt;
    const auto black = SetOfRank(payload.ShiftOutBits(WidthBelow(Binomial(BoardCells, blackCount))), BoardCells,
                                 blackCount);
    if (!black)
        return std::nullopt;
    for (int i = 0; i < BoardCells; ++i)
        puzzle.black[static_cast<std::size_t>(i)] = (*black)[static_cast<std::size_t>(i)];
    std::array<bool, BoardCells> hasDigit{};
    int digitCount = 0;
    for (const bool ofBlack : {true, false}) {
        std::vector<int> cells;
        for (int i = 0; i < BoardCells; ++i)
            if (puzzle.black[static_cast<std::size_t>(i)] == ofBlack)
                cells.push_back(i);
        const int n = static_cast<int>(cells.size());
        const BigNumber count = payload.ShiftOutBits(BitsFor(n));
        if (BigNumber(static_cast<std::uint64_t>(n)) < count)
            return std::nullopt;
        const int size = static_cast<int>(count.Low64());
        const auto shown = SetOfRank(payload.ShiftOutBits(WidthBelow(Binomial(n, size))), n, size);
        if (!shown)
            return std::nullopt;
        for (int j = 0; j < n; ++j)
            if ((*shown)[static_cast<std::size_t>(j)]) {
                hasDigit[static_cast<std::size_t>(cells[static_cast<std::size_t>(j)])] = true;
                ++digitCount;
            }
    }
    BigNumber digits = payload.ShiftOutBits(WidthBelow(PowerOfNine(digitCount)));
    if (!payload.IsZero())
        return std::nullopt;
    for (int i = 0; i < BoardCells; ++i)
        if (hasDigit[static_cast<std::size_t>(i)])
            puzzle.shown[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(digits.DivMod(9) + 1);
    if (!digits.IsZero())
        return std::nullopt;  // more than the digits hold
    return puzzle;
}

std::optional<BigNumber> Payload(const PuzzleRef& ref)
{
    if (ref.IsEntered()) {
        if (!ref.entered.IsValid())
            return std::nullopt;
        return EnteredPayload(ref.entered);
    }
    if (!ref.IsMade()) {
        if (ref.number < 1 || ref.number > MaxCollectionNumber || ref.variants < 0 ||
            ref.variants > Game::AllVariants)
            return std::nullopt;
        return BigNumber(((std::uint64_t(ref.number) << 4 | std::uint64_t(ref.variants)) << 2) | KindCollection);
    }
    if (ref.version < 1 || ref.version > MaxVersion || !IsGrade(ref.grade))
        return std::nullopt;
    return BigNumber(
        (((std::uint64_t(ref.seed) << 3 | std::uint64_t(ref.grade)) << 4 | std::uint64_t(ref.version)) << 2) |
        KindMade);
}

}  // namespace

std::string PuzzleCode(const PuzzleRef& ref)
{
    const auto payload = Payload(ref);
    if (!payload)
        return {};
    std::string digits;
    for (BigNumber rest = *payload; !rest.IsZero() || digits.empty();)
        digits += CodeAlphabet[rest.DivMod(Base)];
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
    BigNumber number;
    for (const char c : digits)
        number.MulAdd(Base, static_cast<std::uint32_t>(CodeAlphabet.find(c)));
    const std::uint64_t kind = number.Low64() & 3;
    if (kind != KindEntered && (code.size() > MaxShortCodeLength || BigNumber(MaxPayload) < number))
        return fail(CodeProblem::Mistyped);
    const std::uint64_t payload = number.Low64();
    PuzzleRef ref;
    switch (kind) {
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
    case KindEntered: {
        const auto entered = EnteredOfPayload(number);
        if (!entered)
            return fail(CodeProblem::Mistyped);
        ref = PuzzleRef::Entered(*entered);
        break;
    }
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
    case CodeProblem::TooLong:
        return "Ein Rätsel-Code hat höchstens " + std::to_string(MaxCodeLength) + " Zeichen.";
    case CodeProblem::BadCharacter:
        return "Rätsel-Codes bestehen aus den Ziffern 2 bis 9 und den Buchstaben außer I, L und O.";
    case CodeProblem::Mistyped: return "Dieser Code ist verschrieben: bitte Zeichen für Zeichen prüfen.";
    case CodeProblem::Newer: return "Dieser Code stammt aus einer neueren Trepix-Version.";
    case CodeProblem::UnknownKind: return "Diese Art von Code kennt Trepix nicht.";
    }
    return {};
}

}  // namespace trepix
