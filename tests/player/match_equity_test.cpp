// The match equity table: its own consistency (the two sides' chances add up
// to one, the rows at the Crawford game and after it follow from their
// rules), and each cell within two points of a published table.
#include "player/match_equity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/published_met.h"

namespace {

constexpr int COMPARED_AWAY = 15;
constexpr double ALLOWED_DIFFERENCE = 0.02;

const match_equity_table& met() { return level2_match_table(); }

TEST(MatchEquity, TheTwoSidesChancesAddUpToOne)
{
    for (int a = 1; a <= MATCH_MAX_AWAY; ++a) {
        for (int b = 1; b <= MATCH_MAX_AWAY; ++b) {
            ASSERT_NEAR(met().pre_crawford(a, b) + met().pre_crawford(b, a), 1.0, 1e-12) << a << "-away " << b;
            if (a == 1 || b == 1) {
                ASSERT_NEAR(met().post_crawford(a, b) + met().post_crawford(b, a), 1.0, 1e-12) << a << " " << b;
            }
        }
    }
}

TEST(MatchEquity, TheEndsAndEvenScores)
{
    EXPECT_EQ(met().pre_crawford(0, 5), 1.0);
    EXPECT_EQ(met().pre_crawford(-3, 5), 1.0);  // a gammon past the end
    EXPECT_EQ(met().pre_crawford(5, 0), 0.0);
    EXPECT_EQ(met().post_crawford(1, 1), 0.5);  // double match point
    for (int a = 1; a <= 25; ++a)
        EXPECT_NEAR(met().pre_crawford(a, a), 0.5, 1e-12) << a;
}

TEST(MatchEquity, ChancesFallWithThePointsStillNeeded)
{
    for (int a = 1; a < MATCH_MAX_AWAY; ++a) {
        for (int b = 1; b <= MATCH_MAX_AWAY; ++b) {
            ASSERT_GT(met().pre_crawford(a, b), met().pre_crawford(a + 1, b)) << a << "-away " << b;
        }
    }
}

// After the Crawford game the trailer doubles at once: each game is worth
// two points, four with a gammon, at even chances; the leader's free drop
// takes its share at 2 and 4 away.
TEST(MatchEquity, AfterTheCrawfordGameTheTrailerPlaysForTwoPointsAGame)
{
    const double g = met().gammon_rate();
    auto trailer = [&](int n) { return met().post_crawford(n, 1); };
    EXPECT_NEAR(trailer(2), 0.5 - FREE_DROP_2_AWAY, 1e-12);
    EXPECT_NEAR(trailer(3), 0.5 * ((1 - g) * trailer(1) + g), 1e-12);
    EXPECT_NEAR(trailer(4), 0.5 * ((1 - g) * trailer(2) + g) - FREE_DROP_4_AWAY, 1e-12);
    for (int n = 5; n <= MATCH_MAX_AWAY; ++n)
        ASSERT_NEAR(trailer(n), 0.5 * ((1 - g) * trailer(n - 2) + g * trailer(n - 4)), 1e-12) << n;
}

// In the Crawford game the cube is dead: the leader wins the match with any
// win; the trailer's single win leads to the game after it, a gammon two
// points further.
TEST(MatchEquity, TheCrawfordGameHasNoCube)
{
    const double g = met().gammon_rate();
    for (int b = 2; b <= 25; ++b) {
        const double trailer_wins = (1 - g) * met().post_crawford(b - 1, 1) + g * met().post_crawford(b - 2, 1);
        EXPECT_NEAR(met().pre_crawford(1, b), 0.5 + 0.5 * (1 - trailer_wins), 1e-12) << b;
    }
}

// Every cell of GNU Backgammon's Kazaross-XG2 table from 1 to 15 away, and
// the trailer's row after the Crawford game, within two points.
TEST(MatchEquity, WithinTwoPointsOfKazarossXG2)
{
    published_met kazaross;
    if (!read_published_met("/usr/share/gnubg/met/Kazaross-XG2.xml", kazaross))
        GTEST_SKIP() << "GNU Backgammon's Kazaross-XG2.xml is not installed";
    ASSERT_GE(kazaross.pre.size(), static_cast<std::size_t>(COMPARED_AWAY));
    ASSERT_GE(kazaross.post.size(), static_cast<std::size_t>(COMPARED_AWAY));
    for (int a = 1; a <= COMPARED_AWAY; ++a) {
        const std::vector<double>& row = kazaross.pre[static_cast<std::size_t>(a - 1)];
        ASSERT_GE(row.size(), static_cast<std::size_t>(COMPARED_AWAY));
        for (int b = 1; b <= COMPARED_AWAY; ++b)
            EXPECT_NEAR(met().pre_crawford(a, b), row[static_cast<std::size_t>(b - 1)], ALLOWED_DIFFERENCE)
                << a << "-away " << b << "-away";
        EXPECT_NEAR(met().post_crawford(a, 1), kazaross.post[static_cast<std::size_t>(a - 1)], ALLOWED_DIFFERENCE)
            << a << "-away after the Crawford game";
    }
    const met_difference d = largest_difference(kazaross, COMPARED_AWAY);
    EXPECT_LE(d.largest, ALLOWED_DIFFERENCE);
    RecordProperty("largest_difference", std::to_string(d.largest));
}

}  // namespace
