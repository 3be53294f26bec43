// The scripted random source is what makes a test notice a draw it did not
// expect; these tests make sure it does.
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trepix::test {
namespace {

TEST(ScriptedRandomTest, DrawsPastTheScriptOrOutOfRangeAreFaults)
{
    ScriptedRandom random;
    std::vector<std::string> reported;
    random.onFault = [&reported](const std::string& fault) { reported.push_back(fault); };
    random.AddInts({4, 9});
    random.AddReals({0.25});

    EXPECT_EQ(random.UniformInt(9), 4);
    EXPECT_EQ(random.UniformReal(), 0.25);
    EXPECT_TRUE(random.faults.empty());
    EXPECT_EQ(random.UniformInt(9), 8);  // 9 is out of 0..8: kept inside, but a fault
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ(random.UniformInt(3), 0);
    EXPECT_EQ(random.UniformReal(), 0.99);

    EXPECT_EQ(random.faults.size(), 3u);
    EXPECT_EQ(reported, random.faults);
    EXPECT_EQ(random.intBounds, (std::vector<int>{9, 9, 3}));
    EXPECT_EQ(random.intDraws, 3);
    EXPECT_EQ(random.realDraws, 2);
}

TEST(ScriptedRandomTest, PastTheScriptTheTestsChoiceTakesOver)
{
    ScriptedRandom random;
    random.ints = {2};
    random.reals = {0.1};
    random.generateInts(7).unscriptedReal(0.99);
    StdRandomSource same(7);

    EXPECT_EQ(random.UniformInt(5), 2);
    for (int n : {9, 2, 88})
        EXPECT_EQ(random.UniformInt(n), same.UniformInt(n));
    EXPECT_EQ(random.UniformReal(), 0.1);
    EXPECT_EQ(random.UniformReal(), 0.99);
    EXPECT_EQ(random.UniformReal(), 0.99);

    random.generateReals(11);
    StdRandomSource reals(11);
    EXPECT_EQ(random.UniformReal(), reals.UniformReal());
    EXPECT_TRUE(random.faults.empty());
}

}  // namespace
}  // namespace trepix::test
