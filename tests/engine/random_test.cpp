#include <gtest/gtest.h>

#include "engine/random.h"

TEST(Random, FirstDrawsAfterSeedingWithOne)
{
    seed_random(1);
    EXPECT_EQ(random_number(), 4209);
    EXPECT_EQ(random_number(), 9631);
    EXPECT_EQ(random_number(), 2528);
}

TEST(Random, SeedReplaysTheSameSequence)
{
    seed_random(777);
    int first[20];
    for (auto& n : first)
        n = random_die();
    seed_random(777);
    for (int n : first)
        EXPECT_EQ(random_die(), n);
}

TEST(Random, DrawsStayInRange)
{
    seed_random(65535);
    for (int i = 0; i < 10000; ++i) {
        const int n = random_number();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 16383);
        const int d = random_die();
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 6);
    }
}
