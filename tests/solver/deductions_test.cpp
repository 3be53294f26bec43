// The deductions on boards that cannot be solved: the form that first
// sees it must say so, since the grader takes that as a contradiction and
// "Tipp" as a wrong entry instead of reasoning on from it.
#include "deductions.h"

#include "board_picture.h"
#include "builtin_puzzles.h"
#include "checker.h"
#include "rng.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace trepix::solver {
namespace {

using test::DigitsOf;
using test::Picture;

// The board of a picture, with the candidates of some cells narrowed.
Deductions Loaded(const Puzzle& problem, const std::vector<std::pair<int, std::string_view>>& marks)
{
    Deductions board(problem);
    for (const auto& [cell, digits] : marks)
        board.Candidates()[cell] = DigitsOf(digits);
    return board;
}

// The first form, from the easiest, with a unit that finds the board broken.
std::optional<StepForm> FirstToSeeItBroken(const Deductions& board)
{
    for (int f = 0; f < StepFormCount; ++f) {
        bool broken = false;
        board.Each(static_cast<StepForm>(f), [&broken](const Conclusion& conclusion) {
            broken |= conclusion.broken;
            return true;
        });
        if (broken)
            return static_cast<StepForm>(f);
    }
    return std::nullopt;
}

TEST(DeductionsTest, ABrokenBoardIsToldByTheFirstFormThatSeesIt)
{
    const struct {
        const char* name;
        Puzzle problem;
        std::vector<std::pair<int, std::string_view>> marks;
        StepForm form;
    } cases[] = {
        {"the row and the column hold every candidate of a cell", Picture({"12345678."}), {{8, "12"}},
         StepForm::LastDigit},
        {"a digit twice in a row", Picture({"1.1######"}), {}, StepForm::PlacedDigit},
        {"a value beside a clue of the same digit", Picture({"A1.######"}), {}, StepForm::PlacedDigit},
        {"1 and 4 in a run of three", Picture({"1.4######"}), {}, StepForm::OnlyPlace},
        {"three cells of a row that can take only 1 and 2", Picture({"........."}),
         {{0, "12"}, {1, "12"}, {2, "12"}}, StepForm::NakedSet},
        {"a run that must hold 2 and 3 with one cell to take them", Picture({".....#..."}),
         {{0, "23"}, {1, "1456"}, {2, "1456"}, {3, "1456"}, {4, "1456"}}, StepForm::HiddenSet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<StepForm> form = FirstToSeeItBroken(Loaded(c.problem, c.marks));
        ASSERT_TRUE(form.has_value());
        EXPECT_EQ(static_cast<int>(*form), static_cast<int>(c.form));
    }
    // A board that can still be solved is broken for none of them.
    EXPECT_FALSE(FirstToSeeItBroken(Loaded(Picture({"1.3######"}), {})).has_value());
}

// Applies sweeps in turn, each a function of the board and a visit, until
// every one has gone over the board as it is and struck nothing. Returns
// false when a conclusion is broken or leaves a cell without candidate.
template <typename Sweep>
bool UntilQuiet(Deductions& board, const std::vector<Sweep>& sweeps)
{
    bool possible = true;
    bool changed = false;
    const Deductions::Visit take = [&](const Conclusion& conclusion) {
        return possible = board.Take(conclusion, changed);
    };
    for (std::size_t k = 0, idle = 0; idle < sweeps.size() && possible; k = (k + 1) % sweeps.size()) {
        changed = false;
        sweeps[k](board, take);
        idle = changed ? 0 : idle + 1;
    }
    return possible;
}

// The exact solver sweeps the three run forms together, each run's ranges
// found once; applied until nothing changes, that must leave what the forms
// leave one by one. On collection puzzles with givens gone, some given
// changed and some cell turned black: boards the forms solve, leave open
// or find broken.
TEST(DeductionsTest, TheSweepOverTheRunsLeavesWhatItsFormsLeave)
{
    using Sweep = std::function<void(Deductions&, const Deductions::Visit&)>;
    const auto form = [](StepForm f) { return Sweep([f](Deductions& b, const Deductions::Visit& v) { b.Each(f, v); }); };
    const std::vector<Sweep> oneByOne = {form(StepForm::PlacedDigit), form(StepForm::RunRanges),
                                         form(StepForm::OnlyPlace), form(StepForm::Required)};
    const std::vector<Sweep> together = {form(StepForm::PlacedDigit),
                                         [](Deductions& b, const Deductions::Visit& v) { b.EachAboutRuns(v); }};
    const auto collection = ReadCollection(BuiltinPuzzleList()).puzzles;
    Rng rng(4711);
    int open = 0;
    int broken = 0;
    for (int round = 0; round < 300; ++round) {
        const Puzzle& puzzle = collection[static_cast<std::size_t>(rng.Below(static_cast<int>(collection.size())))].puzzle;
        // What the player sees of it, with some givens taken away.
        Puzzle problem = puzzle;
        problem.solution = {};
        for (int cell = 0; cell < CellCount; ++cell)
            if (!problem.black[cell] && rng.Below(3) == 0)
                problem.shown[cell] = 0;
        const int changed = rng.Below(CellCount);
        if (!problem.black[changed] && round % 2 == 0)
            problem.shown[changed] = static_cast<std::uint8_t>(rng.Between(1, 9));
        if (round % 3 == 0) {
            const int cell = rng.Below(CellCount);
            problem.black[cell] = true;
            problem.shown[cell] = 0;
        }
        Deductions first(problem);
        Deductions second(problem);
        const bool possible = UntilQuiet(first, oneByOne);
        ASSERT_EQ(UntilQuiet(second, together), possible) << "round " << round;
        if (possible) {
            EXPECT_EQ(second.Candidates(), first.Candidates()) << "round " << round;
        }
        (possible ? open : broken) += 1;
    }
    // Both kinds of board were met.
    EXPECT_GT(open, 50);
    EXPECT_GT(broken, 50);
}

}  // namespace
}  // namespace trepix::solver
