// The step finder on small boards, one for each form a step takes and for
// the player's mistakes, with the conclusion, the reason cells and what each
// level of the tip marks and says.
#include "stepfinder.h"

#include "stepsentence.h"
#include "tip_wording.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace trepix::solver {
namespace {

// A cell as the player counts: column and row from 1.
struct At {
    int col;
    int row;
    int Cell() const { return trepix::Cell{col, row}.Index(); }
};

// What the player typed into a cell; solution 0 takes a typed value to be
// the cell's solution digit.
struct Typed {
    At at;
    const char* notes;
    int solution = 0;
};

// A board drawn as up to 9 rows of 9 characters ('#' black, 'A'..'I' a
// black cell with the clue 1..9, '1'..'9' a given, '.' an open cell; rows
// left out are black) with what the player typed. Open cells the player
// has not touched show every candidate. Without a solution given, a typed
// value is taken to be the cell's digit, and so is the highest of typed
// pencil marks: the board then holds no mistake.
Board Drawn(std::initializer_list<std::string_view> rows, std::initializer_list<Typed> typed = {})
{
    Board board;
    int r = 1;
    for (const std::string_view row : rows) {
        for (int c = 1; c <= Side; ++c) {
            const char ch = row[c - 1];
            if (ch >= 'A' && ch <= 'I') {
                board.Solution[c][r] = ch - 'A' + 1;
                board.Kind[c][r] = ckBlackClue;
                board.Notes[c][r] = "-";
            } else if (ch >= '1' && ch <= '9') {
                board.Solution[c][r] = ch - '0';
                board.Kind[c][r] = ckGiven;
                board.Notes[c][r] = "-";
            } else if (ch == '.') {
                board.Solution[c][r] = 9;  // any digit: only values are ever compared with it
                board.StoreNotes(c, r, AllCandidates);
            }
        }
        ++r;
    }
    for (const Typed& t : typed) {
        board.StoreNotes(t.at.col, t.at.row, t.notes);
        const std::string_view notes = t.notes;
        const int highest = notes.size() >= 2 ? *std::max_element(notes.begin(), notes.end()) - '0' : 9;
        const int value = board.Entry[t.at.col][t.at.row];
        board.Solution[t.at.col][t.at.row] = t.solution != 0 ? t.solution : value != 0 ? value : highest;
    }
    return board;
}

std::vector<int> CellsOf(std::initializer_list<At> cells)
{
    std::vector<int> list;
    for (const At& at : cells)
        list.push_back(at.Cell());
    return list;
}

Digits DigitsOf(std::string_view digits)
{
    Digits set = 0;
    for (const char ch : digits)
        set |= Bit(ch - '0');
    return set;
}

struct StepCase {
    const char* name;
    Board board;
    Deduction deduction;
    StepForm form;
    int cell;  // the cell that gets a value, -1 when the step strikes
    int value;
    std::vector<Strike> strikes;
    std::vector<int> reasons;
    const char* sentence;
    // Level 1: the frame and its sentence; level 2's sentence.
    TipArea area;
    const char* where;
    const char* what;
};

// Columns 1..3 of the top row, a run of three; black cells below show the
// clues that leave the three cells 2 3 6, 1 4 and 1 3 5.
const std::initializer_list<std::string_view> ThreeRunUnderClues = {
    "...######", "ABD######", "DCB######", "EFG######", "GHI######", "HIF######", "IEH######", "#G#######",
};

// Row 1 holds a run of two and a run of two; the clues below leave the
// cells 3 4, 2 4 5, 1 4 6 and 1 2 3.
const std::initializer_list<std::string_view> TwoRunsUnderClues = {
    "..#..####", "AC#BD####", "BA#CE####", "EF#GH####", "FG#HI####", "GH#IF####", "HI#EG####", "I########",
};

// A run of seven in the top row; clues 3 and 4 below its last five cells.
const std::initializer_list<std::string_view> HiddenPairUnderClues = {
    "#.......#", "###C#####", "###DC####", "####DC###", "#####DC##", "######DC#", "#######D#",
};

TEST(StepFinderTest, FindsTheEasiestNewStepOfEachForm)
{
    const StepCase cases[] = {
        {"the row holds every other digit", Drawn({"12345678."}), Deduction::RowColumn, StepForm::LastDigit,
         At{9, 1}.Cell(), 9, {},
         CellsOf({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}),
         "In Zeile 1, Spalte 9 kann nur die 9 stehen: Zeile 1 und Spalte 9 enthalten schon alle anderen Ziffern.",
         {1, 1, 9, 1},
         "Schau auf Zeile 1. Welchem Feld dort lassen seine Zeile und seine Spalte zusammen nur noch eine Ziffer?",
         "In Zeile 1, Spalte 9 steht eine Ziffer fest."},
        {"1 and 3 in a run of three leave the 2 one cell", Drawn({"1.3######"}, {{{2, 1}, "2456789"}}),
         Deduction::RunRange, StepForm::OnlyPlace, At{2, 1}.Cell(), 2, {}, CellsOf({{1, 1}, {3, 1}}),
         "Die Straße in Zeile 1 von Spalte 1 bis 3 enthält in jeder möglichen Folge die 2, und dort kann die 2 nur "
         "in Spalte 2 stehen.",
         {1, 1, 3, 1},
         "Schau auf die Straße in Zeile 1 von Spalte 1 bis 3. Welche Ziffer muss sie in jeder möglichen Folge "
         "enthalten, und wo kann diese noch stehen?",
         "In Zeile 1, Spalte 2 steht eine Ziffer fest."},
        {"a clue below keeps the 1 out of the run's last cell, which rests on it too",
         Drawn({"#.2.D####", "###A#####"}), Deduction::RunRange, StepForm::OnlyPlace, At{2, 1}.Cell(), 1, {},
         CellsOf({{3, 1}, {4, 1}, {4, 2}}),
         "Die Straße in Zeile 1 von Spalte 2 bis 4 enthält in jeder möglichen Folge die 1, und dort kann die 1 nur "
         "in Spalte 2 stehen.",
         {2, 1, 4, 1},
         "Schau auf die Straße in Zeile 1 von Spalte 2 bis 4. Welche Ziffer muss sie in jeder möglichen Folge "
         "enthalten, und wo kann diese noch stehen?",
         "In Zeile 1, Spalte 2 steht eine Ziffer fest."},
        {"a run of three holding 7 spans 5 to 9 at most",
         Drawn({"..7######"}, {{{1, 1}, "12345689"}, {{2, 1}, "12345689"}}), Deduction::RunRange,
         StepForm::RunRanges, -1, 0, {{At{1, 1}.Cell(), DigitsOf("1234")}, {At{2, 1}.Cell(), DigitsOf("1234")}},
         CellsOf({{3, 1}}),
         "Die Straße in Zeile 1 von Spalte 1 bis 3 hat 3 Felder und enthält schon die 7; in Frage kommen nur die "
         "Folgen 5 bis 7, 6 bis 8 oder 7 bis 9, also scheiden die Ziffern 1, 2, 3 und 4 dort aus.",
         {1, 1, 3, 1},
         "Schau auf die Straße in Zeile 1 von Spalte 1 bis 3. Welche Folgen passen noch hinein?",
         "In Zeile 1, Spalte 1 und 2 scheiden je vier Ziffern aus."},
        {"every range of a run of five holds the 5", Drawn({".....#..."}), Deduction::RequiredDigits,
         StepForm::Required, -1, 0,
         {{At{7, 1}.Cell(), Bit(5)}, {At{8, 1}.Cell(), Bit(5)}, {At{9, 1}.Cell(), Bit(5)}},
         CellsOf({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}),
         "Die Straße in Zeile 1 von Spalte 1 bis 5 enthält in jeder möglichen Folge die 5, also kann die 5 sonst "
         "nirgends in Zeile 1 stehen.",
         {1, 1, 5, 1},
         "Schau auf die Straße in Zeile 1 von Spalte 1 bis 5. Welche Ziffern enthält sie in jeder möglichen Folge, "
         "und was heißt das für den Rest von Zeile 1?",
         "In Zeile 1, Spalte 7, 8 und 9 scheidet je eine Ziffer aus."},
        {"two cells beside a 3 share the 2 and the 4",
         Drawn({"#########", "#########", "#########", "3########", "..#..####", "###3#####"},
               {{{1, 5}, "24"}, {{4, 5}, "24"}, {{2, 5}, "12345"}, {{5, 5}, "12345"}}),
         Deduction::Sets, StepForm::NakedSet, -1, 0,
         {{At{2, 5}.Cell(), DigitsOf("24")}, {At{5, 5}.Cell(), DigitsOf("24")}}, CellsOf({{1, 5}, {4, 5}}),
         "In Zeile 5 kommen für die zwei Felder in Spalte 1 und 4 nur die 2 und die 4 in Frage, also scheiden "
         "diese zwei Ziffern in den übrigen Feldern von Zeile 5 aus.",
         {1, 5, 9, 5},
         "Schau auf Zeile 5. Gibt es dort Felder, die zusammen nur so viele Ziffern zulassen, wie es Felder sind?",
         "In Zeile 5, Spalte 2 und 5 scheiden je zwei Ziffern aus."},
        {"only two cells of a run of seven can take its 3 and 4",
         Drawn(HiddenPairUnderClues,
               {{{4, 1}, "1256789"}, {{5, 1}, "1256789"}, {{6, 1}, "1256789"}, {{7, 1}, "1256789"},
                {{8, 1}, "1256789"}}),
         Deduction::Sets, StepForm::HiddenSet, -1, 0,
         {{At{2, 1}.Cell(), DigitsOf("1256789")}, {At{3, 1}.Cell(), DigitsOf("1256789")}},
         CellsOf({{4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}),
         "Die Straße in Zeile 1 von Spalte 2 bis 8 enthält in jeder möglichen Folge die 3 und die 4, und nur die "
         "Felder in Spalte 2 und 3 können sie aufnehmen, also scheiden dort alle anderen Ziffern aus.",
         {2, 1, 8, 1},
         "Schau auf die Straße in Zeile 1 von Spalte 2 bis 8. Welche Ziffern muss sie enthalten, und welche ihrer "
         "Felder können sie aufnehmen?",
         "In Zeile 1, Spalte 2 und 3 scheiden je sieben Ziffern aus."},
        {"1 in the last cell would leave the middle cell no digit of any range",
         Drawn(ThreeRunUnderClues, {{{1, 1}, "236"}, {{2, 1}, "14"}, {{3, 1}, "135"}}),
         Deduction::RunCombinations, StepForm::RunFilling, -1, 0, {{At{3, 1}.Cell(), Bit(1)}},
         CellsOf({{1, 1}, {2, 1}}),
         "Stünde in Zeile 1, Spalte 3 die 1, ließen sich die übrigen Felder der Straße in Zeile 1 von Spalte 1 bis 3 "
         "nicht zu aufeinanderfolgenden Ziffern ergänzen, also scheidet die 1 dort aus.",
         {1, 1, 3, 1},
         "Schau auf die Straße in Zeile 1 von Spalte 1 bis 3. Lässt sich jeder Kandidat dort zu einer vollständigen "
         "Folge ergänzen?",
         "In Zeile 1, Spalte 3 scheidet eine Ziffer aus."},
        {"the right run must take 1 and 2, because 3 and 4 meet every range of the left run",
         Drawn(TwoRunsUnderClues, {{{1, 1}, "34"}, {{2, 1}, "245"}, {{4, 1}, "14"}, {{5, 1}, "23"}}),
         Deduction::LineCombinations, StepForm::LineFilling, -1, 0, {{At{2, 1}.Cell(), Bit(2)}},
         CellsOf({{1, 1}, {4, 1}, {5, 1}}),
         "Stünde in Zeile 1, Spalte 2 die 2, ließen sich nicht alle Straßen von Zeile 1 zugleich füllen, jede mit "
         "aufeinanderfolgenden Ziffern, keine Ziffer doppelt; also scheidet die 2 dort aus.",
         {1, 1, 9, 1},
         "Schau auf Zeile 1. Passt jeder Kandidat dort zu einer Füllung aller Straßen der Zeile zugleich, ohne "
         "doppelte Ziffer?",
         "In Zeile 1, Spalte 2 scheidet eine Ziffer aus."},
        {"a strike that leaves a cell without pencil marks one digit gives it that value",
         Drawn(TwoRunsUnderClues, {{{1, 1}, "34"}, {{2, 1}, "45"}, {{4, 1}, ""}, {{5, 1}, "23"}}),
         Deduction::LineCombinations, StepForm::LineFilling, At{4, 1}.Cell(), 1, {},
         CellsOf({{1, 1}, {2, 1}, {5, 1}}),
         "Stünde in Zeile 1, Spalte 4 die 4, ließen sich nicht alle Straßen von Zeile 1 zugleich füllen, jede mit "
         "aufeinanderfolgenden Ziffern, keine Ziffer doppelt; also scheidet die 4 dort aus, und in Zeile 1, "
         "Spalte 4 bleibt nur die 1.",
         {1, 1, 9, 1},
         "Schau auf Zeile 1. Passt jeder Kandidat dort zu einer Füllung aller Straßen der Zeile zugleich, ohne "
         "doppelte Ziffer?",
         "In Zeile 1, Spalte 4 steht eine Ziffer fest."},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Step step = FindStep(c.board);
        ASSERT_EQ(step.outcome, Step::Outcome::Deduced);
        EXPECT_EQ(step.deduction, c.deduction);
        EXPECT_EQ(step.form, c.form);
        EXPECT_EQ(step.cell, c.cell);
        EXPECT_EQ(step.value, c.value);
        EXPECT_EQ(step.strikes, c.strikes);
        EXPECT_EQ(step.reasons, c.reasons);
        EXPECT_EQ(StepSentence(step), c.sentence);

        const BoardTip tip = TipFor(c.board);
        EXPECT_EQ(tip.kind, TipKind::Step);
        ASSERT_EQ(tip.LevelCount(), 3);
        const TipLevel& where = tip.levels[0];
        EXPECT_EQ(where.sentence, c.where);
        EXPECT_EQ(where.areas, std::vector<TipArea>{c.area});
        EXPECT_TRUE(where.changing.empty() && where.concluded.empty() && where.reasons.empty());
        EXPECT_FALSE(test::NamesADigit(where.sentence));
        EXPECT_FALSE(test::NamesACell(where.sentence));
        // Level 2 marks the cells that change, without their digits.
        const TipLevel& what = tip.levels[1];
        EXPECT_EQ(what.sentence, c.what);
        EXPECT_EQ(what.areas, where.areas);
        std::vector<int> changing;
        for (const TipCell& cell : what.changing) {
            EXPECT_EQ(cell.value, 0);
            EXPECT_EQ(cell.struck, "");
            changing.push_back(trepix::Cell{cell.col, cell.row}.Index());
        }
        EXPECT_EQ(changing, step.ConcludedCells());
        EXPECT_TRUE(what.concluded.empty() && what.reasons.empty());
        EXPECT_FALSE(test::NamesADigit(what.sentence));
        // The full step does name them.
        EXPECT_TRUE(test::NamesADigit(c.sentence));
        // Level 3 is the whole step.
        const TipLevel& why = tip.levels[2];
        EXPECT_EQ(why.sentence, c.sentence);
        EXPECT_EQ(why.areas, where.areas);
        EXPECT_EQ(why.concluded.size(), step.ConcludedCells().size());
        EXPECT_EQ(why.reasons.size(), step.reasons.size());
    }
}

TEST(StepFinderTest, AWrongValueComesFirstAndIsShownInLevels)
{
    const std::string wrongValue =
        "Mindestens ein eingetragener Wert ist falsch; erst wenn er berichtigt ist, führt ein Tipp weiter.";
    // Each value fits the rules; the one in column 4 is not the solution's
    // digit, and the pencil marks in column 1 lack theirs too: the value
    // comes first.
    const Board board = Drawn({"........."}, {{{1, 1}, "12", 3}, {{4, 1}, "5", 6}, {{6, 1}, "7"}});
    const Step step = FindStep(board);
    EXPECT_EQ(step.outcome, Step::Outcome::WrongEntry);
    EXPECT_EQ(step.cell, (At{4, 1}.Cell()));
    EXPECT_TRUE(step.strikes.empty());
    EXPECT_TRUE(step.reasons.empty());
    EXPECT_EQ(StepSentence(step), wrongValue);

    // Level 1 says only that a value is wrong, level 2 its row, level 3 its
    // cell; no level names the right digit.
    const BoardTip tip = TipFor(board);
    EXPECT_EQ(tip.kind, TipKind::WrongValue);
    ASSERT_EQ(tip.LevelCount(), 3);
    EXPECT_EQ(tip.levels[0], (TipLevel{wrongValue, {}, {}, {}, {}}));
    EXPECT_EQ(tip.levels[1], (TipLevel{"Ein falscher Wert steht in Zeile 1.", {{1, 1, 9, 1}}, {}, {}, {}}));
    EXPECT_EQ(tip.levels[2],
              (TipLevel{"In Zeile 1, Spalte 4 steht ein falscher Wert.", {{1, 1, 9, 1}}, {{4, 1, 0, {}, 0}}, {}, {}}));

    // Values that break the rules, where the solution agrees with them, are
    // found without a cell: one level only.
    const struct {
        const char* name;
        Board board;
    } clashes[] = {
        {"the same digit twice in a row", Drawn({"........."}, {{{2, 1}, "5"}, {{8, 1}, "5"}})},
        {"a digit its row's clue forbids", Drawn({"..C######"}, {{{1, 1}, "3"}})},
        {"digits too far apart for their run", Drawn({"1..######"}, {{{3, 1}, "4"}})},
    };
    for (const auto& c : clashes) {
        SCOPED_TRACE(c.name);
        const Step clash = FindStep(c.board);
        EXPECT_EQ(clash.outcome, Step::Outcome::WrongEntry);
        EXPECT_EQ(clash.cell, -1);
        const BoardTip told = TipFor(c.board);
        EXPECT_EQ(told.kind, TipKind::WrongValue);
        EXPECT_EQ(told.levels, (std::vector<TipLevel>{{wrongValue, {}, {}, {}, {}}}));
    }
}

TEST(StepFinderTest, PencilMarksThatLackTheirDigitComeBeforeAnyStep)
{
    // Steps are there to take; the marks in column 2 lack the cell's 2,
    // those in column 5 its 5: the first of them is told.
    const Board struck = Drawn({"1.34.678.", "#########"}, {{{2, 1}, "3456", 2}, {{5, 1}, "1234", 5}});
    const Step step = FindStep(struck);
    EXPECT_EQ(step.outcome, Step::Outcome::StruckCandidate);
    EXPECT_EQ(step.cell, (At{2, 1}.Cell()));
    EXPECT_EQ(step.value, 2);

    const BoardTip tip = TipFor(struck);
    EXPECT_EQ(tip.kind, TipKind::StruckCandidate);
    ASSERT_EQ(tip.LevelCount(), 3);
    EXPECT_EQ(tip.levels[0].sentence,
              "Bei mindestens einem Feld ist ein Kandidat gestrichen, der dort hingehört; erst wenn er wieder dasteht, "
              "führt ein Tipp weiter.");
    EXPECT_TRUE(tip.levels[0].changing.empty());
    EXPECT_EQ(tip.levels[1], (TipLevel{"In Zeile 1, Spalte 2 fehlt ein Kandidat, der dort hingehört.", {},
                                       {{2, 1, 0, {}, 0}}, {}, {}}));
    EXPECT_EQ(tip.levels[2], (TipLevel{"In Zeile 1, Spalte 2 ist die 2 gestrichen, sie gehört aber dorthin.", {},
                                       {{2, 1, 0, {}, 2}}, {}, {}}));

    // An empty cell shows no pencil marks at all, so none lack a digit.
    EXPECT_EQ(FindStep(Drawn({"12345678."}, {{{9, 1}, "", 9}})).outcome, Step::Outcome::Deduced);
}

TEST(StepFinderTest, PlainEliminationsAreNeverTheTip)
{
    // What a value, a given or a clue rules out in its row and column counts
    // as struck, whatever the pencil marks show: the tip is the step after.
    const struct {
        const char* name;
        Board board;
        StepForm form;
        Digits ruledOut;  // what the plain eliminations strike
    } cases[] = {
        {"a given in the corner of two runs", Drawn({"3..######", ".########", ".########"}), StepForm::RunRanges,
         Bit(3)},
        {"a clue beside a run that holds a given", Drawn({"D..5#####"}), StepForm::RunRanges, Bit(4) | Bit(5)},
        {"a value of the player's in a run of two", Drawn({"..#######"}, {{{1, 1}, "5"}}), StepForm::RunRanges,
         Bit(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Step step = FindStep(c.board);
        ASSERT_EQ(step.outcome, Step::Outcome::Deduced);
        EXPECT_EQ(step.form, c.form);
        EXPECT_FALSE(step.strikes.empty());
        for (const Strike& strike : step.strikes)
            EXPECT_EQ(strike.digits & c.ruledOut, 0);
    }
}

TEST(StepFinderTest, PencilMarksOnlyDecideWhatIsNew)
{
    // The player struck the 2 by mistake: the marks alone would leave the
    // middle cell nothing. The step still says what follows from the values.
    const Step mistaken = FindStep(Drawn({"1.3######"}, {{{2, 1}, "456789"}}));
    ASSERT_EQ(mistaken.outcome, Step::Outcome::Deduced);
    EXPECT_EQ(mistaken.cell, (At{2, 1}.Cell()));
    EXPECT_EQ(mistaken.value, 2);

    // A strike the player has made already is no step: with 1 to 4 struck
    // from the first cell, the second loses them next.
    const Step next = FindStep(Drawn({"..7######"}, {{{1, 1}, "56789"}}));
    ASSERT_EQ(next.outcome, Step::Outcome::Deduced);
    EXPECT_EQ(next.form, StepForm::RunRanges);
    EXPECT_EQ(next.strikes, (std::vector<Strike>{{At{2, 1}.Cell(), DigitsOf("1234")}}));

    // Only the candidates the player still shows are struck.
    const Step some = FindStep(Drawn({"..7######"}, {{{1, 1}, "1289"}, {{2, 1}, "568"}}));
    ASSERT_EQ(some.outcome, Step::Outcome::Deduced);
    EXPECT_EQ(some.form, StepForm::RunRanges);
    EXPECT_EQ(some.strikes, (std::vector<Strike>{{At{1, 1}.Cell(), DigitsOf("12")}}));
}

TEST(StepFinderTest, NothingToFindOnAFullBoardOrWhereTheRulesLeaveAChoice)
{
    const Step full = FindStep(Drawn({"123######"}));
    EXPECT_EQ(full.outcome, Step::Outcome::Nothing);
    // 2 and 3 may go either way round.
    const Step open = FindStep(Drawn({"1..######"}, {{{2, 1}, "23"}, {{3, 1}, "23"}}));
    EXPECT_EQ(open.outcome, Step::Outcome::Nothing);
    EXPECT_EQ(StepSentence(open), "Hier findet der Tipp keinen weiteren Schritt.");
}

TEST(StepFinderTest, TheTipNamesCellsAsTheBoardCountsThem)
{
    const BoardTip tip = TipFor(Drawn({"..7######"}, {{{1, 1}, "1289"}, {{2, 1}, "568"}}));
    ASSERT_EQ(tip.LevelCount(), 3);
    const TipLevel& why = tip.levels[2];
    EXPECT_EQ(why.areas, (std::vector<TipArea>{{1, 1, 3, 1}}));
    EXPECT_EQ(why.concluded, (std::vector<TipCell>{{1, 1, 0, "12", 0}}));
    EXPECT_EQ(why.reasons, (std::vector<TipCell>{{2, 1, 0, {}, 0}, {3, 1, 0, {}, 0}}));
    EXPECT_EQ(why.sentence,
              "Die Straße in Zeile 1 von Spalte 1 bis 3 hat 3 Felder und enthält schon die 7; in Frage kommen nur die "
              "Folgen 5 bis 7, 6 bis 8 oder 7 bis 9, also scheiden die 1 und die 2 dort aus.");
    EXPECT_EQ(tip.levels[1].changing, (std::vector<TipCell>{{1, 1, 0, {}, 0}}));

    const BoardTip placed = TipFor(Drawn({"1.3######"}, {{{2, 1}, "2456789"}}));
    ASSERT_EQ(placed.LevelCount(), 3);
    EXPECT_EQ(placed.levels[2].concluded, (std::vector<TipCell>{{2, 1, 2, {}, 0}}));

    // Where the column holds the other digits, its frame runs down the board.
    const BoardTip column = TipFor(Drawn({"1########", "2########", "3########", "4########", "5########",
                                          "6########", "7########", "8########", ".########"}));
    ASSERT_EQ(column.LevelCount(), 3);
    EXPECT_EQ(column.levels[0].areas, (std::vector<TipArea>{{1, 1, 1, 9}}));
    EXPECT_EQ(column.levels[0].sentence,
              "Schau auf Spalte 1. Welchem Feld dort lassen seine Zeile und seine Spalte zusammen nur noch eine "
              "Ziffer?");
}

TEST(StepFinderTest, WhereNoStepIsLeftTheTipSaysSoInOneLevel)
{
    const BoardTip tip = TipFor(Drawn({"1..######"}, {{{2, 1}, "23"}, {{3, 1}, "23"}}));
    EXPECT_EQ(tip.kind, TipKind::Nothing);
    EXPECT_FALSE(tip.Costs());
    EXPECT_EQ(tip.levels, (std::vector<TipLevel>{{"Hier findet der Tipp keinen weiteren Schritt.", {}, {}, {}, {}}}));
}

}  // namespace
}  // namespace trepix::solver
