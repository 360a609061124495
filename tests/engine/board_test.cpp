#include <gtest/gtest.h>

#include "engine/board.h"
#include "ui/board_display.h"
#include "test_support.h"

namespace {

TEST(BoardModel, StartingPosition)
{
    fresh_console();
    draw_board(0);
    clear_board();
    set_up_position(0);
    EXPECT_EQ(board, starting_board());
    // Every checker is on the screen: five White on 6 at column 23, two Black on 1 at column 3.
    for (int row = 2; row <= 6; ++row)
        EXPECT_EQ(cell_char(row, 23), 2);
    EXPECT_EQ(cell_char(2, 3), 1);
    EXPECT_EQ(cell_char(3, 3), 1);
    EXPECT_EQ(cell_char(4, 3), ' ');
}

TEST(BoardModel, ClearBoardEmptiesEveryCounter)
{
    board = starting_board();
    board[5].hits = 2;
    clear_board();
    EXPECT_EQ(board, board_array{});
}

TEST(BoardModel, PlacePieceMovesOneChecker)
{
    struct move_case {
        int from, to, colour;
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
    };
    for (const move_case& c : cases) {
        fresh_console();
        draw_board(0);
        board = c.before;
        place_piece(static_cast<i16>(c.from), static_cast<i16>(c.to), static_cast<i16>(c.colour), 0);
        EXPECT_EQ(board, c.after) << c.from << "->" << c.to;
    }
}

}  // namespace

