/*
 * Pins the text codes that stand for puzzles. PuzzleCode turns a PuzzleRef into text, and
 * ReadPuzzleCode turns text back into a reading that holds either the reference or the problem
 * found. Fixed pairs hold the exact texts in place, round trips over many references show that
 * nothing is lost and that no two puzzles share a code, and altered codes must name no puzzle. The
 * reader is also told the size of the collection, because a well-formed code may name a puzzle
 * beyond its end.
 */
#include "enteredpuzzle.h"
#include "game.h"
#include "grades.h"
#include "puzzlecode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace trepix {
namespace {

// The collection size handed to the reader: number 88 still reads back, while 89 is reported as
// CodeProblem::Newer.
constexpr int Puzzles = 88;

// Codes written down once: the same puzzle must get the same code in every
// later Trepix, or codes passed on would name other puzzles.
struct FrozenCode {
    const char* code;
    PuzzleRef ref;
};
// The three made puzzles include both ends of the 32-bit seed range, 0 and 4'294'967'295. Of the
// variant sets, 15 is the highest that gets a code, as 16 is refused further down.
const FrozenCode Frozen[] = {
    {"448", PuzzleRef::Collection(1, 0)},
    {"7XNU", PuzzleRef::Collection(88, 15)},
    {"37EJ", PuzzleRef::Collection(17, Game::VariantTranspose | Game::VariantMirror)},
    {"49J", PuzzleRef::Made(1, GradeGentle, 0)},
    {"4KXSNPU9ZY", PuzzleRef::Made(1, GradeHard, 4'294'967'295u)},
    {"4B8WFMAE8", PuzzleRef::Made(1, GradeTough, 123'456'789u)},
};

TEST(PuzzleCode, FrozenCodesNameTheirPuzzles)
{
    // Both directions are held against the literal text. A round trip alone would still pass if
    // writer and reader changed together, though codes already passed on would then fail.
    for (const auto& [code, ref] : Frozen) {
        EXPECT_EQ(PuzzleCode(ref), code);
        const CodeReading reading = ReadPuzzleCode(code, Puzzles);
        EXPECT_EQ(reading.problem, CodeProblem::None) << code;
        EXPECT_EQ(reading.ref, ref) << code;
    }
}

// The collection's first puzzle as a player enters it from paper.
TEST(PuzzleCode, FrozenEnteredCodeNamesItsPuzzle)
{
    // Each row has nine cells. A digit written directly after # belongs to that black cell, so
    // "#4" is one cell, not two.
    const auto entered = ReadEnteredPuzzle("#  .  2  .  #4 .  .  #  #\n"
                                           "4  5  .  .  .  #9 .  6  .\n"
                                           ".  .  #  #  .  .  #7 .  .\n"
                                           "#6 .  .  8  #  .  .  .  #\n"
                                           "#5 .  .  9  .  #3 .  .  #\n"
                                           ".  9  .  6  5  #  #  .  .\n"
                                           ".  .  #  .  6  .  #  2  .\n"
                                           "#  .  .  #1 .  .  .  .  #2\n"
                                           "#  .  .  #  #  .  .  .  #\n");
    // This has to stop the test, because entered.puzzle is dereferenced below.
    ASSERT_TRUE(entered.puzzle) << entered.problem;
    const char* const code = "5X2ZUQR62C3DXQPR6KBRV88UDZTQHC49GZSZES34ZAN";
    EXPECT_EQ(PuzzleCode(PuzzleRef::Entered(*entered.puzzle)), code);
    EXPECT_EQ(ReadPuzzleCode(code, Puzzles).ref, PuzzleRef::Entered(*entered.puzzle));
}

TEST(PuzzleCode, EveryCodeIsShortAndReadsBackAsItsPuzzle)
{
    // One set serves both loops, so a made puzzle whose code equals a collection puzzle's fails
    // too: insert reports false in second for a text already present.
    std::set<std::string> codes;
    for (int number = 1; number <= Puzzles; ++number)
        for (int variants = 0; variants <= Game::AllVariants; ++variants) {
            const PuzzleRef ref = PuzzleRef::Collection(number, variants);
            const std::string code = PuzzleCode(ref);
            EXPECT_LE(code.size(), 5u);
            EXPECT_TRUE(codes.insert(code).second) << code;
            EXPECT_EQ(ReadPuzzleCode(code, Puzzles).ref, ref);
        }
    // Both ends of the seed range are here, along with 65'535, the last value that fits 16 bits.
    for (std::uint32_t seed : {0u, 1u, 30u, 31u, 65'535u, 2'000'000'000u, 4'294'967'295u})
        for (int grade = 1; grade <= GradeCount; ++grade) {
            const PuzzleRef ref = PuzzleRef::Made(1, grade, seed);
            const std::string code = PuzzleCode(ref);
            EXPECT_LE(code.size(), std::size_t(MaxCodeLength));
            EXPECT_TRUE(codes.insert(code).second) << code;
            EXPECT_EQ(ReadPuzzleCode(code, Puzzles).ref, ref);
        }
}

TEST(PuzzleCode, CaseBlanksAndHyphensDoNotMatter)
{
    // The split below needs a code of at least five characters, as substr throws when its start
    // lies past the end. A seed of 0 can give a code as short as "49J", so a large one is used.
    const std::string code = PuzzleCode(PuzzleRef::Made(1, GradeModerate, 987'654'321u));
    std::string lower;
    // The cast to unsigned char keeps tolower defined where char is signed and could be negative.
    for (char c : code)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string spaced = " " + code.substr(0, 5) + "-" + code.substr(5) + "\t";
    for (const std::string& typed : {lower, spaced})
        EXPECT_EQ(ReadPuzzleCode(typed, Puzzles).ref, PuzzleRef::Made(1, GradeModerate, 987'654'321u)) << typed;
}

// Every code with one character changed, and every code with two
// neighbours swapped, is caught: it names no puzzle at all.
TEST(PuzzleCode, EveryOneCharacterSlipIsCaught)
{
    for (const PuzzleRef& ref : {PuzzleRef::Collection(42, 5), PuzzleRef::Made(1, GradeTough, 3'141'592'653u)}) {
        const std::string code = PuzzleCode(ref);
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (const char c : CodeAlphabet) {
                // Putting the same character back would give the valid code again, which does name
                // a puzzle.
                if (c == code[i])
                    continue;
                std::string slip = code;
                slip[i] = c;
                EXPECT_FALSE(ReadPuzzleCode(slip, Puzzles).ref) << slip;
            }
            // Swapping two equal neighbours changes nothing, so such a pair is passed over.
            if (i + 1 < code.size() && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_FALSE(ReadPuzzleCode(swapped, Puzzles).ref) << swapped;
            }
            // At the last character i + 1 equals the size, which substr accepts and answers with
            // an empty string.
            EXPECT_FALSE(ReadPuzzleCode(code.substr(0, i) + code.substr(i + 1), Puzzles).ref) << "without " << i;
        }
    }
}

TEST(PuzzleCode, BadInputIsToldAndNamesNoPuzzle)
{
    // A code that names a puzzle only a larger collection has, and a made
    // puzzle of a later generator, come from a newer Trepix.
    const std::string laterPuzzle = PuzzleCode(PuzzleRef::Collection(Puzzles + 1, 0));
    const std::string laterVersion = PuzzleCode(PuzzleRef::Made(NewestMadeVersion + 1, GradeGentle, 7));
    // Several cases are small changes to the frozen "448": "449" alters its last character, "44O"
    // and "441" end in characters outside the alphabet, and "2448" puts a 2 in front.
    const struct {
        std::string text;
        CodeProblem problem;
    } cases[] = {
        {"", CodeProblem::Empty},
        {"  - ", CodeProblem::Empty},
        {std::string(MaxCodeLength + 1, '2'), CodeProblem::TooLong},
        {"2345678923456", CodeProblem::Mistyped},  // longer than a collection or made puzzle's code
        {"55", CodeProblem::UnknownKind},
        {"44O", CodeProblem::BadCharacter},
        {"441", CodeProblem::BadCharacter},
        {"Rätsel", CodeProblem::BadCharacter},
        {"4", CodeProblem::Mistyped},
        {"449", CodeProblem::Mistyped},
        {"2448", CodeProblem::Mistyped},  // a leading zero: not as the game writes it
        {laterPuzzle, CodeProblem::Newer},
        {laterVersion, CodeProblem::Newer},
    };
    for (const auto& [text, problem] : cases) {
        const CodeReading reading = ReadPuzzleCode(text, Puzzles);
        EXPECT_EQ(reading.problem, problem) << text;
        EXPECT_FALSE(reading.ref) << text;
        EXPECT_FALSE(CodeProblemText(reading).empty()) << text;
    }
    EXPECT_EQ(ReadPuzzleCode("44O", Puzzles).badCharacter, 'O');
}

// Entered puzzles of every density, drawn by a fixed generator: from an
// empty white board to one whose every cell shows a digit.
std::vector<Puzzle> EnteredSamples()
{
    // Sample 0 stays as constructed, the empty board; sample 1 is filled by the loop below, and
    // the drawn ones follow from index 2.
    std::vector<Puzzle> samples(2);
    for (int i = 0; i < BoardCells; ++i) {
        samples[1].black[i] = i % 4 == 1;
        samples[1].shown[i] = static_cast<std::uint8_t>(i % 9 + 1);
    }
    // The standard fixes the numbers mt19937 gives for a seed, and plain remainders keep them the
    // same with every library. A cell takes a third draw only when it shows a digit, so changing
    // one condition shifts all later cells.
    std::mt19937 random(29);
    for (const int percent : {5, 20, 35, 50, 80, 100}) {
        Puzzle puzzle;
        for (int i = 0; i < BoardCells; ++i) {
            puzzle.black[i] = random() % 100 < 25;
            if (static_cast<int>(random() % 100) < percent)
                puzzle.shown[i] = static_cast<std::uint8_t>(random() % 9 + 1);
        }
        samples.push_back(puzzle);
    }
    return samples;
}

TEST(PuzzleCode, EnteredPuzzlesReadBackAsEntered)
{
    std::set<std::string> codes;
    for (const Puzzle& puzzle : EnteredSamples()) {
        // The grade is given here but left out of the expected reference below, which shows that
        // reading does not bring it back.
        const std::string code = PuzzleCode(PuzzleRef::Entered(puzzle, GradeTough));
        ASSERT_FALSE(code.empty());
        EXPECT_LE(code.size(), std::size_t(MaxCodeLength));
        EXPECT_TRUE(codes.insert(code).second) << code;
        const CodeReading reading = ReadPuzzleCode(code, Puzzles);
        ASSERT_TRUE(reading.ref) << code;
        // The grade is no part of the code.
        EXPECT_EQ(*reading.ref, PuzzleRef::Entered(puzzle)) << code;
    }
    // The empty board says little.
    EXPECT_LE(PuzzleCode(PuzzleRef::Entered({})).size(), 4u);
}

TEST(PuzzleCode, TheLongestEnteredCodeFits)
{
    // Every cell showing a digit, with as many black cells as make the
    // layout's rank longest.
    std::size_t longest = 0;
    // Runs from no black cell to all of them, with the black ones at the end of the board. Each
    // cell shows 9, the highest digit a code can hold.
    for (int blackCount = 0; blackCount <= BoardCells; ++blackCount) {
        Puzzle puzzle;
        for (int i = 0; i < BoardCells; ++i) {
            puzzle.black[i] = i >= BoardCells - blackCount;
            puzzle.shown[i] = 9;
        }
        const std::string code = PuzzleCode(PuzzleRef::Entered(puzzle));
        longest = std::max(longest, code.size());
        EXPECT_EQ(ReadPuzzleCode(code, Puzzles).ref, PuzzleRef::Entered(puzzle)) << blackCount;
    }
    EXPECT_LE(longest, std::size_t(MaxCodeLength));
    // Bounds the limit from above as well: if the longest code had 60 characters, MaxCodeLength
    // could only be 60, 61 or 62.
    EXPECT_GE(longest, std::size_t(MaxCodeLength) - 2);
}

TEST(PuzzleCode, EveryOneCharacterSlipInAnEnteredCodeIsCaught)
{
    // Index 4 is the sample drawn at 35 percent, after the two fixed boards and those at 5 and 20.
    const std::string code = PuzzleCode(PuzzleRef::Entered(EnteredSamples()[4]));
    ASSERT_GT(code.size(), 31u);  // past where the check's weights begin again
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char c : CodeAlphabet) {
            std::string slip = code;
            slip[i] = c;
            if (c != code[i]) {
                EXPECT_FALSE(ReadPuzzleCode(slip, Puzzles).ref) << slip;
            }
        }
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_FALSE(ReadPuzzleCode(swapped, Puzzles).ref) << swapped;
        }
    }
}

TEST(PuzzleCode, ReferencesNoCodeCanHoldGetNone)
{
    Puzzle beyondNine;
    beyondNine.shown[40] = 10;
    EXPECT_EQ(PuzzleCode(PuzzleRef::Entered(beyondNine)), "");
    // Each reference has one part out of range. The writer does not know the collection's size or
    // stop at the newest version: Puzzles + 1 and NewestMadeVersion + 1 do get codes, and it is
    // the reader that reports them as newer.
    for (const PuzzleRef& ref : {PuzzleRef::Collection(0, 0), PuzzleRef::Collection(1, 16), PuzzleRef::Collection(-3, 0),
                                 PuzzleRef::Made(0, GradeGentle, 1), PuzzleRef::Made(1, 0, 1),
                                 PuzzleRef::Made(1, GradeCount + 1, 1), PuzzleRef::Made(16, GradeGentle, 1)})
        EXPECT_EQ(PuzzleCode(ref), "");
}

}  // namespace
}  // namespace trepix
