#include "stepfinder.h"

#include "runfillings.h"

#include <algorithm>
#include <array>
#include <bit>

namespace trepix::solver {

namespace {

int RowOf(int cell) { return cell / Side; }
int ColumnOf(int cell) { return cell % Side; }

std::array<bool, CellCount> BlackCells(const Board& board)
{
    std::array<bool, CellCount> black{};
    for (int cell = 0; cell < CellCount; ++cell) {
        const int c = ColumnOf(cell) + 1;
        const int r = RowOf(cell) + 1;
        black[cell] = board.Solution[c][r] == 0 || board.Kind[c][r] == ckBlackClue;
    }
    return black;
}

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

class Finder {
public:
    explicit Finder(const Board& board);
    Step Find();

private:
    // What one pass of a deduction over the board came to.
    enum class Pass {
        Found,          // a step the player's board does not show yet
        Narrowed,       // candidates struck that the player has struck already
        Nothing,        // no candidate to strike
        Contradiction,  // the values cannot all be right
    };
    using Attempt = Pass (Finder::*)(Step&);

    bool ValuesClash() const;
    bool ValuesDisagreeWithSolution() const;
    bool AllPlaced() const;

    Pass LastDigit(Step& step);
    Pass PlacedDigit(Step& step);
    Pass OnlyPlace(Step& step);
    Pass RunRanges(Step& step);
    Pass Required(Step& step);
    Pass NakedSets(Step& step);
    Pass HiddenSets(Step& step);
    Pass RunFillings(Step& step);
    Pass LineFillings(Step& step);

    // Offers what one unit of a deduction (a line, a run, a set) strikes.
    // New to the player are the candidates the board still shows and a cell
    // without value that keeps a single candidate: the step is made of them.
    // When nothing is new the strikes are taken and the search goes on.
    Pass Offer(const std::vector<Strike>& strikes, Step& step);
    // Takes strikes the player has made already: Narrowed, or
    // Contradiction when a cell has no candidate left.
    Pass Take(const std::vector<Strike>& strikes);
    // The same for deductions that strike cell by cell: the first cell with
    // something new makes the step, alone.
    Pass OfferPerCell(const std::vector<Strike>& strikes, Step& step);
    // The digits a line's values and clues hold.
    Digits LineDigits(int line) const;
    // A cell of line that holds digit as value or clue; -1 when none does.
    int Holder(int line, int digit) const;
    // The cells of a run in order.
    std::vector<int> Cells(const Run& run) const;
    Digits HeldDigits(const Run& run) const;

    const Board& board_;
    Layout layout_;
    std::array<Digits, 2 * Side> clues_{};
    DigitGrid clueDigit_{};
    std::array<bool, CellCount> placed_{};  // white cell with a given or a value of the player's
    CandidateGrid cand_{};
    std::array<Digits, CellCount> marks_{};  // what the player's board shows of an open cell
};

Finder::Finder(const Board& board) : board_(board), layout_(BlackCells(board))
{
    for (int cell = 0; cell < CellCount; ++cell) {
        const int c = ColumnOf(cell) + 1;
        const int r = RowOf(cell) + 1;
        const int solution = board.Solution[c][r];
        if (layout_.black[cell]) {
            if (board.Kind[c][r] == ckBlackClue && solution > 0) {
                clueDigit_[cell] = static_cast<std::uint8_t>(solution);
                clues_[Layout::RowLine(cell)] |= Bit(solution);
                clues_[Layout::ColumnLine(cell)] |= Bit(solution);
            }
            continue;
        }
        const int value = board.Kind[c][r] == ckGiven ? solution : board.Entry[c][r];
        if (value >= 1 && value <= 9) {
            placed_[cell] = true;
            cand_[cell] = Bit(value);
            continue;
        }
        cand_[cell] = AllDigits;
        // One character is a value or nothing; two or more are pencil marks.
        const std::string& notes = board.Notes[c][r];
        if (notes.size() >= 2)
            for (const char ch : notes)
                if (ch >= '1' && ch <= '9')
                    marks_[cell] |= Bit(ch - '0');
    }
}

bool Finder::ValuesClash() const
{
    for (int line = 0; line < 2 * Side; ++line) {
        Digits seen = clues_[line];
        for (const int cell : layout_.lines[line]) {
            if (!placed_[cell])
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

bool Finder::ValuesDisagreeWithSolution() const
{
    for (int cell = 0; cell < CellCount; ++cell) {
        const int c = ColumnOf(cell) + 1;
        const int r = RowOf(cell) + 1;
        if (placed_[cell] && board_.Kind[c][r] == ckFree && board_.Entry[c][r] != board_.Solution[c][r])
            return true;
    }
    return false;
}

bool Finder::AllPlaced() const
{
    for (int cell = 0; cell < CellCount; ++cell)
        if (!layout_.black[cell] && !placed_[cell])
            return false;
    return true;
}

Digits Finder::LineDigits(int line) const
{
    Digits held = clues_[line];
    for (const int cell : layout_.lines[line])
        if (placed_[cell])
            held |= cand_[cell];
    return held;
}

int Finder::Holder(int line, int digit) const
{
    for (const int cell : layout_.lines[line])
        if ((placed_[cell] && cand_[cell] == Bit(digit)) || clueDigit_[cell] == digit)
            return cell;
    return -1;
}

std::vector<int> Finder::Cells(const Run& run) const
{
    return {run.cells.begin(), run.cells.begin() + run.length};
}

Digits Finder::HeldDigits(const Run& run) const
{
    Digits held = 0;
    for (int j = 0; j < run.length; ++j)
        if (placed_[run.cells[j]])
            held |= cand_[run.cells[j]];
    return held;
}

Finder::Pass Finder::Offer(const std::vector<Strike>& strikes, Step& step)
{
    if (strikes.empty())
        return Pass::Nothing;
    for (const Strike& strike : strikes) {
        const Digits left = cand_[strike.cell] & ~strike.digits;
        if (step.cell < 0 && IsSingle(left) && !placed_[strike.cell]) {
            step.cell = strike.cell;
            step.value = LowestDigit(left);
            step.digits |= strike.digits;
        }
        if (const Digits shown = strike.digits & marks_[strike.cell]; shown != 0) {
            step.strikes.push_back({strike.cell, shown});
            step.digits |= shown;
        }
    }
    if (step.cell >= 0 || !step.strikes.empty())
        return Pass::Found;
    return Take(strikes);
}

Finder::Pass Finder::Take(const std::vector<Strike>& strikes)
{
    bool empty = false;
    for (const Strike& strike : strikes) {
        cand_[strike.cell] &= static_cast<Digits>(~strike.digits);
        empty |= cand_[strike.cell] == 0;
    }
    return empty ? Pass::Contradiction : Pass::Narrowed;
}

Finder::Pass Finder::OfferPerCell(const std::vector<Strike>& strikes, Step& step)
{
    for (const Strike& strike : strikes) {
        const Digits left = cand_[strike.cell] & ~strike.digits;
        if ((strike.digits & marks_[strike.cell]) != 0 || (IsSingle(left) && !placed_[strike.cell]))
            return Offer({strike}, step);
    }
    return strikes.empty() ? Pass::Nothing : Take(strikes);
}

// Row and column: a cell whose row and column hold every digit but one of
// its candidates gets that digit.
Finder::Pass Finder::LastDigit(Step& step)
{
    std::array<Digits, 2 * Side> held{};
    for (int line = 0; line < 2 * Side; ++line)
        held[line] = LineDigits(line);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (layout_.black[cell] || placed_[cell])
            continue;
        const Digits seen = held[Layout::RowLine(cell)] | held[Layout::ColumnLine(cell)];
        const Digits left = AllDigits & ~seen;
        if ((cand_[cell] & left) == 0)
            return Pass::Contradiction;
        if (!IsSingle(left))
            continue;
        step.deduction = Deduction::RowColumn;
        step.form = StepForm::LastDigit;
        step.cell = cell;
        step.value = LowestDigit(left);
        for (Digits open = seen; open != 0; open &= open - 1) {
            const int digit = LowestDigit(open);
            int holder = Holder(Layout::RowLine(cell), digit);
            if (holder < 0)
                holder = Holder(Layout::ColumnLine(cell), digit);
            if (std::find(step.reasons.begin(), step.reasons.end(), holder) == step.reasons.end())
                step.reasons.push_back(holder);
        }
        std::sort(step.reasons.begin(), step.reasons.end());
        return Pass::Found;
    }
    return Pass::Nothing;
}

// Row and column: a digit in a cell, or a clue, leaves the other cells of
// the cell's row and column.
Finder::Pass Finder::PlacedDigit(Step& step)
{
    for (int source = 0; source < CellCount; ++source) {
        const bool clue = clueDigit_[source] != 0;
        if (!placed_[source] && !clue)
            continue;
        const Digits digit = clue ? Bit(clueDigit_[source]) : cand_[source];
        std::vector<Strike> strikes;
        for (const int line : {Layout::RowLine(source), Layout::ColumnLine(source)})
            for (const int cell : layout_.lines[line])
                if (cell != source && !placed_[cell] && (cand_[cell] & digit))
                    strikes.push_back({cell, digit});
        const Pass pass = Offer(strikes, step);
        if (pass == Pass::Nothing)
            continue;
        if (pass == Pass::Found) {
            step.deduction = Deduction::RowColumn;
            step.form = StepForm::PlacedDigit;
            step.source = source;
            step.clue = clue;
            step.reasons = {source};
        }
        return pass;
    }
    return Pass::Nothing;
}

// Run and range: a digit every range of the run holds that only one of its
// cells can take goes there.
Finder::Pass Finder::OnlyPlace(Step& step)
{
    for (const Run& run : layout_.runs) {
        const unsigned starts = FeasibleStarts(cand_, run);
        if (starts == 0)
            return Pass::Contradiction;
        for (Digits open = DigitsOfEveryRange(starts, run.length); open != 0; open &= open - 1) {
            const int digit = LowestDigit(open);
            int holder = -1;
            int count = 0;
            for (int j = 0; j < run.length; ++j)
                if (cand_[run.cells[j]] & Bit(digit)) {
                    holder = run.cells[j];
                    ++count;
                }
            if (count != 1 || placed_[holder])
                continue;
            step.deduction = Deduction::RunRange;
            step.form = StepForm::OnlyPlace;
            step.cell = holder;
            step.value = digit;
            step.digits = Bit(digit);
            step.run = Cells(run);
            step.line = run.line;
            for (const int cell : step.run)
                if (cell != holder)
                    step.reasons.push_back(cell);
            return Pass::Found;
        }
    }
    return Pass::Nothing;
}

// Run and range: a candidate outside every range the run can hold leaves it.
Finder::Pass Finder::RunRanges(Step& step)
{
    for (const Run& run : layout_.runs) {
        const unsigned starts = FeasibleStarts(cand_, run);
        if (starts == 0)
            return Pass::Contradiction;
        const Digits allowed = DigitsOfAnyRange(starts, run.length);
        std::vector<Strike> strikes;
        for (int j = 0; j < run.length; ++j)
            if (const Digits outside = cand_[run.cells[j]] & ~allowed; outside != 0)
                strikes.push_back({run.cells[j], outside});
        const Pass pass = Offer(strikes, step);
        if (pass == Pass::Nothing)
            continue;
        if (pass == Pass::Found) {
            step.deduction = Deduction::RunRange;
            step.form = StepForm::RunRanges;
            step.run = Cells(run);
            step.line = run.line;
            step.starts = starts;
            step.context = HeldDigits(run);
            const std::vector<int> concluded = step.ConcludedCells();
            for (const int cell : step.run)
                if (std::find(concluded.begin(), concluded.end(), cell) == concluded.end())
                    step.reasons.push_back(cell);
        }
        return pass;
    }
    return Pass::Nothing;
}

// Required digits: what every range of a run holds leaves the rest of its
// row or column.
Finder::Pass Finder::Required(Step& step)
{
    for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r) {
        const Run& run = layout_.runs[r];
        const unsigned starts = FeasibleStarts(cand_, run);
        if (starts == 0)
            return Pass::Contradiction;
        const Digits sure = DigitsOfEveryRange(starts, run.length);
        const int direction = run.line < Side ? 0 : 1;
        std::vector<Strike> strikes;
        for (const int cell : layout_.lines[run.line])
            if (!layout_.black[cell] && !placed_[cell] && layout_.runOf[cell][direction] != r)
                if (const Digits taken = cand_[cell] & sure; taken != 0)
                    strikes.push_back({cell, taken});
        const Pass pass = Offer(strikes, step);
        if (pass == Pass::Nothing)
            continue;
        if (pass == Pass::Found) {
            step.deduction = Deduction::RequiredDigits;
            step.form = StepForm::Required;
            step.run = Cells(run);
            step.line = run.line;
            step.reasons = step.run;
        }
        return pass;
    }
    return Pass::Nothing;
}

// Sets: k open cells of a line that can take only k digits between them
// hold those digits, which leave the line's other cells.
Finder::Pass Finder::NakedSets(Step& step)
{
    for (int line = 0; line < 2 * Side; ++line) {
        std::array<int, Side> open{};
        int n = 0;
        for (const int cell : layout_.lines[line])
            if (!layout_.black[cell] && !placed_[cell])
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
            if (digits < size)
                return Pass::Contradiction;
            if (digits != size)
                continue;
            std::vector<Strike> strikes;
            for (int j = 0; j < n; ++j)
                if (!(mask & (1u << j)))
                    if (const Digits taken = cand_[open[j]] & together[mask]; taken != 0)
                        strikes.push_back({open[j], taken});
            const Pass pass = Offer(strikes, step);
            if (pass == Pass::Nothing)
                continue;
            if (pass == Pass::Found) {
                step.deduction = Deduction::Sets;
                step.form = StepForm::NakedSet;
                step.line = line;
                for (int j = 0; j < n; ++j)
                    if (mask & (1u << j))
                        step.group.push_back(open[j]);
                step.digits = together[mask];
                step.reasons = step.group;
            }
            return pass;
        }
    }
    return Pass::Nothing;
}

// Sets: k digits a run must hold that only k of its cells can take; those
// cells keep only those digits.
Finder::Pass Finder::HiddenSets(Step& step)
{
    for (const Run& run : layout_.runs) {
        const unsigned starts = FeasibleStarts(cand_, run);
        if (starts == 0)
            return Pass::Contradiction;
        const Digits wanted = DigitsOfEveryRange(starts, run.length) & ~HeldDigits(run);
        for (int size = 2; size <= CountDigits(wanted); ++size) {
            for (Digits subset = wanted; subset != 0; subset = (subset - 1) & wanted) {
                if (CountDigits(subset) != size)
                    continue;
                std::vector<int> holders;
                for (int j = 0; j < run.length; ++j)
                    if (cand_[run.cells[j]] & subset)
                        holders.push_back(run.cells[j]);
                if (static_cast<int>(holders.size()) < size)
                    return Pass::Contradiction;
                if (static_cast<int>(holders.size()) != size)
                    continue;
                std::vector<Strike> strikes;
                for (const int cell : holders)
                    if (const Digits others = cand_[cell] & ~subset; others != 0)
                        strikes.push_back({cell, others});
                const Pass pass = Offer(strikes, step);
                if (pass == Pass::Nothing)
                    continue;
                if (pass == Pass::Found) {
                    step.deduction = Deduction::Sets;
                    step.form = StepForm::HiddenSet;
                    step.run = Cells(run);
                    step.line = run.line;
                    step.group = holders;
                    step.digits = subset;
                    for (const int cell : step.run)
                        if (std::find(holders.begin(), holders.end(), cell) == holders.end())
                            step.reasons.push_back(cell);
                }
                return pass;
            }
        }
    }
    return Pass::Nothing;
}

// Run combinations: a candidate no complete filling of its run uses leaves
// its cell.
Finder::Pass Finder::RunFillings(Step& step)
{
    for (const Run& run : layout_.runs) {
        const std::array<Digits, Side> support = RunSupport(cand_, run);
        std::vector<Strike> strikes;
        for (int j = 0; j < run.length; ++j)
            if (const Digits unused = cand_[run.cells[j]] & ~support[j]; unused != 0)
                strikes.push_back({run.cells[j], unused});
        const Pass pass = OfferPerCell(strikes, step);
        if (pass == Pass::Nothing)
            continue;
        if (pass == Pass::Found) {
            step.deduction = Deduction::RunCombinations;
            step.form = StepForm::RunFilling;
            step.run = Cells(run);
            step.line = run.line;
            const int concluded = step.ConcludedCells().front();
            for (const int cell : step.run)
                if (cell != concluded)
                    step.reasons.push_back(cell);
        }
        return pass;
    }
    return Pass::Nothing;
}

// Line combinations: a candidate that no filling of all runs of its row or
// column together uses (ranges that do not overlap and avoid the line's
// clues) leaves its cell.
Finder::Pass Finder::LineFillings(Step& step)
{
    for (int line = 0; line < 2 * Side; ++line) {
        const LineSupport joint = SupportInLine(cand_, layout_, line, clues_[line]);
        if (joint.runs.size() < 2)
            continue;
        std::vector<Strike> strikes;
        for (std::size_t k = 0; k < joint.runs.size(); ++k) {
            const Run& run = layout_.runs[joint.runs[k]];
            for (int j = 0; j < run.length; ++j)
                if (const Digits unused = cand_[run.cells[j]] & ~joint.support[k][j]; unused != 0)
                    strikes.push_back({run.cells[j], unused});
        }
        const Pass pass = OfferPerCell(strikes, step);
        if (pass == Pass::Nothing)
            continue;
        if (pass == Pass::Found) {
            step.deduction = Deduction::LineCombinations;
            step.form = StepForm::LineFilling;
            step.line = line;
            step.context = clues_[line];
            const int concluded = step.ConcludedCells().front();
            for (const int cell : layout_.lines[line])
                if (cell != concluded && (!layout_.black[cell] || clueDigit_[cell] != 0))
                    step.reasons.push_back(cell);
        }
        return pass;
    }
    return Pass::Nothing;
}

Step Finder::Find()
{
    Step wrong;
    wrong.outcome = Step::Outcome::WrongEntry;
    if (ValuesClash() || ValuesDisagreeWithSolution())
        return wrong;
    if (AllPlaced())
        return {};
    // From the easiest deduction to the hardest, as the logical solver goes.
    static constexpr Attempt Order[] = {
        &Finder::LastDigit,  &Finder::PlacedDigit, &Finder::OnlyPlace,   &Finder::RunRanges,    &Finder::Required,
        &Finder::NakedSets,  &Finder::HiddenSets,  &Finder::RunFillings, &Finder::LineFillings,
    };
    // Every round either ends the search or strikes a candidate, so there
    // are at most as many rounds as candidates.
    for (;;) {
        Step step;
        Pass pass = Pass::Nothing;
        for (const Attempt attempt : Order) {
            pass = (this->*attempt)(step);
            if (pass != Pass::Nothing)
                break;
        }
        switch (pass) {
        case Pass::Found:
            step.outcome = Step::Outcome::Deduced;
            return step;
        case Pass::Contradiction:
            return wrong;
        case Pass::Nothing:
            return {};
        case Pass::Narrowed:
            break;  // again from the easiest, on what the player has struck as well
        }
    }
}

}  // namespace

std::vector<int> Step::ConcludedCells() const
{
    std::vector<int> cells;
    if (cell >= 0)
        cells.push_back(cell);
    for (const Strike& strike : strikes)
        cells.push_back(strike.cell);
    return cells;
}

Step FindStep(const Board& board)
{
    return Finder(board).Find();
}

}  // namespace trepix::solver
