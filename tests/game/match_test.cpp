#include <gtest/gtest.h>

#include <string>

#include "game/match.h"
#include "test_support.h"

namespace {

struct score_case {
    const char* name;
    colour_code winner;
    board_array position;
    int cube;
    int points;
    const char* message;
};

class Scoring : public ::testing::TestWithParam<score_case> {};

TEST_P(Scoring, KindTimesCube)
{
    const score_case& c = GetParam();
    board = c.position;
    run_totals totals{0, 0, 0, 1};
    const std::string message = score_game(c.winner, c.cube, totals);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(c.winner == BLACK ? totals.black_points : totals.white_points, c.points);
    EXPECT_EQ(c.winner == BLACK ? totals.white_points : totals.black_points, 0);
}

// Black has borne off everything unless a position says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Wins, Scoring,
    ::testing::Values(
        score_case{"BlackSingle", BLACK, make_board({{3, 10, 0}}), 1, 1, "Black wins. Another game? "},
        score_case{"BlackGammon", BLACK, make_board({{3, 15, 0}}), 1, 2, "Black wins a gammon! Another game? "},
        score_case{"BlackGammonCube8", BLACK, make_board({{18, 15, 0}}), 8, 16, "Black wins a gammon! Another game? "},
        score_case{"BlackBackgammonHome", BLACK, make_board({{3, 14, 0}, {19, 1, 0}}), 1, 3,
                   "Black wins a backgammon! Another game? "},
        score_case{"BlackBackgammonBar64", BLACK, make_board({{25, 1, 0}}), 64, 192,
                   "Black wins a backgammon! Another game? "},
        score_case{"BlackByQuitWithCheckersLeft", BLACK, make_board({{20, 0, 3}, {22, 15, 0}}), 8, 8,
                   "Black wins. Another game? "},
        score_case{"WhiteSingle", WHITE, make_board({{20, 0, 14}}), 1, 1, "White wins. Another game? "},
        score_case{"WhiteGammon", WHITE, make_board({{20, 0, 15}}), 1, 2, "White wins a gammon! Another game? "},
        score_case{"WhiteGammon64", WHITE, make_board({{7, 0, 15}}), 64, 128, "White wins a gammon! Another game? "},
        score_case{"WhiteBackgammonHome8", WHITE, make_board({{6, 0, 1}}), 8, 24,
                   "White wins a backgammon! Another game? "},
        score_case{"WhiteBackgammonBar", WHITE, make_board({{0, 0, 1}, {20, 0, 2}}), 1, 3,
                   "White wins a backgammon! Another game? "},
        score_case{"WhiteByDeclineWithCheckersLeft", WHITE, make_board({{5, 2, 0}, {3, 0, 15}}), 64, 64,
                   "White wins. Another game? "}),
    [](const ::testing::TestParamInfo<score_case>& info) { return std::string(info.param.name); });

TEST(Scoring, TotalsDoNotWrap)
{
    board = make_board({{25, 1, 0}});
    run_totals totals{0, 0, 32700, 1};
    for (int i = 0; i < 10; ++i)
        score_game(BLACK, 64, totals);
    EXPECT_EQ(totals.black_points, 32700 + 10 * 192);
}

// The end of input ends the run wherever the program waits, with the games
// counted so far.
TEST(RunMatch, EndOfInputEndsTheRunWithTheGamesCounted)
{
    const struct {
        const char* where;
        int games_wanted;
        const char* keys;
        std::int32_t games_played;
    } cases[] = {
        {"the key wait at start-up", 0, "", 0},
        {"the colour question", 0, "x", 0},
        {"the first prompt of a game", 0, "xb", 0},
        {"the question after a counted batch", 2, "", 2},
        {"the question after the next batch", 1, "y", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        fresh_console(c.keys);
        const run_totals totals = run_match(command_options{.games_wanted = c.games_wanted});
        EXPECT_EQ(totals.games_played, c.games_played);
        EXPECT_GE(totals.white_points + totals.black_points, c.games_played);  // every game scores
        EXPECT_EQ(scripted_input_left(), 0u);
    }
}

}  // namespace
