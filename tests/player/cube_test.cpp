#include "player/cube.h"

#include <gtest/gtest.h>

#include <string>

#include "../test_support.h"

namespace {

// Puts checkers of `colour` on the test's board so that its pip count is
// `pips`: as many 25-pip checkers (on the bar) as fit, then one for the rest.
void add_pips(colour_code colour, int pips)
{
    while (pips > 0) {
        const int c = pips < 25 ? pips : 25;
        if (colour == BLACK)
            board[25 - c].black++;
        else
            board[c].white++;
        pips -= c;
    }
}

void set_pips(colour_code colour, int own, int opponent)
{
    fresh_console();
    add_pips(colour, own);
    add_pips(colour == BLACK ? WHITE : BLACK, opponent);
}


TEST(Cube, PipCountsOfTheStartAndOfBarAndBorneOffCheckers)
{
    fresh_console();
    board = starting_board();
    pip_totals t = pip_counts(board, BLACK);
    EXPECT_EQ(t.black, 167);
    EXPECT_EQ(t.white, 167);
    EXPECT_EQ(t.lead, 0);
    EXPECT_EQ(t.own, 167);
    EXPECT_FALSE(want_double(board, BLACK, CUBE_CENTRED, 1));
    EXPECT_TRUE(take_double(board, WHITE));

    board = make_board({{0, 0, 2}, {24, 0, 1}, {25, 3, 0}, {1, 1, 0}});  // the rest borne off
    t = pip_counts(board, WHITE);
    EXPECT_EQ(t.black, 51);
    EXPECT_EQ(t.white, 76);
    EXPECT_EQ(t.lead, 51 - 76);
    EXPECT_EQ(t.own, 76);
}

struct double_case {
    int own;
    int opponent;
    int owner_is;  // 0: the doubler owns the cube, 1: the opponent, 2: centred
    int value;
    bool doubles;
};

TEST(Cube, WantDouble)
{
    const double_case cases[] = {
        {167, 167, 2, 1, false},
        {100, 108, 2, 1, true},  {100, 108, 0, 2, false}, {100, 108, 2, 2, false},
        {100, 107, 2, 1, false},
        {100, 110, 2, 1, true},  {100, 110, 0, 2, true},  {100, 110, 0, 32, true}, {100, 110, 2, 16, true},
        {100, 110, 2, 64, false}, {100, 110, 1, 1, false}, {100, 110, 1, 4, false},
        {150, 161, 2, 1, false}, {150, 161, 0, 4, false}, {150, 162, 2, 1, true}, {150, 162, 0, 2, false},
        {10, 370, 2, 1, true},   {10, 370, 0, 32, true},  {1, 375, 2, 1, true},   {1, 375, 0, 8, true},
    };
    for (colour_code colour : {BLACK, WHITE}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.own) + " vs " + std::to_string(c.opponent) + " cube " +
                         std::to_string(c.value) + " owner " + std::to_string(c.owner_is) + " colour " +
                         colour_name(colour));
            set_pips(colour, c.own, c.opponent);
            const cube_owner_code owner = c.owner_is == 0 ? cube_owned_by(colour) : c.owner_is == 1 ? cube_owned_by(opponent(colour)) : CUBE_CENTRED;
            EXPECT_EQ(want_double(board, colour, owner, c.value), c.doubles);
        }
    }
}

TEST(Cube, TakeDouble)
{
    const struct {
        int own;
        int opponent;
        bool accepts;
    } cases[] = {
        {100, 85, false}, {100, 86, true}, {150, 128, true}, {150, 127, false},
        {370, 10, false}, {167, 167, true}, {100, 300, true}, {1, 375, true},
    };
    for (colour_code colour : {BLACK, WHITE}) {
        for (const auto& c : cases) {
            set_pips(colour, c.own, c.opponent);
            EXPECT_EQ(take_double(board, colour), c.accepts) << c.own << " vs " << c.opponent << " colour " << colour;
        }
    }
}

TEST(Cube, SideWithoutCheckersNeitherDoublesNorCrashes)
{
    set_pips(BLACK, 0, 100);
    EXPECT_FALSE(want_double(board, BLACK, CUBE_CENTRED, 1));
    EXPECT_TRUE(take_double(board, BLACK));
}

}  // namespace
