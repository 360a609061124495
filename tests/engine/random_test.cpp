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
    i16 first[20];
    for (auto& n : first)
        n = random_die();
    seed_random(777);
    for (i16 n : first)
        EXPECT_EQ(random_die(), n);
}

TEST(Random, DrawsStayInRange)
{
    seed_random(65535);
    for (int i = 0; i < 10000; ++i) {
        const i16 n = random_number();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 16383);
        const i16 d = random_die();
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 6);
    }
}
