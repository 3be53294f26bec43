#include "deductions.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace trepix::solver {

namespace {

// The subsets of n things as bit masks, the smaller ones first: sets are
// tried pairs first, then triples and so on.
const std::vector<unsigned>& MasksBySize(int n)
{
    static const std::array<std::vector<unsigned>, Side + 1> masks = [] {
        std::array<std::vector<unsigned>, Side + 1> made;
        for (int count = 0; count <= Side; ++count) {
            for (unsigned mask = 1; mask < (1u << count); ++mask)
                made[count].push_back(mask);
            std::stable_sort(made[count].begin(), made[count].end(),
                             [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
        }
        return made;
    }();
    return masks[n];
}

// Makes conclusion a new one of form: nothing concluded yet.
void Start(Conclusion& conclusion, StepForm form)
{
    conclusion.form = form;
    conclusion.broken = false;
    conclusion.cell = -1;
    conclusion.value = 0;
    conclusion.strikes.clear();
    conclusion.line = -1;
    conclusion.run = -1;
    conclusion.source = -1;
    conclusion.group.clear();
    conclusion.digits = 0;
    conclusion.starts = 0;
}

// The same for a conclusion about run r, which can hold the ranges starts:
// broken when there are none.
void StartAboutRun(Conclusion& conclusion, StepForm form, const Layout& layout, int r, unsigned starts)
{
    Start(conclusion, form);
    conclusion.run = r;
    conclusion.line = layout.runs[r].line;
    conclusion.starts = starts;
    conclusion.broken = starts == 0;
}

// Hands conclusion to visit if it concludes anything: a broken board, a
// value or a strike. Returns whether to go on.
bool HandOn(const Conclusion& conclusion, const Deductions::Visit& visit)
{
    const bool concludes = conclusion.broken || conclusion.cell >= 0 || !conclusion.strikes.empty();
    return !concludes || visit(conclusion);
}

}  // namespace

Deduction DeductionOf(StepForm form)
{
    switch (form) {
    case StepForm::LastDigit:
    case StepForm::PlacedDigit:
        return Deduction::RowColumn;
    case StepForm::OnlyPlace:
    case StepForm::RunRanges:
        return Deduction::RunRange;
    case StepForm::Required:
        return Deduction::RequiredDigits;
    case StepForm::NakedSet:
    case StepForm::HiddenSet:
        return Deduction::Sets;
    case StepForm::RunFilling:
        return Deduction::RunCombinations;
    case StepForm::LineFilling:
        return Deduction::LineCombinations;
    }
    return Deduction::LineCombinations;
}

Deductions::Deductions(const Puzzle& puzzle)
    : layout_(puzzle.black)
{
    for (int cell = 0; cell < CellCount; ++cell) {
        const int shown = puzzle.shown[cell];
        if (!puzzle.black[cell]) {
            cand_[cell] = shown != 0 ? Bit(shown) : AllDigits;
            continue;
        }
        if (shown == 0)
            continue;
        const Digits clue = Bit(shown);
        clueDigits_[cell] = static_cast<std::uint8_t>(shown);
        if ((clues_[Layout::RowLine(cell)] | clues_[Layout::ColumnLine(cell)]) & clue)
            cluesRepeat_ = true;
        clues_[Layout::RowLine(cell)] |= clue;
        clues_[Layout::ColumnLine(cell)] |= clue;
    }
}

bool Deductions::Take(const Conclusion& conclusion, bool& changed)
{
    if (conclusion.broken)
        return false;
    bool emptied = false;
    const auto narrow = [&](int cell, Digits allowed) {
        Digits& c = cand_[cell];
        if ((c & ~allowed) == 0)
            return;
        c &= allowed;
        changed = true;
        emptied |= c == 0;
    };
    if (conclusion.cell >= 0)
        narrow(conclusion.cell, Bit(conclusion.value));
    for (const Strike& strike : conclusion.strikes)
        narrow(strike.cell, static_cast<Digits>(~strike.digits));
    return !emptied;
}

Digits Deductions::LineDigits(int line) const
{
    Digits held = clues_[line];
    for (const int cell : layout_.lines[line])
        if (IsSingle(cand_[cell]))
            held |= cand_[cell];
    return held;
}

bool Deductions::Clash() const
{
    for (int line = 0; line < 2 * Side; ++line) {
        Digits seen = clues_[line];
        for (const int cell : layout_.lines[line]) {
            if (!IsSingle(cand_[cell]))
                continue;
            if (seen & cand_[cell])
                return true;
            seen |= cand_[cell];
        }
    }
    for (const Run& run : layout_.runs)
        if (FeasibleStarts(cand_, run) == 0)
            return true;
    return false;
}

bool Deductions::Each(StepForm form, const Visit& visit) const
{
    switch (form) {
    case StepForm::LastDigit:
        return EachLastDigit(visit);
    case StepForm::PlacedDigit:
        return EachPlacedDigit(visit);
    case StepForm::OnlyPlace:
        return EachOnlyPlace(visit);
    case StepForm::RunRanges:
        return EachRunRanges(visit);
    case StepForm::Required:
        return EachRequired(visit);
    case StepForm::NakedSet:
        return EachNakedSet(visit);
    case StepForm::HiddenSet:
        return EachHiddenSet(visit);
    case StepForm::RunFilling:
        return EachRunFilling(visit);
    case StepForm::LineFilling:
        return EachLineFilling(visit);
    }
    return true;
}

// A cell whose row and column hold every digit but one gets that digit.
// Units: the open cells, row by row.
bool Deductions::EachLastDigit(const Visit& visit) const
{
    std::array<Digits, 2 * Side> held{};
    for (int line = 0; line < 2 * Side; ++line)
        held[line] = LineDigits(line);
    Conclusion conclusion;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (layout_.black[cell] || IsSingle(cand_[cell]))
            continue;
        const Digits seen = held[Layout::RowLine(cell)] | held[Layout::ColumnLine(cell)];
        const Digits left = AllDigits & ~seen;
        const bool broken = (cand_[cell] & left) == 0;
        if (!broken && !IsSingle(left))
            continue;
        Start(conclusion, StepForm::LastDigit);
        conclusion.broken = broken;
        conclusion.cell = cell;
        conclusion.value = conclusion.broken ? 0 : LowestDigit(left);
        conclusion.digits = seen;
        if (!HandOn(conclusion, visit))
            return false;
    }
    return true;
}

// A digit in a cell, or a clue, leaves the other cells of the cell's row
// and column. Units: the cells with a digit or a clue, row by row.
bool Deductions::EachPlacedDigit(const Visit& visit) const
{
    // For each line, the digits its open cells can still take and those
    // that two of its cells hold: no other digit strikes or clashes there.
    std::array<Digits, 2 * Side> open{};
    std::array<Digits, 2 * Side> twice{};
    std::array<Digits, 2 * Side> held = clues_;
    for (int cell = 0; cell < CellCount; ++cell) {
        const Digits c = cand_[cell];
        for (const int line : {Layout::RowLine(cell), Layout::ColumnLine(cell)}) {
            if (!IsSingle(c)) {
                open[line] |= c;
                continue;
            }
            twice[line] |= held[line] & c;
            held[line] |= c;
        }
    }
    Conclusion conclusion;
    for (int source = 0; source < CellCount; ++source) {
        const bool clue = clueDigits_[source] != 0;
        if (!clue && !IsSingle(cand_[source]))
            continue;
        const Digits digit = clue ? Bit(clueDigits_[source]) : cand_[source];
        const int row = Layout::RowLine(source);
        const int column = Layout::ColumnLine(source);
        if (((open[row] | open[column] | twice[row] | twice[column]) & digit) == 0)
            continue;
        Start(conclusion, StepForm::PlacedDigit);
        conclusion.source = source;
        conclusion.digits = digit;
        conclusion.broken = !clue && ((clues_[row] | clues_[column]) & digit) != 0;
        for (const int line : {row, column})
            for (const int cell : layout_.lines[line]) {
                if (cell == source || (cand_[cell] & digit) == 0)
                    continue;
                if (IsSingle(cand_[cell]))
                    conclusion.broken = true;
                else
                    conclusion.strikes.push_back({cell, digit});
            }
        if (!HandOn(conclusion, visit))
            return false;
    }
    return true;
}

// A digit every possible range of a run holds that only one of its cells
// can take goes there. Units: the runs, and within a run those digits from
// the smallest.
bool Deductions::EachOnlyPlace(const Visit& visit) const
{
    Conclusion conclusion;
    for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r)
        if (!OnlyPlaceIn(r, FeasibleStarts(cand_, layout_.runs[r]), conclusion, visit))
            return false;
    return true;
}

bool Deductions::OnlyPlaceIn(int r, unsigned starts, Conclusion& conclusion, const Visit& visit) const
{
    if (starts == 0) {  // no range fits
        StartAboutRun(conclusion, StepForm::OnlyPlace, layout_, r, starts);
        return HandOn(conclusion, visit);
    }
    const Run& run = layout_.runs[r];
    // The digits exactly one cell of the run can take, that cell not
    // holding it yet; found again after each conclusion, as visit may
    // strike.
    const auto placeable = [&] {
        Digits once = 0;
        Digits twice = 0;
        Digits open = 0;
        for (int j = 0; j < run.length; ++j) {
            const Digits c = cand_[run.cells[j]];
            twice |= once & c;
            once |= c;
            if (!IsSingle(c))
                open |= c;
        }
        return static_cast<Digits>(once & ~twice & open);
    };
    const Digits required = DigitsOfEveryRange(starts, run.length);
    for (Digits left = required & placeable(); left != 0;) {
        const int digit = LowestDigit(left);
        int holder = run.cells[0];
        for (int j = 1; (cand_[holder] & Bit(digit)) == 0; ++j)
            holder = run.cells[j];
        StartAboutRun(conclusion, StepForm::OnlyPlace, layout_, r, starts);
        conclusion.cell = holder;
        conclusion.value = digit;
        conclusion.digits = Bit(digit);
        if (!HandOn(conclusion, visit))
            return false;
        left = required & placeable() & ~DigitRange(1, digit);
    }
    return true;
}

// Candidates outside every possible range of a run leave it. Units: the
// runs.
bool Deductions::EachRunRanges(const Visit& visit) const
{
    Conclusion conclusion;
    for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r)
        if (!RunRangesIn(r, FeasibleStarts(cand_, layout_.runs[r]), conclusion, visit))
            return false;
    return true;
}

bool Deductions::RunRangesIn(int r, unsigned starts, Conclusion& conclusion, const Visit& visit) const
{
    const Run& run = layout_.runs[r];
    const Digits allowed = DigitsOfAnyRange(starts, run.length);
    Digits outsideAny = 0;
    for (int j = 0; j < run.length; ++j)
        outsideAny |= cand_[run.cells[j]] & ~allowed;
    if (starts != 0 && outsideAny == 0)
        return true;  // nothing to strike
    StartAboutRun(conclusion, StepForm::RunRanges, layout_, r, starts);
    for (int j = 0; j < run.length && !conclusion.broken; ++j)
        if (const Digits outside = cand_[run.cells[j]] & ~allowed; outside != 0)
            conclusion.strikes.push_back({run.cells[j], outside});
    return HandOn(conclusion, visit);
}

// Digits every possible range of a run holds leave the open cells of its
// line outside the run. Units: the runs.
bool Deductions::EachRequired(const Visit& visit) const
{
    const LineDigitSets open = OpenDigits();
    Conclusion conclusion;
    for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r)
        if (!RequiredIn(r, FeasibleStarts(cand_, layout_.runs[r]), open, conclusion, visit))
            return false;
    return true;
}

Deductions::LineDigitSets Deductions::OpenDigits() const
{
    LineDigitSets open{};
    for (int cell = 0; cell < CellCount; ++cell)
        if (!IsSingle(cand_[cell])) {
            open[Layout::RowLine(cell)] |= cand_[cell];
            open[Layout::ColumnLine(cell)] |= cand_[cell];
        }
    return open;
}

bool Deductions::RequiredIn(int r, unsigned starts, const LineDigitSets& open, Conclusion& conclusion,
                            const Visit& visit) const
{
    const Run& run = layout_.runs[r];
    const Digits required = DigitsOfEveryRange(starts, run.length);
    if (starts != 0 && (required & open[run.line]) == 0)
        return true;  // nothing to strike
    StartAboutRun(conclusion, StepForm::Required, layout_, r, starts);
    conclusion.digits = required;
    const int direction = run.line < Side ? 0 : 1;
    for (const int cell : layout_.lines[run.line])
        if (!layout_.black[cell] && !IsSingle(cand_[cell]) && layout_.runOf[cell][direction] != r)
            if (const Digits taken = cand_[cell] & conclusion.digits; taken != 0)
                conclusion.strikes.push_back({cell, taken});
    return HandOn(conclusion, visit);
}

bool Deductions::EachAboutRuns(const Visit& visit) const
{
    const LineDigitSets open = OpenDigits();
    Conclusion conclusion;
    for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r) {
        const unsigned starts = FeasibleStarts(cand_, layout_.runs[r]);
        if (!RunRangesIn(r, starts, conclusion, visit) || !OnlyPlaceIn(r, starts, conclusion, visit) ||
            !RequiredIn(r, starts, open, conclusion, visit))
            return false;
    }
    return true;
}

// k open cells of a line that can take only k digits between them hold
// those digits, which leave the line's other open cells. Units: the lines,
// and within a line its sets of open cells, pairs first.
bool Deductions::EachNakedSet(const Visit& visit) const
{
    Conclusion conclusion;
    for (int line = 0; line < 2 * Side; ++line) {
        std::array<int, Side> open{};
        int n = 0;
        for (const int cell : layout_.lines[line])
            if (!layout_.black[cell] && !IsSingle(cand_[cell]))
                open[n++] = cell;
        if (n < 3)
            continue;
        std::array<Digits, 512> together{};
        for (unsigned mask = 1; mask < (1u << n); ++mask)
            together[mask] = together[mask & (mask - 1)] | cand_[open[std::countr_zero(mask)]];
        for (const unsigned mask : MasksBySize(n)) {
            const int size = std::popcount(mask);
            if (size < 2 || size >= n)
                continue;
            const int digits = CountDigits(together[mask]);
            if (digits > size)
                continue;
            Start(conclusion, StepForm::NakedSet);
            conclusion.line = line;
            conclusion.digits = together[mask];
            conclusion.broken = digits < size;
            for (int j = 0; j < n; ++j) {
                if (mask & (1u << j))
                    conclusion.group.push_back(open[j]);
                else if (const Digits taken = cand_[open[j]] & together[mask]; taken != 0 && !conclusion.broken)
                    conclusion.strikes.push_back({open[j], taken});
            }
            if (!HandOn(conclusion, visit))
                return false;
        }
    }
    return true;
}

// k digits a run must hold that only k of its cells can take: those cells
// keep only those digits. Units: the runs, and within a run those sets of
// digits, pairs first.
bool Deductions::EachHiddenSet(const Visit& visit) const
{
    Conclusion conclusion;
    for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r) {
        const Run& run = layout_.runs[r];
        const unsigned starts = FeasibleStarts(cand_, run);
        StartAboutRun(conclusion, StepForm::HiddenSet, layout_, r, starts);
        if (!HandOn(conclusion, visit))  // broken when no range fits
            return false;
        const Digits wanted = DigitsOfEveryRange(starts, run.length) & ~HeldDigits(cand_, run);
        for (int size = 2; size <= CountDigits(wanted); ++size) {
            for (Digits subset = wanted; subset != 0; subset = (subset - 1) & wanted) {
                if (CountDigits(subset) != size)
                    continue;
                StartAboutRun(conclusion, StepForm::HiddenSet, layout_, r, starts);
                conclusion.digits = subset;
                for (int j = 0; j < run.length; ++j)
                    if (cand_[run.cells[j]] & subset)
                        conclusion.group.push_back(run.cells[j]);
                conclusion.broken = conclusion.group.size() < size;
                if (!conclusion.broken && conclusion.group.size() != size)
                    continue;
                for (const int cell : conclusion.group)
                    if (const Digits others = cand_[cell] & ~subset; others != 0 && !conclusion.broken)
                        conclusion.strikes.push_back({cell, others});
                if (!HandOn(conclusion, visit))
                    return false;
            }
        }
    }
    return true;
}

// A candidate that no complete filling of its run uses leaves its cell.
// Units: the runs.
bool Deductions::EachRunFilling(const Visit& visit) const
{
    Conclusion conclusion;
    for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r) {
        const Run& run = layout_.runs[r];
        const std::array<Digits, Side> support = RunSupport(cand_, run);
        Start(conclusion, StepForm::RunFilling);
        conclusion.run = r;
        conclusion.line = run.line;
        for (int j = 0; j < run.length; ++j)
            if (const Digits unused = cand_[run.cells[j]] & ~support[j]; unused != 0)
                conclusion.strikes.push_back({run.cells[j], unused});
        if (!HandOn(conclusion, visit))
            return false;
    }
    return true;
}

// A candidate that no filling of all runs of its row or column together
// uses (ranges that do not overlap and avoid the line's clues) leaves its
// cell. Units: the lines with two runs or more.
bool Deductions::EachLineFilling(const Visit& visit) const
{
    Conclusion conclusion;
    for (int line = 0; line < 2 * Side; ++line) {
        const LineSupport joint = SupportInLine(cand_, layout_, line, clues_[line]);
        if (joint.runs.size() < 2)
            continue;
        Start(conclusion, StepForm::LineFilling);
        conclusion.line = line;
        conclusion.digits = clues_[line];
        for (std::size_t k = 0; k < joint.runs.size(); ++k) {
            const Run& run = layout_.runs[joint.runs[k]];
            for (int j = 0; j < run.length; ++j)
                if (const Digits unused = cand_[run.cells[j]] & ~joint.support[k][j]; unused != 0)
                    conclusion.strikes.push_back({run.cells[j], unused});
        }
        if (!HandOn(conclusion, visit))
            return false;
    }
    return true;
}

}  // namespace trepix::solver
