#include <gtest/gtest.h>

#include "engine/board.h"
#include "test_support.h"

namespace {

TEST(BoardModel, StartingPosition)
{
    EXPECT_EQ(starting_position(), starting_board());
}

TEST(BoardModel, StartingOrderGrowsTheStacksSideBySide)
{
    const auto& order = starting_order();
    // The first pass puts one checker on each of the eight stacks, White's first.
    const placement first_pass[] = {{6, WHITE}, {8, WHITE}, {13, WHITE}, {24, WHITE},
                                    {1, BLACK}, {12, BLACK}, {17, BLACK}, {19, BLACK}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(order[i].point, first_pass[i].point) << i;
        EXPECT_EQ(order[i].colour, first_pass[i].colour) << i;
    }
    // The last pass only adds to the stacks of five.
    const placement last_pass[] = {{6, WHITE}, {13, WHITE}, {12, BLACK}, {19, BLACK}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(order[26 + i].point, last_pass[i].point) << i;
        EXPECT_EQ(order[26 + i].colour, last_pass[i].colour) << i;
    }
}

TEST(BoardModel, PlacePieceMovesOneChecker)
{
    struct move_case {
        int from, to;
        colour_code colour;
        board_array before, after;
    };
    const move_case cases[] = {
        {-1, 7, BLACK, make_board({}), make_board({{7, 0, 1}})},
        {22, 25, BLACK, make_board({{22, 0, 2}}), make_board({{22, 0, 1}})},
        {22, 27, BLACK, make_board({{22, 0, 2}}), make_board({{22, 0, 1}})},
        {3, 0, WHITE, make_board({{3, 1, 0}}), make_board({})},
        {3, -4, WHITE, make_board({{3, 1, 0}}), make_board({})},
        {9, 25, WHITE, make_board({{9, 1, 0}}), make_board({{25, 1, 0}})},
        {9, 0, BLACK, make_board({{9, 0, 1}}), make_board({{0, 0, 1}})},
        {-1, 30, WHITE, make_board({}), make_board({})},
        // The rules are the caller's: a White checker may be moved on Black's turn, or onto Black's point.
        {-1, 12, WHITE, make_board({{12, 0, 2}}), make_board({{12, 1, 2}})},
    };
    for (const move_case& c : cases) {
        board_array b = c.before;
        place_piece(b, c.from, c.to, c.colour);
        EXPECT_EQ(b, c.after) << c.from << "->" << c.to;
    }
}

}  // namespace
