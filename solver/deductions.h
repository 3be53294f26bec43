// The deductions, each written once: what every unit of the board (a cell,
// a placed digit, a run, a line, a set of cells) lets a person conclude from
// the candidates. The logical solver, which grades a puzzle, applies every
// conclusion over the whole board; the step finder behind "Tipp" takes the
// first that is new to the player and words it. Both see the same units in
// the same order, so a tip never rests on reasoning other than the grade's.
// The deductions themselves are described in solver/README.md.
#pragma once

#include "digits.h"
#include "layout.h"
#include "puzzle.h"
#include "runfillings.h"

#include <array>
#include <functional>

namespace trepix::solver {

// From the easiest to the hardest.
enum class Deduction {
    RowColumn,        // a digit placed (or a clue) in a line leaves the line's other cells
    RunRange,         // a run holds one of the ranges its length and candidates allow
    RequiredDigits,   // digits every allowed range of a run holds leave the rest of the line
    Sets,             // naked sets in a line, hidden sets in a run
    RunCombinations,  // a candidate needs a complete filling of its run
    LineCombinations, // a candidate needs a complete filling of all runs of its line
};
inline constexpr int DeductionCount = 6;

// The forms a deduction takes, in the order they are tried; each has its
// own sentence in a tip.
enum class StepForm {
    LastDigit,    // row-column: the row and the column of a cell hold every digit but one
    PlacedDigit,  // row-column: a digit in a cell, or a clue, leaves the cell's row and column
    OnlyPlace,    // run-range: a digit the run must hold fits only one of its cells
    RunRanges,    // run-range: digits outside every range the run can hold leave it
    Required,     // required-digits: digits the run must hold leave the rest of its line
    NakedSet,     // sets: k cells of a line that can take only k digits between them
    HiddenSet,    // sets: k digits the run must hold that only k of its cells can take
    RunFilling,   // run-combinations: no filling of the run uses these candidates of a cell
    LineFilling,  // line-combinations: no filling of all runs of the line together uses them
};
inline constexpr int StepFormCount = 9;
Deduction DeductionOf(StepForm form);

// Candidates struck from one cell.
struct Strike {
    int cell = 0;
    Digits digits = 0;

    friend bool operator==(const Strike&, const Strike&) = default;
};

// A list of at most N things, kept in place.
template <typename T, int N>
class ShortList {
public:
    void push_back(const T& item) { items_[size_++] = item; }
    void clear() { size_ = 0; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::array<T, N> items_{};
    int size_ = 0;
};

// What one unit of a deduction concludes, with what a sentence about it
// needs.
struct Conclusion {
    StepForm form = StepForm::LastDigit;
    // The unit shows that the candidates cannot all be right: a cell left
    // without candidate, a digit twice in a line, a run no range fits, k
    // cells with fewer than k digits or k digits with fewer than k cells.
    bool broken = false;
    // LastDigit, OnlyPlace: the cell that gets value.
    int cell = -1;
    int value = 0;
    // The candidates struck, one entry a cell, in the order of the unit.
    ShortList<Strike, 2 * (Side - 1)> strikes;
    int line = -1;    // the row (0..8) or column (9..17)
    int run = -1;     // the run, by its index in the layout
    int source = -1;  // PlacedDigit: the cell with the digit or the clue
    ShortList<int, Side> group;  // NakedSet, HiddenSet: the cells of the set
    // LastDigit: what the row and column hold; PlacedDigit, OnlyPlace: the
    // digit; Required: what the run must hold; NakedSet, HiddenSet: the
    // set's digits.
    Digits digits = 0;
    unsigned starts = 0;  // the run's possible ranges, bit lo for lo..lo+length-1
};

// A board to reason on: the black layout, the clues and every white cell's
// candidates (a single candidate is the cell's digit).
class Deductions {
public:
    // Returns false to stop at this conclusion.
    using Visit = std::function<bool(const Conclusion&)>;

    // The puzzle's black layout and clues; a white cell starts with its
    // given digit as its one candidate, else with all nine. The solution,
    // where known, is not read.
    explicit Deductions(const Puzzle& puzzle);

    const Layout& Lines() const { return layout_; }
    Digits Clues(int line) const { return clues_[line]; }
    int ClueDigit(int cell) const { return clueDigits_[cell]; }
    // Two clues of one line show the same digit.
    bool CluesRepeat() const { return cluesRepeat_; }
    CandidateGrid& Candidates() { return cand_; }
    const CandidateGrid& Candidates() const { return cand_; }

    // The digits a line holds: its clues and its cells' single candidates.
    Digits LineDigits(int line) const;
    // The digits placed break a rule: one twice in a line or beside the
    // same clue, or a run that no range fits.
    bool Clash() const;

    // Hands what each unit of form concludes to visit, unit by unit in a
    // fixed order, until visit returns false; units that conclude nothing
    // are passed over. A unit reads the candidates as they are when its turn
    // comes, so what visit strikes, the later units see. Returns whether it
    // went through every unit.
    bool Each(StepForm form, const Visit& visit) const;
    // RunRanges, OnlyPlace and Required, run by run (in that order for each
    // run), with the run's possible ranges found once for all three. What
    // visit strikes can only take ranges away, so the later forms of a run
    // may conclude less than on their own, never what is false; once the
    // candidates are as the three forms leave them, the conclusions are
    // theirs. Returns whether it went through every run.
    bool EachAboutRuns(const Visit& visit) const;
    // Narrows the candidates as conclusion says: the cell's value, the
    // strikes. Returns false when the conclusion is broken or leaves a cell
    // without candidate; changed tells whether any candidate went.
    bool Take(const Conclusion& conclusion, bool& changed);

private:
    bool EachLastDigit(const Visit& visit) const;
    bool EachPlacedDigit(const Visit& visit) const;
    bool EachOnlyPlace(const Visit& visit) const;
    bool EachRunRanges(const Visit& visit) const;
    bool EachRequired(const Visit& visit) const;
    bool EachNakedSet(const Visit& visit) const;
    bool EachHiddenSet(const Visit& visit) const;
    bool EachRunFilling(const Visit& visit) const;
    bool EachLineFilling(const Visit& visit) const;

    // A run's conclusions of one form, given its possible ranges.
    using LineDigitSets = std::array<Digits, 2 * Side>;
    bool OnlyPlaceIn(int r, unsigned starts, Conclusion& conclusion, const Visit& visit) const;
    bool RunRangesIn(int r, unsigned starts, Conclusion& conclusion, const Visit& visit) const;
    // open: for each line, a superset of the digits its open cells can take.
    bool RequiredIn(int r, unsigned starts, const LineDigitSets& open, Conclusion& conclusion,
                    const Visit& visit) const;
    // For each line, the digits its open cells can take.
    LineDigitSets OpenDigits() const;

    Layout layout_;
    std::array<Digits, 2 * Side> clues_{};
    DigitGrid clueDigits_{};
    bool cluesRepeat_ = false;
    CandidateGrid cand_{};
};

}  // namespace trepix::solver
