// The level-2 player's doubling window: a table of the network's chances and
// the decisions they must give, and the decisions on a position.
#include "player/net_cube.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct cube_case {
    const char* name;
    net_outputs on_roll;  // the doubler's chances
    bool owns;            // the doubler holds the cube (a redouble)
    bool doubles;
    bool takes;
};

TEST(NetCube, DecisionsFollowTheWindow)
{
    const std::vector<cube_case> cases = {
        {"65 %, no gammons: too early", {0.65f, 0, 0, 0, 0}, false, false, true},
        {"70 %, no gammons: double, take", {0.70f, 0, 0, 0, 0}, false, true, true},
        {"78 %: double, a take at 22 %", {0.78f, 0, 0, 0, 0}, false, true, true},
        {"80 %: double, a pass at 20 %", {0.80f, 0, 0, 0, 0}, false, true, false},
        {"95 % without gammons: double, pass", {0.95f, 0, 0, 0, 0}, false, true, false},
        {"85 % with 45 % gammons: too good, play on", {0.85f, 0.45f, 0, 0, 0}, false, false, false},
        {"70 % with 30 % gammons: double, and the gammons make it a pass", {0.70f, 0.30f, 0, 0, 0}, false, true, false},
        {"70 % holding the cube: too early to redouble", {0.70f, 0, 0, 0, 0}, true, false, true},
        {"75 % holding the cube: redouble, take", {0.75f, 0, 0, 0, 0}, true, true, true},
        {"40 %: no double", {0.40f, 0.05f, 0, 0.1f, 0}, false, false, true},
    };
    for (const cube_case& c : cases) {
        EXPECT_EQ(net_should_double(c.on_roll, c.owns), c.doubles) << c.name;
        EXPECT_EQ(net_should_take(c.on_roll), c.takes) << c.name;
        // The verdict's reason: too good where a double would be passed and
        // playing on is worth more.
        const double_verdict v = net_double_verdict(c.on_roll, c.owns);
        EXPECT_EQ(v == double_verdict::double_it, c.doubles) << c.name;
        EXPECT_EQ(v == double_verdict::too_good, !c.doubles && !c.takes) << c.name;
    }
}

TEST(NetCube, WithoutGammonsTheWindowOpensNearSeventyPercent)
{
    // The lowest chances that double, in steps of 0.5 %: Janowski's model
    // with a cube efficiency of 0.68 puts the initial double near 69 % and
    // the take point near 21.4 %.
    float first_double = 1.0f;
    float last_take = 0.0f;
    for (int i = 0; i <= 200; ++i) {
        const float p = static_cast<float>(i) / 200.0f;
        const net_outputs o{p, 0, 0, 0, 0};
        if (net_should_double(o, false) && p < first_double)
            first_double = p;
        if (net_should_take(o))
            last_take = p;
    }
    EXPECT_FLOAT_EQ(first_double, 0.695f);
    EXPECT_FLOAT_EQ(last_take, 0.785f);  // the doubler's chances: the taker has 21.5 %
}

TEST(NetCube, PositionDecisionsKeepTheCubeRules)
{
    board_array position{};
    position[1].black = 15;
    position[24].white = 15;
    EXPECT_FALSE(net_want_double(position, BLACK, CUBE_WHITE, 2)) << "the opponent holds the cube";
    EXPECT_FALSE(net_want_double(position, BLACK, CUBE_CENTRED, 64)) << "the cube goes no higher";
}

}  // namespace
