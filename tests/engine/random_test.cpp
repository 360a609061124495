#include <gtest/gtest.h>

#include "engine/random.h"

TEST(Random, FirstDrawsAfterSeedingWithOne)
{
    random_stream s = seeded_stream(1);
    EXPECT_EQ(s.number(), 4209);
    EXPECT_EQ(s.number(), 9631);
    EXPECT_EQ(s.number(), 2528);
}

TEST(Random, SeedReplaysTheSameSequence)
{
    random_stream s = seeded_stream(777);
    int first[20];
    for (auto& n : first)
        n = s.die();
    random_stream again = seeded_stream(777);
    for (int n : first)
        EXPECT_EQ(again.die(), n);
}

// A copy of a stream is a stream of its own: it draws what the original
// draws from the same point, and drawing from it leaves the original as it
// was.
TEST(Random, ACopyDrawsTheSameAndLeavesTheOriginalAlone)
{
    random_stream s = seeded_stream(4321);
    s.number();
    const random_stream kept = s;
    random_stream copy = s;
    int drawn[10];
    for (auto& n : drawn)
        n = copy.mod(7);
    EXPECT_EQ(s, kept);
    for (int n : drawn)
        EXPECT_EQ(s.mod(7), n);
    EXPECT_EQ(s, copy);
}

TEST(Random, DrawsStayInRange)
{
    random_stream s = seeded_stream(65535);
    for (int i = 0; i < 10000; ++i) {
        const int n = s.number();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 16383);
        const int d = s.die();
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 6);
    }
}
