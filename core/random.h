// The source of every random decision of the game. Production code uses one
// generator seeded once from the clock; tests script the draws.
#pragma once

#include <cstdint>
#include <random>

namespace trepix {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0..n-1; n is at least 1.
    virtual int UniformInt(int n) = 0;
    // A uniform real in [0, 1).
    virtual double UniformReal() = 0;
};

class StdRandomSource final : public RandomSource {
public:
    explicit StdRandomSource(std::uint64_t seed);
    // Seeded from the system clock.
    static std::uint64_t ClockSeed();

    int UniformInt(int n) override;
    double UniformReal() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace trepix
