#include "engine/dice_roll.h"

#include <gtest/gtest.h>

namespace {

// Nobody seeing the boxes changes nothing but the faces not drawn: the same
// passes, the same dice, the same last faces and the stream left as it is
// after every draw.
TEST(DiceRoll, SkippedPassesLeaveTheSameDiceAndStream)
{
    for (std::uint32_t seed = 0; seed < 5000; ++seed) {
        random_stream seen{seed * 2654435761u};
        random_stream unseen = seen;
        const rolled_dice shown = roll_turn_dice(seen, true);
        const rolled_dice skipped = roll_turn_dice(unseen, false);
        ASSERT_EQ(unseen, seen) << seed;
        ASSERT_EQ(skipped.passes, shown.passes) << seed;
        ASSERT_EQ(skipped.die1(), shown.die1()) << seed;
        ASSERT_EQ(skipped.die2(), shown.die2()) << seed;
        const auto last = static_cast<std::size_t>(shown.passes - 1);
        EXPECT_EQ(skipped.upper[last].orientation, shown.upper[last].orientation) << seed;
        EXPECT_EQ(skipped.lower[last].orientation, shown.lower[last].orientation) << seed;
    }
}

TEST(RandomStream, SkipIsThatManyDraws)
{
    random_stream drawn{12345};
    random_stream skipped = drawn;
    for (int k = 0; k < 4; ++k)
        drawn.number();
    skipped.skip<4>();
    EXPECT_EQ(skipped, drawn);
}

}  // namespace
