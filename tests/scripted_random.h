// A RandomSource that hands out draws a test has written down in advance.
#pragma once

#include "random.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace trepix::test {

// Integers and reals wait in separate queues, so a test fixes the order within each kind but not
// how the two interleave.
class ScriptedRandom final : public RandomSource {
public:
    void AddInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
    void AddReals(std::initializer_list<double> values) { reals_.insert(reals_.end(), values); }

    int UniformInt(int n) override
    {
        // Recorded before the queue is checked, so an unexpected draw leaves its bound here too.
        intBounds.push_back(n);
        if (ints_.empty()) {
            ADD_FAILURE() << "unexpected integer draw";
            return 0;
        }
        const int v = ints_.front();
        ints_.pop_front();
        // A scripted value outside 0..n-1 fails the test but is still returned unchanged.
        EXPECT_GE(v, 0);
        EXPECT_LT(v, n);
        return v;
    }

    double UniformReal() override
    {
        ++realDraws;
        if (reals_.empty()) {
            ADD_FAILURE() << "unexpected real draw";
            return 0.99;
        }
        const double v = reals_.front();
        reals_.pop_front();
        return v;
    }

    // Draws beyond the script report themselves; a script with values left over shows only here.
    bool Exhausted() const { return ints_.empty() && reals_.empty(); }

    std::vector<int> intBounds;  // the n of every integer draw, in order
    int realDraws = 0;

private:
    std::deque<int> ints_;
    std::deque<double> reals_;
};

}  // namespace trepix::test
