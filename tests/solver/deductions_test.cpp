// The deductions on boards that cannot be solved: the form that first
// sees it must say so, since the grader takes that as a contradiction and
// "Tipp" as a wrong entry instead of reasoning on from it.
#include "deductions.h"

#include "board_picture.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace trepix::solver
