/*
 * Drives the drawing code and reads the result back cell by cell from the in-memory screen,
 * comparing characters, attributes and the counts on the board. Checkers go through move_checker,
 * which changes the board and the picture together, so a test draws the empty board first and then
 * adds to it. With flip set, the same points are expected at other places on the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/board.h"
#include "ui/board_display.h"
#include "test_support.h"

namespace {

// Starts each test with a blank screen and an empty board. The frame is not drawn here, so each
// test calls draw_board with the orientation it needs.
class BoardPicture : public ::testing::Test {
protected:
    void SetUp() override { fresh_console(); }

    // Adds n checkers of a colour to a point of the test's board through
    // the normal path.
    static void add(int point, colour_code colour, int n, bool flip)
    {
        // A start of -1 brings the checker in from outside the board, so no point loses one.
        for (int i = 0; i < n; ++i)
            move_checker(board, -1, point, colour, flip);
    }
};

TEST_F(BoardPicture, StartingPositionIsDrawnCheckerByChecker)
{
    draw_board(false, board);
    show_set_up_position(false, 0);
    // Every checker is on the screen: five White on 6 at column 23, two Black on 1 at column 3.
    for (int row = 2; row <= 6; ++row)
        EXPECT_EQ(cell_char(row, 23), 2);
    EXPECT_EQ(cell_char(2, 3), 1);
    EXPECT_EQ(cell_char(3, 3), 1);
    EXPECT_EQ(cell_char(4, 3), ' ');
    // The picture, pip counts included, is that of the starting position.
    const screen_model set_up = screen();
    // This empties the board as well as the screen, so the second picture is built from nothing.
    // The first one had to be copied before this call.
    fresh_console();
    draw_board(false, board);
    for (int p = 0; p < BOARD_POINTS; ++p)
        for (colour_code colour : {WHITE, BLACK})
            add(p, colour, count_of(starting_board()[static_cast<std::size_t>(p)], colour), false);
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLS; ++c) {
            EXPECT_EQ(screen().cells[r][c].ch, set_up.cells[r][c].ch) << r << "," << c;
            EXPECT_EQ(screen().cells[r][c].attr, set_up.cells[r][c].attr) << r << "," << c;
        }

    // At debug level 4 each of the 30 checkers waits for a key as it is drawn.
    fresh_console(std::string(31, 'k').c_str());
    draw_board(false, board);
    show_set_up_position(false, 4);
    // 31 keys less one for each of 30 checkers leaves one. The spare key shows that no checker
    // waited twice.
    EXPECT_EQ(scripted_input_left(), 1u);
}

TEST_F(BoardPicture, PointNumbersInBothOrientations)
{
    draw_board(false, board);
    EXPECT_EQ(row_text(0, 0, 56), "   1   2   3   4   5   6           7   8   9  10  11  12");
    EXPECT_EQ(row_text(16, 0, 56), "  24  23  22  21  20  19          18  17  16  15  14  13");
    EXPECT_EQ(cell_attr(0, 3), 4);
    // There is no reset in between, so the new numbers must cover the old ones completely.
    draw_board(true, board);
    EXPECT_EQ(row_text(0, 0, 56), "  13  14  15  16  17  18          19  20  21  22  23  24");
    EXPECT_EQ(row_text(16, 0, 56), "  12  11  10   9   8   7           6   5   4   3   2   1");
}

TEST_F(BoardPicture, FrameAndDiceBoxes)
{
    draw_board(false, board);
    struct glyph {
        int row, col, ch, attr;
    };
    const glyph glyphs[] = {
        {1, 0, 201, 12},  {1, 1, 205, 12},  {1, 26, 203, 12}, {1, 32, 203, 12}, {1, 57, 205, 12}, {1, 58, 187, 12},
        {8, 0, 186, 12},  {8, 26, 186, 12}, {8, 32, 186, 12}, {8, 58, 186, 12}, {8, 1, ' ', 12},  {15, 0, 200, 12},
        {15, 26, 202, 12}, {15, 32, 202, 12}, {15, 58, 188, 12}, {3, 64, 218, 10}, {3, 65, 196, 10}, {3, 72, 191, 10},
        {5, 64, 179, 10}, {5, 72, 179, 10}, {7, 64, 192, 10}, {7, 72, 217, 10}, {9, 69, 218, 10}, {13, 77, 217, 10},
        {11, 77, 179, 10}, {1, 59, ' ', 7},
    };
    for (const glyph& g : glyphs) {
        EXPECT_EQ(cell_char(g.row, g.col), g.ch) << g.row << "," << g.col;
        EXPECT_EQ(cell_attr(g.row, g.col), g.attr) << g.row << "," << g.col;
    }
}

TEST_F(BoardPicture, CubePlaces)
{
    struct cube_case {
        int owner, value, flip, top;
        const char* middle;
    };
    // Owner 0 has its cube at row 2, or at row 12 when flipped; owner 1 has the reverse; owners 2
    // and 5 keep it at row 7 either way. The "64" is a separate literal because a hex escape would
    // otherwise take in its digits.
    const cube_case cases[] = {
        {2, 1, 0, 7, "\xB3 1 \xB3"}, {0, 2, 0, 2, "\xB3 2 \xB3"},  {0, 2, 1, 12, "\xB3 2 \xB3"},
        {1, 64, 0, 12, "\xB3" "64 \xB3"}, {1, 8, 1, 2, "\xB3 8 \xB3"}, {5, 4, 1, 7, "\xB3 4 \xB3"},
    };
    for (const cube_case& c : cases) {
        draw_board(false, board);
        // A cube in the middle gives the next call something to erase, and the loop below then
        // expects the two other places to be blank.
        draw_cube(CUBE_CENTRED, 32, false);
        draw_cube(static_cast<cube_owner_code>(c.owner), c.value, c.flip != 0);
        for (int place : {2, 7, 12}) {
            for (int r = 0; r < 3; ++r) {
                const std::string text = row_text(place + r, 27, 5);
                if (place != c.top) {
                    EXPECT_EQ(text, "     ") << c.owner << " " << c.flip;
                }
                EXPECT_EQ(cell_attr(place + r, 27), 10);
            }
        }
        EXPECT_EQ(row_text(c.top, 27, 5), "\xDA\xC4\xC4\xC4\xBF");
        EXPECT_EQ(row_text(c.top + 1, 27, 5), c.middle);
        EXPECT_EQ(row_text(c.top + 2, 27, 5), "\xC0\xC4\xC4\xC4\xD9");
    }
}

TEST_F(BoardPicture, StacksGrowInThreeLayers)
{
    draw_board(false, board);
    // Five rows in three columns hold 15 checkers: column 23 fills first, then 22, then 24. The
    // sixteenth raises the count only.
    add(6, WHITE, 16, 0);
    for (int row = 2; row <= 6; ++row)
        EXPECT_EQ(cell_char(row, 23), 2) << row;
    EXPECT_EQ(cell_attr(2, 23), 7);
    EXPECT_EQ(cell_char(2, 22), 2);  // the sixth, one column to the left
    EXPECT_EQ(cell_char(6, 22), 2);
    EXPECT_EQ(cell_char(2, 24), 2);  // the eleventh, one column to the right
    EXPECT_EQ(cell_char(7, 23), ' ');
    EXPECT_EQ(board[6].white, 16);

    // The sixteenth was never drawn; when it leaves, nothing is erased.
    move_checker(board, 6, 5, WHITE, 0);
    EXPECT_EQ(cell_char(6, 24), 2);
    // The fifteenth leaving erases the last cell of the third layer.
    move_checker(board, 6, 5, WHITE, 0);
    EXPECT_EQ(cell_char(6, 24), ' ');
    EXPECT_EQ(cell_attr(6, 24), 0);
}

TEST_F(BoardPicture, PlacesInBothOrientations)
{
    struct place_case {
        int point;
        colour_code colour;
        int count, flip, row, col;
    };
    // Row and column are those of the last checker added. Seven White on point 1, flipped, fill
    // rows 14 to 10 of column 55, and the seventh is the second of the next layer, at row 13,
    // column 54. On the bar a layer holds two, so the third checker opens column 28 and the fifth
    // column 30.
    const place_case cases[] = {
        {6, WHITE, 5, 0, 6, 23},   {6, WHITE, 5, 1, 10, 35},  {1, WHITE, 7, 1, 13, 54}, {12, BLACK, 1, 0, 2, 55},
        {13, WHITE, 3, 0, 12, 55}, {24, WHITE, 2, 0, 13, 3},  {19, BLACK, 1, 0, 14, 23}, {7, BLACK, 1, 0, 2, 35},
        {18, BLACK, 2, 0, 13, 35}, {13, BLACK, 1, 1, 2, 3},   {24, BLACK, 1, 1, 2, 55},
        {0, BLACK, 1, 0, 5, 29},   {0, BLACK, 1, 1, 11, 29},  {0, BLACK, 3, 0, 5, 28},  {0, BLACK, 5, 0, 5, 30},
        {25, WHITE, 2, 0, 10, 29}, {25, WHITE, 1, 1, 5, 29},
    };
    for (const place_case& c : cases) {
        fresh_console();
        draw_board(c.flip != 0, board);
        add(c.point, c.colour, c.count, c.flip);
        const int glyph = c.colour == WHITE ? 2 : 1;
        EXPECT_EQ(cell_char(c.row, c.col), glyph) << c.point << " flip " << c.flip;
        // Checkers on either bar carry 128 on top of their colour's attribute.
        const int attr = (c.colour == WHITE ? 7 : 6) + ((c.point == 0 || c.point == 25) ? 128 : 0);
        EXPECT_EQ(cell_attr(c.row, c.col), attr) << c.point << " flip " << c.flip;
    }
}

TEST_F(BoardPicture, BarHoldsSixAndHitsShowThere)
{
    draw_board(false, board);
    add(0, BLACK, 7, 0);
    EXPECT_EQ(cell_char(5, 29), 1);
    EXPECT_EQ(cell_char(6, 29), 1);
    EXPECT_EQ(cell_char(5, 28), 1);
    EXPECT_EQ(cell_char(6, 30), 1);
    EXPECT_EQ(cell_char(7, 29), ' ');  // the seventh is counted, not drawn
    EXPECT_EQ(board[0].black, 7);
}

TEST_F(BoardPicture, BearingOffErasesAndDrawsNothing)
{
    draw_board(false, board);
    add(22, BLACK, 1, 0);
    add(3, WHITE, 1, 0);
    // Black moves upwards and White downwards, so 22 + 5 = 27 and 3 - 5 = -2 both lie past the end
    // of the board and take the checker off.
    move_checker(board, 22, 27, BLACK, 0);
    move_checker(board, 3, -2, WHITE, 0);
    EXPECT_EQ(board[22].black, 0);
    EXPECT_EQ(board[3].white, 0);
    EXPECT_EQ(cell_char(14, 11), ' ');
    EXPECT_EQ(cell_char(2, 11), ' ');
    // Columns 26 and 32 hold the frame's inner lines and are left out. The bar between them is
    // checked too, so a checker drawn there by mistake would show.
    for (int r = 2; r <= 14; ++r)
        for (int c = 1; c < 58; ++c)
            if (c != 26 && c != 32) {
                EXPECT_EQ(cell_char(r, c), ' ') << r << "," << c;
            }
}

TEST_F(BoardPicture, DebugLevelFourMarksAndWaitsForEachChecker)
{
    fresh_console("abc");
    draw_board(false, board);
    move_checker(board, -1, 6, WHITE, false, 4);
    // The new checker is only drawn, which takes one of the three keys. The move after it takes
    // the other two.
    EXPECT_EQ(scripted_input_left(), 2u);
    move_checker(board, 6, 5, WHITE, false, 4);  // an erase and a draw, each marked
    EXPECT_EQ(scripted_input_left(), 0u);
    EXPECT_EQ(cell_char(2, 19), 2);
}

}  // namespace
