#include "exact_solver.h"

#include "runfillings.h"

#include <bit>

namespace trepix::solver {

namespace {

// Lines as bits 0..8: the rows, or the columns, that a line of the other
// kind can hold a digit in.
using LineSet = unsigned;
using Neighbours = std::array<LineSet, Side>;

// Kuhn's augmenting path: finds a partner for a among its neighbours,
// moving earlier partners on where that frees one.
bool Augment(int a, const Neighbours& next, std::array<int, Side>& partnerOf, LineSet& seen)
{
    for (LineSet open = next[a] & ~seen; open != 0; open &= open - 1) {
        const int b = std::countr_zero(open);
        seen |= 1u << b;
        if (partnerOf[b] < 0 || Augment(partnerOf[b], next, partnerOf, seen)) {
            partnerOf[b] = a;
            return true;
        }
    }
    return false;
}

// The lines of one kind that must hold a digit (must), each given a line
// of the other kind of its own among next: false when that cannot be done.
// Otherwise tight holds the lines of must whose partners no matching can
// change (every matching gives them exactly the lines of taken, and no
// other line of must can have any of those).
bool MatchLines(LineSet must, const Neighbours& next, LineSet& tight, LineSet& taken)
{
    std::array<int, Side> partnerOf{};
    partnerOf.fill(-1);
    for (LineSet open = must; open != 0; open &= open - 1) {
        LineSet seen = 0;
        if (!Augment(std::countr_zero(open), next, partnerOf, seen))
            return false;
    }
    // A line that an alternating path reaches from a line of the other kind
    // left without partner can move to another partner; the rest cannot.
    LineSet freeLines = 0;
    for (int b = 0; b < Side; ++b)
        if (partnerOf[b] < 0)
            freeLines |= 1u << b;
    LineSet reached = 0;
    for (LineSet frontier = freeLines; frontier != 0;) {
        LineSet nextFrontier = 0;
        for (LineSet open = must & ~reached; open != 0; open &= open - 1) {
            const int a = std::countr_zero(open);
            if (next[a] & frontier) {
                reached |= 1u << a;
                for (int b = 0; b < Side; ++b)
                    if (partnerOf[b] == a)
                        nextFrontier |= 1u << b;
            }
        }
        frontier = nextFrontier;
    }
    tight = must & ~reached;
    taken = 0;
    for (int b = 0; b < Side; ++b)
        if (partnerOf[b] >= 0 && (tight >> partnerOf[b] & 1u))
            taken |= 1u << b;
    return true;
}

}  // namespace

ExactSolver::ExactSolver(const Puzzle& problem, Reach reach)
    : board_(problem)
    , reach_(reach)
    , start_(board_.Candidates())
{
}

bool ExactSolver::Propagate(Candidates& cand)
{
    bool changed = true;
    while (changed) {
        if (!PropagateLines(cand))
            return false;
        changed = false;
        if (reach_ != Reach::Matching)
            break;
        if (!MatchDigits(cand, changed))
            return false;
    }
    return true;
}

// Digit by digit over the whole board. A row must hold a digit when one of
// its runs holds it in every range still open; so must a column. Each such
// row needs a column of its own for it, and each such column a row: when
// that cannot be done, there is no solution. When a group of rows can only
// take the digit in as many columns as there are rows, every one of those
// columns holds it in that group: not in any other row, and when all its
// cells that can still hold it lie in one run, that run's range contains
// it. The same with rows and columns exchanged. What the lines must hold
// and where they can hold it is taken once for all digits: a strike made
// for one digit can only add to what the others must hold, so it is found
// in the next round.
bool ExactSolver::MatchDigits(Candidates& cand, bool& changed) const
{
    // [0]: for each digit, the rows that must hold it; [1]: the columns.
    std::array<std::array<LineSet, Side + 1>, 2> must{};
    for (const Run& run : board_.Lines().runs) {
        const Digits sure = DigitsOfEveryRange(FeasibleStarts(cand, run), run.length);
        const int side = run.line < Side ? 0 : 1;
        const int index = side == 0 ? run.line : run.line - Side;
        for (Digits open = sure; open != 0; open &= open - 1)
            must[side][static_cast<std::size_t>(std::countr_zero(open))] |= 1u << index;
    }
    // [0]: for each digit and row, the columns where it can stand; [1]:
    // for each digit and column, the rows.
    std::array<std::array<Neighbours, Side + 1>, 2> next{};
    for (int i = 0; i < CellCount; ++i) {
        const int row = i / Side;
        const int col = i % Side;
        for (Digits open = cand[i]; open != 0; open &= open - 1) {
            const auto digit = static_cast<std::size_t>(std::countr_zero(open));
            next[0][digit][row] |= 1u << col;
            next[1][digit][col] |= 1u << row;
        }
    }
    for (int digit = 1; digit <= Side; ++digit) {
        const auto d = static_cast<std::size_t>(digit);
        const Digits bit = Bit(digit);
        for (int side = 0; side < 2; ++side) {
            const LineSet lines = must[static_cast<std::size_t>(side)][d];
            if (lines == 0)
                continue;
            LineSet tight = 0;
            LineSet taken = 0;
            if (!MatchLines(lines, next[static_cast<std::size_t>(side)][d], tight, taken))
                return false;
            for (LineSet open = taken; open != 0; open &= open - 1) {
                const int b = std::countr_zero(open);
                const int line = side == 0 ? Side + b : b;
                int holderRun = -2;
                for (const int cell : board_.Lines().lines[static_cast<std::size_t>(line)]) {
                    if (!(cand[cell] & bit))
                        continue;
                    const int row = cell / Side;
                    const int col = cell % Side;
                    const int a = side == 0 ? row : col;
                    if (!(tight >> a & 1u)) {
                        cand[cell] &= static_cast<Digits>(~bit);
                        if (cand[cell] == 0)
                            return false;
                        next[0][d][row] &= ~(1u << col);
                        next[1][d][col] &= ~(1u << row);
                        changed = true;
                        continue;
                    }
                    const int run = board_.Lines().runOf[cell][side == 0 ? 1 : 0];
                    holderRun = holderRun == -2 || holderRun == run ? run : -1;
                }
                must[static_cast<std::size_t>(1 - side)][d] |= 1u << b;
                if (holderRun < 0)
                    continue;
                // The line's one run that can hold the digit must: only the
                // ranges that contain it stay open.
                const Run& run = board_.Lines().runs[static_cast<std::size_t>(holderRun)];
                const unsigned starts =
                    FeasibleStarts(cand, run) & DigitRange(std::max(1, digit - run.length + 1), digit);
                if (starts == 0)
                    return false;
                const Digits allowed = DigitsOfAnyRange(starts, run.length);
                for (int j = 0; j < run.length; ++j) {
                    Digits& c = cand[run.cells[static_cast<std::size_t>(j)]];
                    if (c & ~allowed) {
                        c &= allowed;
                        if (c == 0)
                            return false;
                        changed = true;
                    }
                }
            }
        }
    }
    return true;
}

// The deductions of a placed digit and of a run's ranges (the forms of
// row-column, run-range and required-digits but LastDigit, which the
// candidates show by themselves), applied in turn until both sweeps have
// gone over the board as it is and struck nothing. What is left does not
// depend on the order they are applied in.
bool ExactSolver::PropagateLines(Candidates& cand)
{
    board_.Candidates() = cand;
    bool possible = true;
    bool changed = false;
    const Deductions::Visit take = [&](const Conclusion& conclusion) {
        return possible = board_.Take(conclusion, changed);
    };
    for (int sweep = 0, idle = 0; idle < 2 && possible; sweep ^= 1) {
        changed = false;
        if (sweep == 0)
            board_.Each(StepForm::PlacedDigit, take);
        else
            board_.EachAboutRuns(take);
        idle = changed ? 0 : idle + 1;
    }
    cand = board_.Candidates();
    return possible;
}

DigitGrid ExactSolver::Digitize(const Candidates& cand) const
{
    DigitGrid grid{};
    for (int i = 0; i < CellCount; ++i)
        grid[i] = static_cast<std::uint8_t>(board_.Lines().black[i] ? board_.ClueDigit(i) : LowestDigit(cand[i]));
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
    if (!board_.CluesRepeat() && limit > 0) {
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
    if (!board_.CluesRepeat()) {
        Candidates cand = start_;
        Search(cand);
    }
    rng_ = nullptr;
    cancel_ = nullptr;
    if (solutions_.empty())
        return std::nullopt;
    return solutions_.front();
}

int CountSolutions(const Puzzle& problem, int limit)
{
    ExactSolver solver(problem);
    return solver.Count(limit);
}

}  // namespace trepix::solver
