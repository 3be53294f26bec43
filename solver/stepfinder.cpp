#include "stepfinder.h"

#include <algorithm>
#include <array>
#include <span>

namespace trepix::solver {

namespace {

bool IsRowLine(int line) { return line < Side; }

class Finder {
public:
    explicit Finder(const Board& board);
    Step Find();

private:
    // What a unit's conclusion, or a pass of a deduction, came to.
    enum class Pass {
        Found,          // a step the player's board does not show yet
        Narrowed,       // candidates struck that the player has struck already
        Nothing,        // no candidate to strike
        Contradiction,  // the values cannot all be right
    };

    // The first value of the player's that is not the cell's digit; -1 when
    // none is.
    int WrongValue() const;
    // The first cell whose pencil marks lack its digit; -1 when none do.
    int StruckDigit() const;
    // Strikes from every open cell the digits its row and column hold as
    // values, givens or clues, unless that would leave it one digit or none:
    // that is for LastDigit to say, or for the board to be found wrong.
    void StrikePlainEliminations();
    bool AllPlaced() const;

    // What a conclusion of the deductions is to the player: a value is
    // always new; strikes are offered.
    Pass Consider(const Conclusion& conclusion, Step& step);
    // Offers what one unit of a deduction (a line, a run, a set) strikes.
    // New to the player are the candidates the board still shows and a cell
    // without value that keeps a single candidate: the step is made of them.
    // When nothing is new the strikes are taken and the search goes on.
    Pass Offer(std::span<const Strike> strikes, Step& step);
    // Takes strikes the player has made already: Narrowed, or
    // Contradiction when a cell has no candidate left.
    Pass Take(std::span<const Strike> strikes);
    // The same for deductions that strike cell by cell: the first cell with
    // something new makes the step, alone.
    Pass OfferPerCell(std::span<const Strike> strikes, Step& step);
    // Fills in what the step is about and the cells it rests on.
    void Dress(const Conclusion& conclusion, Step& step) const;
    // A cell of line that holds digit as value or clue; -1 when none does.
    int Holder(int line, int digit) const;
    // The cells of a run in order.
    std::vector<int> Cells(int run) const;

    const Board& board_;
    Deductions deductions_;
    std::array<bool, CellCount> placed_{};  // white cell with a given or a value of the player's
    std::array<Digits, CellCount> marks_{};  // what the player's board shows of an open cell
};

Finder::Finder(const Board& board) : board_(board), deductions_(PuzzleOf(board))
{
    CandidateGrid& cand = deductions_.Candidates();
    for (int cell = 0; cell < CellCount; ++cell) {
        if (deductions_.Lines().black[cell])
            continue;
        const auto [c, r] = Cell::OfIndex(cell);
        const int value = board.Kind[c][r] == ckGiven ? board.Solution[c][r] : board.Entry[c][r];
        if (value >= 1 && value <= 9) {
            placed_[cell] = true;
            cand[cell] = Bit(value);
            continue;
        }
        // One character is a value or nothing; two or more are pencil marks.
        const std::string& notes = board.Notes[c][r];
        if (notes.size() >= 2)
            for (const char ch : notes)
                if (ch >= '1' && ch <= '9')
                    marks_[cell] |= Bit(ch - '0');
    }
}

int Finder::WrongValue() const
{
    for (int cell = 0; cell < CellCount; ++cell) {
        const auto [c, r] = Cell::OfIndex(cell);
        if (placed_[cell] && board_.Kind[c][r] == ckFree && board_.Entry[c][r] != board_.Solution[c][r])
            return cell;
    }
    return -1;
}

int Finder::StruckDigit() const
{
    for (int cell = 0; cell < CellCount; ++cell) {
        const auto [c, r] = Cell::OfIndex(cell);
        if (deductions_.Lines().black[cell] || placed_[cell] || board_.Notes[c][r].size() < 2)
            continue;
        if ((marks_[cell] & Bit(board_.Solution[c][r])) == 0)
            return cell;
    }
    return -1;
}

void Finder::StrikePlainEliminations()
{
    CandidateGrid& cand = deductions_.Candidates();
    std::array<Digits, 2 * Side> held{};
    for (int line = 0; line < 2 * Side; ++line)
        held[line] = deductions_.LineDigits(line);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (deductions_.Lines().black[cell] || placed_[cell])
            continue;
        const Digits left = cand[cell] & ~(held[Layout::RowLine(cell)] | held[Layout::ColumnLine(cell)]);
        if (CountDigits(left) >= 2)
            cand[cell] = left;
    }
}

bool Finder::AllPlaced() const
{
    for (int cell = 0; cell < CellCount; ++cell)
        if (!deductions_.Lines().black[cell] && !placed_[cell])
            return false;
    return true;
}

int Finder::Holder(int line, int digit) const
{
    for (const int cell : deductions_.Lines().lines[line])
        if ((placed_[cell] && deductions_.Candidates()[cell] == Bit(digit)) || deductions_.ClueDigit(cell) == digit)
            return cell;
    return -1;
}

std::vector<int> Finder::Cells(int run) const
{
    const Run& cells = deductions_.Lines().runs[run];
    return {cells.cells.begin(), cells.cells.begin() + cells.length};
}

Finder::Pass Finder::Consider(const Conclusion& conclusion, Step& step)
{
    if (conclusion.broken)
        return Pass::Contradiction;
    const std::span<const Strike> strikes(conclusion.strikes.begin(), conclusion.strikes.end());
    Pass pass = Pass::Found;
    if (conclusion.form == StepForm::RunFilling || conclusion.form == StepForm::LineFilling)
        pass = OfferPerCell(strikes, step);
    else if (conclusion.cell < 0)
        pass = Offer(strikes, step);
    if (pass == Pass::Found)
        Dress(conclusion, step);
    return pass;
}

Finder::Pass Finder::Offer(std::span<const Strike> strikes, Step& step)
{
    if (strikes.empty())
        return Pass::Nothing;
    const CandidateGrid& cand = deductions_.Candidates();
    for (const Strike& strike : strikes) {
        const Digits left = cand[strike.cell] & ~strike.digits;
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

Finder::Pass Finder::Take(std::span<const Strike> strikes)
{
    CandidateGrid& cand = deductions_.Candidates();
    bool empty = false;
    for (const Strike& strike : strikes) {
        cand[strike.cell] &= static_cast<Digits>(~strike.digits);
        empty |= cand[strike.cell] == 0;
    }
    return empty ? Pass::Contradiction : Pass::Narrowed;
}

Finder::Pass Finder::OfferPerCell(std::span<const Strike> strikes, Step& step)
{
    const CandidateGrid& cand = deductions_.Candidates();
    for (const Strike& strike : strikes) {
        const Digits left = cand[strike.cell] & ~strike.digits;
        if ((strike.digits & marks_[strike.cell]) != 0 || (IsSingle(left) && !placed_[strike.cell]))
            return Offer({&strike, 1}, step);
    }
    return strikes.empty() ? Pass::Nothing : Take(strikes);
}

void Finder::Dress(const Conclusion& conclusion, Step& step) const
{
    const Layout& layout = deductions_.Lines();
    step.deduction = DeductionOf(conclusion.form);
    step.form = conclusion.form;
    if (conclusion.run >= 0) {
        step.run = Cells(conclusion.run);
        step.line = conclusion.line;
    }
    // The run's cells but those the step concludes about.
    const auto restOfRun = [&step](const std::vector<int>& concluded) {
        for (const int cell : step.run)
            if (std::find(concluded.begin(), concluded.end(), cell) == concluded.end())
                step.reasons.push_back(cell);
    };
    switch (conclusion.form) {
    case StepForm::LastDigit: {
        // The row and the column show every digit but the value.
        const int cell = conclusion.cell;
        step.cell = cell;
        step.value = conclusion.value;
        for (Digits open = conclusion.digits; open != 0; open &= open - 1) {
            const int digit = LowestDigit(open);
            int holder = Holder(Layout::RowLine(cell), digit);
            if (holder < 0)
                holder = Holder(Layout::ColumnLine(cell), digit);
            if (std::find(step.reasons.begin(), step.reasons.end(), holder) == step.reasons.end())
                step.reasons.push_back(holder);
        }
        std::sort(step.reasons.begin(), step.reasons.end());
        break;
    }
    case StepForm::PlacedDigit:
        step.source = conclusion.source;
        step.clue = deductions_.ClueDigit(conclusion.source) != 0;
        step.reasons = {conclusion.source};
        break;
    case StepForm::OnlyPlace: {
        step.cell = conclusion.cell;
        step.value = conclusion.value;
        step.digits = conclusion.digits;
        restOfRun({conclusion.cell});
        // The run's other cells, and across each of them the value, given
        // or clue that rules the digit out there, as the plain eliminations
        // are taken as known.
        std::vector<int> across;
        for (const int cell : step.reasons) {
            const int line = IsRowLine(conclusion.line) ? Layout::ColumnLine(cell) : Layout::RowLine(cell);
            if (const int holder = Holder(line, conclusion.value);
                holder >= 0 && std::find(across.begin(), across.end(), holder) == across.end())
                across.push_back(holder);
        }
        step.reasons.insert(step.reasons.end(), across.begin(), across.end());
        break;
    }
    case StepForm::RunRanges:
        step.starts = conclusion.starts;
        step.context = HeldDigits(deductions_.Candidates(), layout.runs[conclusion.run]);
        restOfRun(step.ConcludedCells());
        break;
    case StepForm::Required:
        step.reasons = step.run;
        break;
    case StepForm::NakedSet:
        step.line = conclusion.line;
        step.group.assign(conclusion.group.begin(), conclusion.group.end());
        step.digits = conclusion.digits;
        step.reasons = step.group;
        break;
    case StepForm::HiddenSet:
        step.group.assign(conclusion.group.begin(), conclusion.group.end());
        step.digits = conclusion.digits;
        restOfRun(step.group);
        break;
    case StepForm::RunFilling:
        restOfRun({step.ConcludedCells().front()});
        break;
    case StepForm::LineFilling: {
        step.line = conclusion.line;
        step.context = deductions_.Clues(conclusion.line);
        const int concluded = step.ConcludedCells().front();
        for (const int cell : layout.lines[conclusion.line])
            if (cell != concluded && (!layout.black[cell] || deductions_.ClueDigit(cell) != 0))
                step.reasons.push_back(cell);
        break;
    }
    }
}

Step Finder::Find()
{
    Step wrong;
    wrong.outcome = Step::Outcome::WrongEntry;
    wrong.cell = WrongValue();
    if (wrong.cell >= 0 || deductions_.Clash())
        return wrong;
    if (const int cell = StruckDigit(); cell >= 0) {
        const auto [c, r] = Cell::OfIndex(cell);
        Step struck;
        struck.outcome = Step::Outcome::StruckCandidate;
        struck.cell = cell;
        struck.value = board_.Solution[c][r];
        return struck;
    }
    if (AllPlaced())
        return {};
    StrikePlainEliminations();
    // Every round either ends the search or strikes a candidate, so there
    // are at most as many rounds as candidates.
    for (;;) {
        Step step;
        Pass pass = Pass::Nothing;
        // From the easiest form to the hardest, as the logical solver goes.
        for (int form = 0; form < StepFormCount && pass == Pass::Nothing; ++form)
            deductions_.Each(static_cast<StepForm>(form), [&](const Conclusion& conclusion) {
                pass = Consider(conclusion, step);
                return pass == Pass::Nothing;
            });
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
