// The level-2 player's cube in a match: the cases the match equities decide
// whatever the position (a dead cube, double match point, the Crawford game
// and the game after it), and the model's take points against money play's.
#include "player/net_match_cube.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/match_cube.h"

namespace {

// Chances early in a game, with gammons both ways, and chances well ahead
// without them.
constexpr net_outputs EVEN{0.5f, 0.13f, 0.005f, 0.13f, 0.005f};
constexpr net_outputs AHEAD{0.75f, 0.0f, 0.0f, 0.0f, 0.0f};
constexpr net_outputs FAR_AHEAD{0.9f, 0.1f, 0.0f, 0.0f, 0.0f};

match_context match_of(int length, int white, int black, bool crawford = false)
{
    return match_context{length, {white, black}, crawford};
}

struct verdict_case {
    const char* name;
    net_outputs white_chances;  // White doubles
    match_context match;
    int cube;
    bool owns;
    double_verdict verdict;
};

TEST(NetMatchCube, CasesTheScoreDecides)
{
    const std::vector<verdict_case> cases = {
        {"the Crawford game, the leader", FAR_AHEAD, match_of(7, 6, 3, true), 1, false, double_verdict::no_double},
        {"the Crawford game, the trailer", FAR_AHEAD, match_of(7, 3, 6, true), 1, false, double_verdict::no_double},
        {"double match point", FAR_AHEAD, match_of(7, 6, 6), 1, false, double_verdict::no_double},
        {"the leader after the Crawford game", FAR_AHEAD, match_of(7, 6, 2), 1, false, double_verdict::no_double},
        {"a cube of 2 already wins the match: 2 away", FAR_AHEAD, match_of(7, 5, 0), 2, true,
         double_verdict::no_double},
        {"a cube of 4 already wins the match: 3 away", FAR_AHEAD, match_of(9, 6, 0), 4, true,
         double_verdict::no_double},
        {"the trailer after the Crawford game, 2 away", EVEN, match_of(7, 5, 6), 1, false, double_verdict::double_it},
        {"the trailer after the Crawford game, 3 away", EVEN, match_of(7, 4, 6), 1, false, double_verdict::double_it},
        {"the trailer after the Crawford game, 6 away", EVEN, match_of(7, 1, 6), 1, false, double_verdict::double_it},
        {"the trailer after the Crawford game, behind", {0.4f, 0.1f, 0.0f, 0.1f, 0.0f}, match_of(7, 4, 6), 1, false,
         double_verdict::double_it},
        {"a long match at even chances", EVEN, match_of(25, 0, 0), 1, false, double_verdict::no_double},
        {"a long match well ahead", AHEAD, match_of(25, 0, 0), 1, false, double_verdict::double_it},
        {"a long match, a gammon in sight", {0.85f, 0.5f, 0.0f, 0.0f, 0.0f}, match_of(25, 0, 0), 1, false,
         double_verdict::too_good},
    };
    for (const verdict_case& c : cases)
        EXPECT_EQ(net_match_double_verdict(c.white_chances, c.match, WHITE, c.cube, c.owns), c.verdict) << c.name;
}

// GNU Backgammon 1.07's chances for positions of level-2 self-play at a
// score of a match to 7, with its 0-ply cube analysis there (`set matchid`,
// `set board`, `hint`, MWC output): the model's answers from the same
// chances. The scores are White's (the doubler's) and Black's; gnubg's
// figures are its match winning chances for White after no double,
// double/take and double/pass.
struct gnubg_case {
    net_outputs white_chances;
    int white;
    int black;
    double_verdict verdict;
    bool takes;
    const char* gnubg;
};

TEST(NetMatchCube, AsGnuBackgammonDecidesFromItsOwnChances)
{
    constexpr double_verdict NO = double_verdict::no_double;
    constexpr double_verdict DOUBLE = double_verdict::double_it;
    constexpr double_verdict TOO_GOOD = double_verdict::too_good;
    const std::vector<gnubg_case> cases = {
        {{0.966f, 0.129f, 0.004f, 0.003f, 0.000f}, 0, 4, TOO_GOOD, false, "O24PACBsuw0IQA: 29.52, 36.26, 28.88"},
        {{0.970f, 0.034f, 0.000f, 0.000f, 0.000f}, 3, 3, TOO_GOOD, false, "32cDAEDbbisAAA: 57.32, 66.63, 57.15"},
        {{0.774f, 0.474f, 0.001f, 0.023f, 0.000f}, 1, 3, TOO_GOOD, false, "7NzAgUC3txEAEA: 43.60, 49.55, 42.27"},
        {{0.968f, 0.824f, 0.001f, 0.000f, 0.000f}, 2, 1, TOO_GOOD, false, "7NzAgUC3dxMAAA: 69.58, 84.43, 64.28"},
        {{1.000f, 0.000f, 0.000f, 0.000f, 0.000f}, 0, 2, DOUBLE, false, "7wAAAAcAAAAAAA: 43.37, 50.00, 43.36"},
        {{0.924f, 0.012f, 0.000f, 0.001f, 0.000f}, 5, 1, DOUBLE, false, "a9sBAQPr5R0AAA: 88.49, 96.57, 88.73"},
        {{0.926f, 0.023f, 0.000f, 0.001f, 0.000f}, 2, 4, DOUBLE, false, "27YBAQO7lxsAAA: 42.57, 47.74, 42.85"},
        {{0.730f, 0.000f, 0.000f, 0.000f, 0.000f}, 1, 5, DOUBLE, true, "d7sLAAB62wEAAA: 23.40, 24.18, 25.64"},
        // After the Crawford game: the trailer doubles even as the underdog.
        {{0.173f, 0.018f, 0.001f, 0.582f, 0.003f}, 4, 6, DOUBLE, true, "t7cRABDs3MABYA: 9.21, 9.53, 48.80"},
        {{0.699f, 0.026f, 0.000f, 0.023f, 0.001f}, 2, 6, DOUBLE, true, "rK6FAQbEczcGAA: 22.59, 23.01, 31.00"},
        {{0.515f, 0.155f, 0.011f, 0.131f, 0.007f}, 1, 4, NO, true, "mHPUASjg2wUwQQ: 29.34, 28.59, 35.21"},
        {{0.520f, 0.121f, 0.003f, 0.128f, 0.003f}, 4, 3, NO, true, "mG8DcAKYc8wBEQ: 58.23, 52.20, 66.87"},
        {{0.287f, 0.056f, 0.001f, 0.182f, 0.010f}, 3, 4, NO, true, "cO9NBADUrsIBMA: 34.87, 26.17, 50.00"},
    };
    for (const gnubg_case& c : cases) {
        const match_context match = match_of(7, c.white, c.black);
        EXPECT_EQ(net_match_double_verdict(c.white_chances, match, WHITE, 1, false), c.verdict) << c.gnubg;
        EXPECT_EQ(net_match_should_take(c.white_chances, match, BLACK, 1), c.takes) << c.gnubg;
    }
}

TEST(NetMatchCube, TheLeaderTakesTheTrailersDoubleAfterTheCrawfordGame)
{
    // Black leads 6-4 in a match to 7, White doubles at once: a take, unless
    // White is a clear favourite at an even number of points away (the free
    // drop: a pass leaves 1-away 1-away, an even game).
    EXPECT_TRUE(net_match_should_take(EVEN, match_of(7, 4, 6), BLACK, 1));
    EXPECT_TRUE(net_match_should_take(EVEN, match_of(7, 5, 6), BLACK, 1));
    EXPECT_FALSE(net_match_should_take(AHEAD, match_of(7, 5, 6), BLACK, 1));
}

// Far from the end of a long match the cube works as in money play: the take
// point without gammons near money's 21.5 %, given the same efficiency.
TEST(NetMatchCube, ALongMatchTakesNearMoneysTakePoint)
{
    float last_take = 0.0f;
    for (int i = 0; i <= 200; ++i) {
        const float p = static_cast<float>(i) / 200.0f;
        if (net_match_should_take(net_outputs{p, 0, 0, 0, 0}, match_of(99, 0, 0), BLACK, 1))
            last_take = p;
    }
    EXPECT_NEAR(last_take, 0.785f, 0.02f);
}

// The model's take points at the score, the cube dead after the take: the
// least chances at which the taker's match chances equal the pass's.
TEST(NetMatchCube, ADeadCubesTakePointFollowsFromTheTable)
{
    const match_equity_table& met = level2_match_table();
    // 2-away 2-away: the take kills the cube for both (either win ends the
    // match), so the take point is the pass's chances after it: 1-away
    // 2-away in the Crawford game seen by the trailer.
    const match_cube_model two_two{met, match_score{2, 2, false}, outcome_shares{}};
    EXPECT_NEAR(two_two.take_point(2), met.pre_crawford(2, 1), 1e-12);
    // The leader after the Crawford game, 1 away against 3: a pass leaves
    // the trailer 2 away, a loss of the doubled game 1 away (even chances),
    // so the take needs only twice what the free drop is worth.
    const match_cube_model leader{met, match_score{1, 3, true}, outcome_shares{}};
    EXPECT_NEAR(leader.take_point(2), 2 * FREE_DROP_2_AWAY, 1e-12);
}

}  // namespace
