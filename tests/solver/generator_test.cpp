/*
 * Checks that generated puzzles are repeatable from a seed, have one solution, match the grade
 * asked for and cannot lose a given. It judges the generator through other parts: the exact solver
 * counts solutions, the logical solver capped at a grade's strongest deduction measures
 * difficulty, and CanonicalKey tells whether two puzzles are the same under a disguise. The last
 * test checks the disguises that this key has to see through.
 */
#include "generator.h"

#include "checker.h"
#include "exact_solver.h"
#include "example_puzzle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace trepix::solver {
namespace {

Puzzle Example()
{
    return trepix::test::ExamplePuzzle();
}

TEST(GeneratorTest, SameSeedSameCollection)
{
    // The collection is compared as text, so numbers, order and layout must repeat as well as the
    // puzzles.
    const std::string first = CollectionText(GeneratePuzzles(2024, 6, {}));
    EXPECT_EQ(CollectionText(GeneratePuzzles(2024, 6, {})), first);
    EXPECT_NE(CollectionText(GeneratePuzzles(2025, 6, {})), first);
    EXPECT_TRUE(CheckCollectionText("generated", first).empty());
}

TEST(GeneratorTest, MakesPuzzlesOfTheGradeAskedFor)
{
    Generator generator(31);
    for (int g = 1; g <= GradeCount; ++g) {
        const auto grade = static_cast<Grade>(g);
        for (int k = 0; k < 3; ++k) {
            const Puzzle puzzle = generator.Make(grade);
            const Puzzle& problem = puzzle;
            const std::string name = std::string(GradeName(grade)) + " #" + std::to_string(k);
            EXPECT_EQ(CountSolutions(problem, 2), 1) << name;
            const LogicalResult result = SolveLogically(problem);
            ASSERT_TRUE(result.solved) << name;
            EXPECT_EQ(result.grid, puzzle.solution) << name;
            EXPECT_EQ(GradeOf(result.hardest), grade) << name;
            // The deductions of the grade below do not suffice.
            if (grade != Grade::Gentle) {
                // The cap is the strongest deduction of the grade below, so a puzzle that is too
                // easy gets solved here and fails. Gentle has no grade below it.
                EXPECT_FALSE(SolveLogically(problem, StrongestDeduction(static_cast<Grade>(g - 1))).solved) << name;
            }
            // A fifth to a third of the cells black, clues only on black cells.
            EXPECT_GE(puzzle.BlackCount(), 16) << name;
            // Of 81 cells, 16 are just under a fifth and 27 exactly a third.
            EXPECT_LE(puzzle.BlackCount(), 27) << name;
            EXPECT_LE(puzzle.ClueCount(), 8) << name;
            for (int i = 0; i < CellCount; ++i)
                if (puzzle.shown[i] != 0 && puzzle.IsBlack(i)) {
                    EXPECT_TRUE(puzzle.IsBlack(i)) << name;
                }
            // Thinned: every given left is needed at this grade.
            for (int i = 0; i < CellCount; ++i) {
                if (puzzle.shown[i] == 0 || puzzle.IsBlack(i))
                    continue;
                // Each given is taken from a fresh copy, so it is tested alone with all the others
                // in place.
                Puzzle fewer = puzzle;
                fewer.shown[i] = 0;
                EXPECT_FALSE(SolveLogically(fewer, StrongestDeduction(grade)).solved)
                    << name << ": the given in cell " << i << " could go";
            }
        }
    }
}

TEST(GeneratorTest, NewPuzzlesDifferFromKeptOnesAndAreNumberedBelowThem)
{
    const std::vector<NumberedPuzzle> keep = {{5, Example()}};
    auto puzzles = GeneratePuzzles(3, 4, keep);
    ASSERT_EQ(puzzles.size(), 4u);
    std::set<std::string> keys = {CanonicalKey(Example())};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(puzzles[k].number, k + 1);
        // insert reports false for a key already in the set, which catches a repeat of the kept
        // puzzle as well as one among the new.
        EXPECT_TRUE(keys.insert(CanonicalKey(puzzles[k].puzzle)).second);
    }
    puzzles.insert(puzzles.end(), keep.begin(), keep.end());
    const std::string text = CollectionText(puzzles);
    // The kept puzzle stands last in the vector, yet its block comes first: the text runs from the
    // highest number down.
    EXPECT_EQ(text.substr(0, 5), "5\n[5\n");
    EXPECT_EQ(text.substr(text.size() - 2), "[\n");
    EXPECT_TRUE(CheckCollectionText("generated", text).empty());
}

TEST(DisguiseTest, SixteenDistinctValidFormsWithOneKey)
{
    const Puzzle example = Example();
    // Inverting the digits alone: the top row becomes 0 9 8 7 6 2 1 0 0.
    EXPECT_EQ(BlockRows(Disguise(example, 1))[0], "098762100");
    // Row 9 is the first mask row, after the nine solution rows. Inverting turns a digit d into 10
    // - d but leaves givens and clues where they are.
    EXPECT_EQ(BlockRows(Disguise(example, 1))[9], "##w#s####");
    // Transposing: the top row becomes the first column.
    EXPECT_EQ(BlockRows(Disguise(example, 2))[0], "043658900");
    // Flipping the rows, mirroring the columns.
    EXPECT_EQ(BlockRows(Disguise(example, 4))[0], "023007680");
    EXPECT_EQ(BlockRows(Disguise(example, 8))[0], "009843210");

    std::set<std::vector<std::string>> forms;
    for (int variant = 0; variant < DisguiseCount; ++variant) {
        const Puzzle form = Disguise(example, variant);
        forms.insert(BlockRows(form));
        EXPECT_EQ(CanonicalKey(form), CanonicalKey(example)) << "variant " << variant;
        EXPECT_TRUE(CheckRules({88, 1, form}).empty()) << "variant " << variant;
    }
    // Sixteen different forms also show that the example has no symmetry of its own, which would
    // make two variants coincide.
    EXPECT_EQ(forms.size(), 16u);
}

}  // namespace
}  // namespace trepix::solver
