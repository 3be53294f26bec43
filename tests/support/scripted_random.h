// A RandomSource that hands out draws a test has written down in advance.
// It knows neither GoogleTest nor Qt, so every kind of test can use it.
//
// A draw past the script is a fault unless the test chose otherwise:
// generateInts / generateReals let a seeded generator take over, and
// unscriptedReal answers every unscripted real draw with one value. A
// scripted integer outside 0..n-1 is a fault too. Faults are collected in
// faults and passed to onFault as they happen.
#pragma once

#include "random.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trepix::test {

class ScriptedRandom : public RandomSource {
public:
    // The draws still to come, front first.
    std::deque<int> ints;
    std::deque<double> reals;

    void AddInts(std::initializer_list<int> values) { ints.insert(ints.end(), values); }
    void AddReals(std::initializer_list<double> values) { reals.insert(reals.end(), values); }

    // Integer draws past the script come from a generator seeded with seed.
    ScriptedRandom& generateInts(std::uint64_t seed)
    {
        intSource_.emplace(seed);
        return *this;
    }
    // Real draws past the script come from a generator seeded with seed.
    ScriptedRandom& generateReals(std::uint64_t seed)
    {
        realSource_.emplace(seed);
        fixedReal_.reset();
        return *this;
    }
    // Real draws past the script all give value.
    ScriptedRandom& unscriptedReal(double value)
    {
        fixedReal_ = value;
        realSource_.reset();
        return *this;
    }

    int UniformInt(int n) override
    {
        ++intDraws;
        intBounds.push_back(n);
        if (ints.empty()) {
            if (intSource_)
                return intSource_->UniformInt(n);
            fault("integer draw " + std::to_string(intDraws) + " (n = " + std::to_string(n) +
                  ") lies past the script");
            return 0;
        }
        const int v = ints.front();
        ints.pop_front();
        if (v < 0 || v >= n) {
            fault("scripted integer " + std::to_string(v) + " lies outside 0.." + std::to_string(n - 1));
            return std::clamp(v, 0, n - 1);  // keeps the code under test inside its grids
        }
        return v;
    }

    double UniformReal() override
    {
        ++realDraws;
        if (reals.empty()) {
            if (realSource_)
                return realSource_->UniformReal();
            if (fixedReal_)
                return *fixedReal_;
            fault("real draw " + std::to_string(realDraws) + " lies past the script");
            return 0.99;
        }
        const double v = reals.front();
        reals.pop_front();
        return v;
    }

    // Whether every scripted draw has been used.
    bool Exhausted() const { return ints.empty() && reals.empty(); }

    std::vector<int> intBounds;  // the n of every integer draw, in order
    int intDraws = 0;
    int realDraws = 0;
    std::vector<std::string> faults;
    // Called with each fault as it happens, if set.
    std::function<void(const std::string&)> onFault;

private:
    void fault(std::string text)
    {
        if (onFault)
            onFault(text);
        faults.push_back(std::move(text));
    }

    std::optional<StdRandomSource> intSource_;
    std::optional<StdRandomSource> realSource_;
    std::optional<double> fixedReal_;
};

}  // namespace trepix::test
