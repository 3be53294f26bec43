// A small deterministic random generator (SplitMix64): the same seed gives
// the same puzzles on every machine and library.
#pragma once

#include <cstdint>

namespace trepix::solver {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A uniform integer in 0..n-1 (n >= 1).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // A uniform integer in lo..hi.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

    template <typename Container>
    void Shuffle(Container& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            const int j = Below(i + 1);
            auto tmp = items[i];
            items[i] = items[j];
            items[j] = tmp;
        }
    }

private:
    std::uint64_t state_;
};

}  // namespace trepix::solver
