/*
 * Checks how a list of solved games is turned into best times per puzzle and per grade. Small
 * helpers build solve records and expected summaries; the tests pass the records to TimesByPuzzle
 * and TimesByGrade, directly or after RecordSolved has added them to a StoreData, and compare
 * whole vectors, so order and counts matter as much as the times. The summaries are computed
 * afresh from the full list on each call, and the tests share no state.
 */
#include "besttimes.h"
#include "codetext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace trepix {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the type it prints; elsewhere a failure would not use it.
inline void PrintTo(const PuzzleTimes& t, std::ostream* os)
{
    *os << "{puzzle " << t.puzzle << " " << t.code.toStdString() << ", best " << t.bestMilliseconds << ", solved " << t.timesSolved << "}";
}
inline void PrintTo(const GradeTimes& t, std::ostream* os)
{
    *os << "{grade " << t.grade << ", best " << t.bestMilliseconds << ", mean " << t.meanMilliseconds
        << ", solved " << t.timesSolved << "}";
}
}  // namespace trepix

namespace {

using trepix::GradeTimes;
using trepix::PuzzleTimes;
using trepix::SolvedGame;
using trepix::StoreData;

// The date is fixed and the aids are empty, so two calls with the same arguments give equal
// records and can be compared with ==.
SolvedGame Solve(int puzzle, int grade, qint64 ms, int variants = 0)
{
    return SolvedGame{trepix::CollectionCode(puzzle, variants), grade, ms, {}, QDate(2024, 5, 1)};
}

QString MadeCode(int grade, std::uint32_t seed)
{
    return trepix::CodeText(trepix::PuzzleRef::Made(1, grade, seed));
}

// The grade goes into both the code and the record, so the two agree.
SolvedGame SolveMade(int grade, std::uint32_t seed, qint64 ms)
{
    return SolvedGame{MadeCode(grade, seed), grade, ms, {}, QDate(2024, 5, 1)};
}

// The code is built without variants, so this is also the summary expected for solves recorded in
// disguise.
PuzzleTimes Times(int puzzle, qint64 best, int solved)
{
    return PuzzleTimes{trepix::CollectionCode(puzzle), puzzle, best, solved};
}

TEST(StoreBestTimes, RecordSolvedAppends)
{
    StoreData data;
    // Set beforehand so that the last check can tell whether recording a solve disturbs the rest
    // of the data.
    data.difficulty = 2;
    trepix::RecordSolved(data, Solve(3, 1, 900));
    trepix::RecordSolved(data, Solve(3, 1, 900));
    // Two identical solves stay two entries: nothing merges duplicates on recording.
    const std::vector<SolvedGame> expected = {Solve(3, 1, 900), Solve(3, 1, 900)};
    EXPECT_EQ(data.solved, expected);
    EXPECT_EQ(data.difficulty, 2);
}

// One puzzle solved again and again: each step's solve and what the
// summary must say afterwards.
TEST(StoreBestTimes, FasterSolveBecomesTheBestSlowerDoesNot)
{
    struct Step {
        qint64 ms;
        qint64 best;
    };
    // best is the smallest time up to and including that step. The closing 0 must win as well, so
    // a time of zero counts as a real time and not as "none yet".
    const Step steps[] = {
        {300'000, 300'000},  // the first solve is the best
        {250'000, 250'000},  // faster
        {400'000, 250'000},  // slower
        {250'000, 250'000},  // as fast
        {249'999, 249'999},  // one millisecond faster
        {0, 0},
    };
    StoreData data;
    trepix::RecordSolved(data, Solve(9, 2, 1000));  // another puzzle, faster than most steps
    int solved = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ms);
        trepix::RecordSolved(data, Solve(7, 2, step.ms));
        ++solved;
        // data keeps growing through the loop: after the third step puzzle 7 has 300000, 250000
        // and 400000, giving best 250000 and solved 3. Puzzle 9 must stay at 1000 and one solve
        // throughout.
        const std::vector<PuzzleTimes> expected = {Times(7, step.best, solved), Times(9, 1000, 1)};
        EXPECT_EQ(trepix::TimesByPuzzle(data.solved), expected);
    }
}

TEST(StoreBestTimes, PuzzlesComeInAscendingOrder)
{
    // The two solves of puzzle 40 are not neighbours, so grouping may not rely on adjacent
    // entries; they become best 3, solved 2.
    const std::vector<SolvedGame> solved = {Solve(40, 1, 5), Solve(2, 1, 7), Solve(40, 1, 3), Solve(11, 1, 9)};
    const std::vector<PuzzleTimes> expected = {Times(2, 7, 1), Times(11, 9, 1), Times(40, 3, 2)};
    EXPECT_EQ(trepix::TimesByPuzzle(solved), expected);
}

// A collection puzzle is one puzzle however it was disguised, and named by
// its code as written; each made puzzle is one of its own, after the
// collection's; a code of a newer Trepix counts as it stands.
TEST(StoreBestTimes, PuzzlesAreTheirCodesWhateverTheirDisguises)
{
    const QString newer = trepix::CodeText(trepix::PuzzleRef::Made(2, 3, 5));
    // By grade, the times 900, 800 and 1000 give best 800 and mean 900; 50, 60, 40 and 70 add up
    // to 220, so mean 55 over four solves.
    const std::vector<SolvedGame> solved = {
        SolveMade(3, 77, 50), Solve(12, 2, 900, trepix::Game::VariantInvert), Solve(12, 2, 800, trepix::Game::AllVariants),
        SolveMade(3, 78, 60), Solve(12, 2, 1000), SolveMade(3, 77, 40),
        SolvedGame{newer, 3, 70, {}, QDate(2024, 5, 1)},
    };
    std::vector<PuzzleTimes> expected = {Times(12, 800, 3), {MadeCode(3, 77), 0, 40, 2}, {MadeCode(3, 78), 0, 60, 1},
                                         {newer, 0, 70, 1}};
    // The order of the codes' text is not known here, so the entries after the collection puzzle
    // are sorted by code, the order the summary must have.
    std::sort(expected.begin() + 1, expected.end(),
              [](const PuzzleTimes& a, const PuzzleTimes& b) { return a.code < b.code; });
    EXPECT_EQ(trepix::TimesByPuzzle(solved), expected);
    // Every grade counts made puzzles too.
    EXPECT_EQ(trepix::TimesByGrade(solved),
              (std::vector<GradeTimes>{{2, 800, 900, 3}, {3, 40, 55, 4}}));
}

TEST(StoreBestTimes, GradesGiveBestAndRoundedMean)
{
    struct Case {
        const char* name;
        std::vector<SolvedGame> solved;
        std::vector<GradeTimes> expected;
    };
    // The rounding cases work out as 2001 / 2 = 1000.5, up to 1001; 3001 / 3 = 1000.33, down to
    // 1000; and 3002 / 3 = 1000.67, up to 1001.
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {Solve(1, 3, 1234)}, {{3, 1234, 1234, 1}}},
        {"half rounds up", {Solve(1, 1, 1000), Solve(2, 1, 1001)}, {{1, 1000, 1001, 2}}},
        {"below half rounds down", {Solve(1, 1, 1000), Solve(1, 1, 1000), Solve(2, 1, 1001)}, {{1, 1000, 1000, 3}}},
        {"above half rounds up", {Solve(1, 1, 1000), Solve(1, 1, 1001), Solve(2, 1, 1001)}, {{1, 1000, 1001, 3}}},
        {"grades apart and ascending",
         {Solve(5, 4, 600'000), Solve(6, 2, 90'000), Solve(7, 4, 300'000), Solve(8, 2, 30'000)},
         {{2, 30'000, 60'000, 2}, {4, 300'000, 450'000, 2}}},
        {"no grade after every grade",
         {Solve(5, trepix::NoGrade, 700), Solve(6, 4, 600), Solve(7, 1, 100), Solve(8, trepix::NoGrade, 900)},
         {{1, 100, 100, 1}, {4, 600, 600, 1}, {trepix::NoGrade, 700, 800, 2}}},
        {"longest times do not overflow",
         {Solve(1, 1, trepix::MaxStoredMilliseconds), Solve(2, 1, trepix::MaxStoredMilliseconds)},
         {{1, trepix::MaxStoredMilliseconds, trepix::MaxStoredMilliseconds, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trepix::TimesByGrade(c.solved), c.expected);
    }
}

}  // namespace
