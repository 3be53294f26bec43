#include "exact_solver.h"

#include "runfillings.h"

namespace trepix::solver {

ExactSolver::ExactSolver(const Problem& problem)
    : layout_(problem.black)
{
    for (int i = 0; i < CellCount; ++i) {
        if (problem.black[i] && problem.shown[i] != 0) {
            clueDigits_[i] = problem.shown[i];
            const Digits clue = Bit(problem.shown[i]);
            if (clues_[Layout::RowLine(i)] & clue || clues_[Layout::ColumnLine(i)] & clue)
                startValid_ = false;  // two equal clues in a line
            clues_[Layout::RowLine(i)] |= clue;
            clues_[Layout::ColumnLine(i)] |= clue;
        }
    }
    for (int i = 0; i < CellCount; ++i) {
        if (problem.black[i])
            start_[i] = 0;
        else if (problem.shown[i] != 0)
            start_[i] = Bit(problem.shown[i]);
        else
            start_[i] = AllDigits;
    }
}

bool ExactSolver::Propagate(Candidates& cand) const
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (int line = 0; line < 2 * Side; ++line) {
            Digits placed = clues_[line];
            for (const int cell : layout_.lines[line]) {
                if (IsSingle(cand[cell])) {
                    if (placed & cand[cell])
                        return false;
                    placed |= cand[cell];
                }
            }
            for (const int cell : layout_.lines[line]) {
                const Digits c = cand[cell];
                if (c == 0 || IsSingle(c))
                    continue;
                const Digits reduced = c & ~placed;
                if (reduced != c) {
                    if (reduced == 0)
                        return false;
                    cand[cell] = reduced;
                    changed = true;
                }
            }
        }
        for (int r = 0; r < static_cast<int>(layout_.runs.size()); ++r) {
            const Run& run = layout_.runs[r];
            const Digits placed = HeldDigits(cand, run);
            const unsigned starts = FeasibleStarts(cand, run);
            if (starts == 0)
                return false;
            const Digits allowed = DigitsOfAnyRange(starts, run.length);
            const Digits sure = DigitsOfEveryRange(starts, run.length);
            for (int j = 0; j < run.length; ++j) {
                Digits& c = cand[run.cells[j]];
                if ((c & ~allowed) != 0) {
                    c &= allowed;
                    if (c == 0)
                        return false;
                    changed = true;
                }
            }
            // A digit the run must hold and only one cell can take.
            for (Digits open = sure & ~placed; open != 0; open &= open - 1) {
                const Digits digit = static_cast<Digits>(open & -open);
                int holder = -1;
                int count = 0;
                for (int j = 0; j < run.length; ++j) {
                    if (cand[run.cells[j]] & digit) {
                        holder = run.cells[j];
                        ++count;
                    }
                }
                if (count == 0)
                    return false;
                if (count == 1 && cand[holder] != digit) {
                    cand[holder] = digit;
                    changed = true;
                }
            }
            // The digits the run must hold occur nowhere else in its line.
            for (const int cell : layout_.lines[run.line]) {
                if (layout_.black[cell] || layout_.runOf[cell][run.line < Side ? 0 : 1] == r)
                    continue;
                Digits& c = cand[cell];
                if (c & sure) {
                    c &= ~sure;
                    if (c == 0)
                        return false;
                    changed = true;
                }
            }
        }
    }
    return true;
}

DigitGrid ExactSolver::Digitize(const Candidates& cand) const
{
    DigitGrid grid{};
    for (int i = 0; i < CellCount; ++i)
        grid[i] = layout_.black[i] ? clueDigits_[i] : static_cast<std::uint8_t>(LowestDigit(cand[i]));
    return grid;
}

void ExactSolver::Search(Candidates& cand)
{
    if (static_cast<int>(solutions_.size()) >= limit_)
        return;
    if (stopped_)
        return;
    if ((nodeLimit_ > 0 && nodes_ >= nodeLimit_) || (cancel_ && cancel_->load(std::memory_order_relaxed))) {
        stopped_ = true;
        return;
    }
    if (!Propagate(cand))
        return;
    int best = -1;
    int bestCount = 10;
    for (int i = 0; i < CellCount; ++i) {
        const int count = CountDigits(cand[i]);
        if (count > 1 && count < bestCount) {
            best = i;
            bestCount = count;
            if (count == 2)
                break;
        }
    }
    if (best < 0) {
        solutions_.push_back(Digitize(cand));
        return;
    }
    ++nodes_;
    std::array<int, Side> order{};
    int n = 0;
    for (Digits open = cand[best]; open != 0; open &= open - 1)
        order[n++] = LowestDigit(open);
    if (rng_) {
        for (int i = n - 1; i > 0; --i)
            std::swap(order[i], order[rng_->Below(i + 1)]);
    }
    for (int k = 0; k < n; ++k) {
        Candidates next = cand;
        next[best] = Bit(order[k]);
        Search(next);
        if (static_cast<int>(solutions_.size()) >= limit_ || stopped_)
            return;
    }
}

int ExactSolver::Count(int limit, const std::atomic<bool>* cancel, long nodeLimit)
{
    solutions_.clear();
    nodes_ = 0;
    limit_ = limit;
    nodeLimit_ = nodeLimit;
    rng_ = nullptr;
    cancel_ = cancel;
    stopped_ = false;
    if (startValid_ && limit > 0) {
        Candidates cand = start_;
        Search(cand);
    }
    cancel_ = nullptr;
    return static_cast<int>(solutions_.size());
}

std::optional<DigitGrid> ExactSolver::FindRandom(Rng& rng, long nodeLimit, const std::atomic<bool>* cancel)
{
    solutions_.clear();
    nodes_ = 0;
    limit_ = 1;
    nodeLimit_ = nodeLimit;
    rng_ = &rng;
    cancel_ = cancel;
    stopped_ = false;
    if (startValid_) {
        Candidates cand = start_;
        Search(cand);
    }
    rng_ = nullptr;
    cancel_ = nullptr;
    if (solutions_.empty())
        return std::nullopt;
    return solutions_.front();
}

int CountSolutions(const Problem& problem, int limit)
{
    ExactSolver solver(problem);
    return solver.Count(limit);
}

}  // namespace trepix::solver
