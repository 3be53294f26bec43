#include "runfillings.h"

#include <algorithm>
#include <bit>

namespace trepix::solver {

Digits HeldDigits(const CandidateGrid& cand, const Run& run)
{
    Digits held = 0;
    for (int j = 0; j < run.length; ++j)
        if (IsSingle(cand[run.cells[j]]))
            held |= cand[run.cells[j]];
    return held;
}

namespace {

// Bit b of the result is set when any of the bits b..b+width-1 of set is.
unsigned AnyOfNext(unsigned set, int width)
{
    int covered = 1;
    for (; 2 * covered <= width; covered *= 2)
        set |= set >> covered;
    return covered < width ? set | set >> (width - covered) : set;
}

// Bit b of the result is set when all of the bits b..b+width-1 of set are.
unsigned AllOfNext(unsigned set, int width)
{
    int covered = 1;
    for (; 2 * covered <= width; covered *= 2)
        set &= set >> covered;
    return covered < width ? set & set >> (width - covered) : set;
}

}  // namespace

unsigned FeasibleStarts(const CandidateGrid& cand, const Run& run)
{
    // Bit lo stands for the range lo..lo+length-1; those within 1..9 first.
    const int length = run.length;
    unsigned starts = DigitRange(1, Side - length + 1);
    Digits all = 0;
    Digits placed = 0;
    for (int j = 0; j < length; ++j) {
        const Digits c = cand[run.cells[j]];
        all |= c;
        if (IsSingle(c))
            placed |= c;
        starts &= AnyOfNext(c, length);  // the cell has a candidate in the range
    }
    starts &= AllOfNext(all, length);  // every digit of the range has a cell
    if (placed != 0)  // the range holds the placed digits, the lowest to the highest
        starts &= DigitRange(std::max(1, std::bit_width(placed) - length), LowestDigit(placed));
    return starts;
}

std::array<Digits, Side> RangeSupport(const CandidateGrid& cand, const Run& run, int lo)
{
    const int n = run.length;
    const unsigned full = (1u << n) - 1;
    // Digits of the range as bits 0..n-1 (digit lo + k is bit k).
    std::array<unsigned, Side> local{};
    for (int j = 0; j < n; ++j)
        local[j] = (cand[run.cells[j]] >> lo) & full;
    // forward[j][m]: the first j cells can take exactly the range digits m.
    // backward[j][m]: having used m on the first j cells, the rest can be filled.
    static thread_local std::array<std::array<bool, 512>, Side + 1> forward;
    static thread_local std::array<std::array<bool, 512>, Side + 1> backward;
    for (int j = 0; j <= n; ++j) {
        std::fill_n(forward[j].begin(), full + 1, false);
        std::fill_n(backward[j].begin(), full + 1, false);
    }
    forward[0][0] = true;
    for (int j = 0; j < n; ++j)
        for (unsigned m = 0; m <= full; ++m)
            if (forward[j][m])
                for (unsigned open = local[j] & ~m; open != 0; open &= open - 1)
                    forward[j + 1][m | (open & -open)] = true;
    backward[n][full] = true;
    for (int j = n - 1; j >= 0; --j)
        for (unsigned m = 0; m <= full; ++m)
            for (unsigned open = local[j] & ~m; open != 0 && !backward[j][m]; open &= open - 1)
                backward[j][m] = backward[j + 1][m | (open & -open)];
    std::array<Digits, Side> support{};
    for (int j = 0; j < n; ++j)
        for (unsigned m = 0; m <= full; ++m)
            if (forward[j][m])
                for (unsigned open = local[j] & ~m; open != 0; open &= open - 1) {
                    const unsigned bit = open & -open;
                    if (backward[j + 1][m | bit])
                        support[j] |= static_cast<Digits>(bit << lo);
                }
    return support;
}

std::array<Digits, Side> RunSupport(const CandidateGrid& cand, const Run& run)
{
    std::array<Digits, Side> support{};
    for (int lo = 1; lo + run.length - 1 <= Side; ++lo) {
        const auto one = RangeSupport(cand, run, lo);
        for (int j = 0; j < run.length; ++j)
            support[j] |= one[j];
    }
    return support;
}

LineSupport SupportInLine(const CandidateGrid& cand, const Layout& layout, int line, Digits avoid)
{
    const int direction = line < Side ? 0 : 1;
    LineSupport result;
    for (const int cell : layout.lines[line]) {
        const int r = layout.runOf[cell][direction];
        if (r >= 0 && (result.runs.empty() || result.runs.back() != r))
            result.runs.push_back(r);
    }
    const std::size_t count = result.runs.size();
    // The fillings of every range of every run.
    std::vector<std::array<std::array<Digits, Side>, Side + 1>> supports(count);
    std::vector<std::vector<int>> starts(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Run& run = layout.runs[result.runs[k]];
        for (int lo = 1; lo + run.length - 1 <= Side; ++lo) {
            supports[k][lo] = RangeSupport(cand, run, lo);
            if (supports[k][lo][0] != 0)
                starts[k].push_back(lo);
        }
    }
    // Every choice of ranges, one per run, that do not overlap.
    result.support.assign(count, {});
    std::vector<int> chosen(count);
    auto choose = [&](auto&& self, std::size_t k, Digits used) -> void {
        if (k == count) {
            for (std::size_t q = 0; q < count; ++q)
                for (int j = 0; j < layout.runs[result.runs[q]].length; ++j)
                    result.support[q][j] |= supports[q][chosen[q]][j];
            return;
        }
        const int length = layout.runs[result.runs[k]].length;
        for (const int lo : starts[k]) {
            const Digits range = DigitRange(lo, lo + length - 1);
            if (range & used)
                continue;
            chosen[k] = lo;
            self(self, k + 1, used | range);
        }
    };
    choose(choose, 0, avoid);
    return result;
}

}  // namespace trepix::solver
