// The step rules' table of legal start points against the rule of a single
// step read point by point.
#include "engine/step_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using step_rules::bit;

// The rule for one start point as written: one of ours there, and a landing
// point not blocked or a bear-off that may_bear_off allows.
bool plain_legal(std::uint32_t own, std::uint32_t blocked, int p, int die)
{
    if ((own & bit(p)) == 0)
        return false;
    const int q = p + die;
    if (q <= step_rules::LAST_POINT)
        return (blocked & bit(q)) == 0;
    return step_rules::may_bear_off(own, p, die);
}

std::uint32_t plain_starts(std::uint32_t own, std::uint32_t blocked, int die)
{
    std::uint32_t starts = 0;
    for (int p = step_rules::BAR; p <= step_rules::LAST_POINT; ++p)
        if (plain_legal(own, blocked, p, die))
            starts |= bit(p);
    return starts;
}

// Every layout of our checkers on points 18 to 24 (the home board and the
// point just outside it), with none, one on the bar or one far back, against
// every layout of blocks on points 18 to 24, for every die.
TEST(StepRules, LegalStartsMatchThePlainRuleNearHome)
{
    constexpr int NEAR_HOME = 18;
    constexpr std::uint32_t LAYOUTS = 1u << (step_rules::LAST_POINT + 1 - NEAR_HOME);
    const std::uint32_t behind[] = {0, bit(step_rules::BAR), bit(1), bit(12)};
    for (std::uint32_t far : behind)
        for (std::uint32_t near = 0; near < LAYOUTS; ++near)
            for (std::uint32_t blocks = 0; blocks < LAYOUTS; ++blocks)
                for (int die = step_rules::DIE_MIN; die <= step_rules::DIE_MAX; ++die) {
                    const std::uint32_t own = far | near << NEAR_HOME;
                    const std::uint32_t blocked = blocks << NEAR_HOME;
                    ASSERT_EQ(step_rules::legal_starts(own, blocked, die), plain_starts(own, blocked, die))
                        << "own " << own << " blocked " << blocked << " die " << die;
                }
}

}  // namespace
