#include "toolkit/tool_game.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../test_support.h"
#include "player/net_player.h"

namespace {

// The positions of a few of the network's self-play games through the tools'
// loop, each with the side on roll after the turn that reached it.
std::vector<std::pair<board_array, colour_code>> positions_of_games(int games)
{
    network_player network;
    net_rng dice{404};
    std::vector<std::pair<board_array, colour_code>> seen;
    game_hooks hooks;
    hooks.turn_ended = [&seen](const table& t) {
        if (!t.over())
            seen.emplace_back(t.position(), t.state().on_roll);
    };
    for (int g = 0; g < games; ++g)
        tool_game(network, network, dice, hooks);
    return seen;
}

// With the shipped weights and the cube looked at now, the tools' network
// doubles and takes as the level-2 player does: the same side's chances,
// the same window, whoever holds the cube.
TEST(ToolGame, TheWeightsPlayersCubeIsTheLevelTwoPlayers)
{
    fresh_console();
    weights_player tool(shipped_weights(), tool_cube::now);
    network_player level_2;
    const struct {
        cube_owner_code owner;  // for the side on roll: its own, the other's, or centred
        bool own;
        int value;
    } cubes[] = {{CUBE_CENTRED, false, 1}, {CUBE_CENTRED, true, 2}, {CUBE_CENTRED, false, 4}, {CUBE_CENTRED, true, 64}};
    int doubles = 0;
    int passes = 0;
    for (const auto& [position, side] : positions_of_games(6)) {
        for (const auto& c : cubes) {
            const cube_owner_code owner =
                c.value == 1 ? CUBE_CENTRED : cube_owned_by(c.own ? side : opponent(side));
            const bool wants = level_2.wants_double(position, side, owner, c.value);
            EXPECT_EQ(tool.wants_double(position, side, owner, c.value), wants);
            doubles += wants;
        }
        const bool takes = level_2.takes_double(position, opponent(side));
        EXPECT_EQ(tool.takes_double(position, opponent(side)), takes);
        passes += !takes;
    }
    EXPECT_GT(doubles, 0) << "the games had doubles to compare";
    EXPECT_GT(passes, 0) << "and passes";
}

// Without the cube the tools' players never double and take every double.
TEST(ToolGame, PlayersWithoutTheCube)
{
    weights_player tool(shipped_weights(), tool_cube::none);
    classic_player classic;
    cubeless_player cubeless(classic);
    board_array race{};
    race[2].white = 15;
    race[20].black = 15;
    for (computer_player* p : {static_cast<computer_player*>(&tool), static_cast<computer_player*>(&cubeless)}) {
        EXPECT_FALSE(p->wants_double(race, WHITE, CUBE_CENTRED, 1));
        EXPECT_TRUE(p->takes_double(race, BLACK));
    }
    EXPECT_TRUE(classic.wants_double(race, WHITE, CUBE_CENTRED, 1)) << "the race is a double for the classic player";
}

// Both games of a pair start from the same dice; the points are Black's.
TEST(ToolGame, TheSameDiceGiveTheSameGameAndBlacksPoints)
{
    classic_player classic;
    cubeless_player white(classic);
    cubeless_player black(classic);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        net_rng first{seed};
        net_rng again{seed};
        const table one = tool_game(white, black, first);
        const table two = tool_game(white, black, again);
        EXPECT_EQ(one.state(), two.state());
        EXPECT_EQ(first.state, again.state);
        const int points = points_for_black(one);
        EXPECT_NE(points, 0);
        EXPECT_EQ(points > 0, winner_of(one.state().result) == BLACK);
        EXPECT_EQ(points < 0 ? -points : points, one.state().points_won);
    }
}

}  // namespace
