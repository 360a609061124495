// The level-3 player: legal moves for every roll, the same move for a
// position and its mirror, the same move from a fresh player as from one
// that has played before, its one-ply chances where the game ends or no
// roll can be played, and its cube on them.
#include "player/net_lookahead.h"

#include <gtest/gtest.h>

#include <random>

#include "../test_support.h"
#include "engine/table.h"
#include "player/judge.h"
#include "player/move_walk.h"
#include "net_test_support.h"
#include "ui/notation.h"

namespace {

// The move as the mirror's side plays it (test_support.h's mirror).
checker_move mirror_move(checker_move m)
{
    m.side = opponent(m.side);
    for (int i = 0; i < m.count; ++i)
        m.steps[static_cast<std::size_t>(i)].from = 25 - m.steps[static_cast<std::size_t>(i)].from;
    return m;
}

TEST(LookaheadPlayer, PlaysALegalMoveForEveryRollTheSameForTheMirrorAndWhenFresh)
{
    fresh_console();
    std::mt19937 rng(303);
    lookahead_player player;
    lookahead_player mirror_player;
    int moves = 0;
    for (int i = 0; i < 40; ++i) {
        const auto [b, colour, unused1, unused2] = next_random_roll(rng, i);
        for (int die1 = 1; die1 <= 6; ++die1)
            for (int die2 = die1; die2 <= 6; ++die2) {
                board = b;
                const int count = count_dice(board, colour, die1, die2);
                if (count == 0)
                    continue;
                char text[80];
                const checker_move chosen = player.choose_move(board, colour, die1, die2, count, false, text);
                checker_move read;
                ASSERT_TRUE(read_move(board, colour, die1, die2, text, count, read))
                    << text << " roll " << die1 << "-" << die2;
                EXPECT_EQ(read, chosen) << text << ": the move played is the move written";
                EXPECT_EQ(board, b) << "the search leaves the position as it was";
                ++moves;

                char mirror_text[80];
                EXPECT_EQ(mirror_player.choose_move(mirror(b), opponent(colour), die1, die2, count, false,
                                                    mirror_text),
                          mirror_move(chosen))
                    << text << " roll " << die1 << "-" << die2 << ": the mirror's move";
                if (i % 8 == 0) {
                    lookahead_player fresh;
                    char fresh_text[80];
                    EXPECT_EQ(fresh.choose_move(b, colour, die1, die2, count, false, fresh_text), chosen)
                        << text << ": a fresh player chooses as one that has played";
                }
            }
    }
    EXPECT_GT(moves, 500);
}

struct chances_case {
    const char* name;
    board_array position;
    colour_code roller;
    net_outputs expected;
    float tolerance;  // the network's own chances after a roll that misses
};

TEST(LookaheadPlayer, OnePlyChancesWhereTheGameEndsOrNoRollPlays)
{
    network_player replies;
    // Black bears off its last two checkers with any roll; White has borne
    // off none, all outside Black's home: a gammon. Then White with one
    // checker off: a single win.
    const board_array gammon = make_board({{24, 0, 2}, {7, 15, 0}});
    const board_array single = make_board({{24, 0, 2}, {7, 14, 0}});
    // Black on the bar in front of White's closed board: every roll dances,
    // and the position goes to White as it stands.
    const board_array closed = make_board({{1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0},
                                           {13, 3, 0}, {BLACK_BAR, 0, 1}, {19, 0, 14}});
    // Black's last checker on its 6 point bears off with 27 of the 36 rolls
    // (not with 1-1, 2-1, 3-1, 4-1 or 3-2); White's last one on its ace
    // point then bears off with any.
    const board_array race = make_board({{19, 0, 1}, {1, 1, 0}});
    const chances_case cases[] = {
        {"27 rolls of 36 win", race, BLACK, {0.75f, 0, 0, 0, 0}, 1e-3f},
        {"every roll wins a gammon", gammon, BLACK, {1, 1, 0, 0, 0}, 1e-6f},
        {"every roll wins a single game", single, BLACK, {1, 0, 0, 0, 0}, 1e-6f},
        {"every roll dances", closed, BLACK, judge_after_move(closed, BLACK).chances, 1e-6f},
    };
    for (const chances_case& c : cases) {
        const net_outputs got = one_ply_chances(c.position, c.roller, replies);
        for (int k = 0; k < NET_OUTPUTS; ++k)
            EXPECT_NEAR(got[static_cast<std::size_t>(k)], c.expected[static_cast<std::size_t>(k)], c.tolerance)
                << c.name << ", output " << k;
    }
}

// The cube on the last roll, where the one-ply chances are the whole game:
// the doubler's side matters, since the other side bears off with any roll.
TEST(LookaheadPlayer, DecidesTheCubeOnTheDoublersRoll)
{
    struct cube_case {
        const char* name;
        board_array position;
        bool doubles;  // Black, on roll, cube centred
        bool taken;    // by White
    };
    const cube_case cases[] = {
        // Black's last checker on its 5 point misses with 1-1, 2-1 and 3-1
        // only: 31 rolls of 36 win, a double and a pass.
        {"31 of 36", make_board({{20, 0, 1}, {1, 1, 0}}), true, false},
        // Black's on its 12 point bears off with 6-6, 5-5, 4-4, 3-3 only:
        // 4 of 36, no double.
        {"4 of 36", make_board({{13, 0, 1}, {1, 1, 0}}), false, true},
    };
    lookahead_player player;
    for (const cube_case& c : cases) {
        EXPECT_EQ(player.wants_double(c.position, BLACK, CUBE_CENTRED, 1), c.doubles) << c.name;
        EXPECT_EQ(player.takes_double(c.position, WHITE, 1), c.taken) << c.name;
    }
}

}  // namespace
