// The board picture: frame, point numbers, dice boxes, cube and checkers.
#include "ui/board_display.h"

#include <cstdio>
#include <cstring>

#include "engine/board.h"
#include "screen/console.h"
#include "screen/panic.h"
#include "ui/pace.h"
#include "ui/side_notes.h"

namespace {

constexpr int FRAME_WIDTH = 59;

// A frame row: `left`, `inner` at columns 26 and 32, `right` at 58, `fill` elsewhere.
void draw_frame_row(int row, char left, char fill, char inner, char right)
{
    char text[FRAME_WIDTH + 1];
    std::memset(text, fill, FRAME_WIDTH);
    text[0] = left;
    text[26] = inner;
    text[32] = inner;
    text[58] = right;
    text[FRAME_WIDTH] = '\0';
    put_text(row, 0, text, ATTR_FRAME);
}

void draw_box_line(int row, int col, char left, char fill, char right)
{
    char text[10];
    std::memset(text, fill, 9);
    text[0] = left;
    text[8] = right;
    text[9] = '\0';
    put_text(row, col, text, ATTR_GREEN);
}

// A dice box of 9 columns by 5 rows with its top-left corner at (row, col).
void draw_dice_box(int row, int col)
{
    draw_box_line(row, col, '\xDA', '\xC4', '\xBF');
    for (int r = 1; r <= 3; ++r)
        draw_box_line(row + r, col, '\xB3', ' ', '\xB3');
    draw_box_line(row + 4, col, '\xC0', '\xC4', '\xD9');
}

void draw_point_number(int row, int col, int number)
{
    char text[8];
    std::snprintf(text, sizeof text, "%2d", number);
    put_text(row, col, text, ATTR_NUMBERS);
}

// Display position (0 to 25) of a board point: flipped, the bars change
// halves and the two edges change places.
int display_position(int point, bool flip)
{
    if (!flip)
        return point;
    if (point == 25)
        return 0;
    if (point == 0)
        return 25;
    return point <= 12 ? point + 12 : point - 12;
}

}  // namespace

void draw_board(bool flip, const board_array& shown, const side_notes& notes)
{
    if (!screen_drawn())
        return;
    clear_screen();
    draw_frame_row(1, '\xC9', '\xCD', '\xCB', '\xBB');
    draw_frame_row(15, '\xC8', '\xCD', '\xCA', '\xBC');
    for (int row = 2; row <= 14; ++row)
        draw_frame_row(row, '\xBA', ' ', '\xBA', '\xBA');
    draw_dice_box(UPPER_BOX_ROW, UPPER_BOX_COL);
    draw_dice_box(LOWER_BOX_ROW, LOWER_BOX_COL);
    for (int i = 1; i <= 12; ++i)
        draw_point_number(0, i <= 6 ? 4 * i - 2 : 4 * i + 6, flip ? i + 12 : i);
    for (int i = 13; i <= 24; ++i)
        draw_point_number(16, i >= 19 ? 4 * (25 - i) - 2 : 4 * (25 - i) + 6, flip ? i - 12 : i);
    show_pip_counts(shown);
    show_notes(notes);
}

void draw_cube(cube_owner_code owner, int value, bool flip)
{
    if (!screen_drawn())
        return;
    char number[8];
    std::snprintf(number, sizeof number, "%2d", value);
    if (flip && (owner == CUBE_WHITE || owner == CUBE_BLACK))
        owner = owner == CUBE_WHITE ? CUBE_BLACK : CUBE_WHITE;
    const int top = owner == CUBE_WHITE ? 2 : owner == CUBE_BLACK ? 12 : 7;
    put_text(top, 27, "\xDA\xC4\xC4\xC4\xBF", ATTR_GREEN);
    put_text(top + 1, 27, "\xB3   \xB3", ATTR_GREEN);
    put_text(top + 2, 27, "\xC0\xC4\xC4\xC4\xD9", ATTR_GREEN);
    put_text(top + 1, 28, number, ATTR_GREEN);
    for (int place : {2, 7, 12}) {
        if (place == top)
            continue;
        for (int r = 0; r < 3; ++r)
            put_text(place + r, 27, "     ", ATTR_GREEN);
    }
}

namespace {

// Draws one glyph at the place of checker `n` (from 1, counted up the stack)
// of `colour` on `point`; `marked` (a debug level above 3) marks the place
// first and waits for a key.
void draw_glyph(int point, colour_code colour, int n, int glyph, int attribute, bool flip, bool marked)
{
    // Only places where the colour can stand are drawn.
    if (colour == WHITE ? (point < 1 || point > 25) : (point < 0 || point > 24))
        return;

    // Display position, quadrant, and the quadrant's base cell.
    const int d = display_position(point, flip);
    const int quadrant = d == 0 ? 4 : d == 25 ? 5 : (d - 1) / 6;
    int base_row = 0, base_col = 0, direction = 1, cap = 5;
    switch (quadrant) {
    case 0: base_row = 2; base_col = 4 * d - 1; break;
    case 1: base_row = 2; base_col = 4 * d + 7; break;
    case 2: base_row = 14; base_col = 107 - 4 * d; direction = -1; break;
    case 3: base_row = 14; base_col = 99 - 4 * d; direction = -1; break;
    case 4: base_row = 5; base_col = 29; cap = 2; attribute += ATTR_BLINK; break;
    case 5: base_row = 11; base_col = 29; direction = -1; cap = 2; attribute += ATTR_BLINK; break;
    default: panic("move_piece: logic error #1: %d\n", quadrant);  // the program's message, kept as it reads
    }

    // The checker's layer and its place within the column.
    if (n > 3 * cap)
        return;
    int col = base_col;
    if (n > cap)
        col = n > 2 * cap ? base_col + 1 : base_col - 1;
    const int k = ((n - 1) % cap + cap) % cap + 1;
    const int row = base_row + direction * (k - 1);

    // At high debug levels every checker drawn is marked and waits for a key.
    if (marked) {
        put_char(row, col, '+', ATTR_DEBUG_MARK);
        get_key();
    }
    put_char(row, col, glyph, attribute);
}

// Checker `n` of the stack: drawn in its colour's glyph when shown, erased
// when not.
void draw_checker_at(int point, colour_code colour, int n, bool shown, bool flip, bool marked)
{
    if (!shown)
        draw_glyph(point, colour, n, ' ', 0, flip, marked);
    else if (colour == WHITE)
        draw_glyph(point, colour, n, GLYPH_WHITE, ATTR_WHITE_CHECKER, flip, marked);
    else
        draw_glyph(point, colour, n, GLYPH_BLACK, ATTR_BLACK_CHECKER, flip, marked);
}

// The topmost checker of `colour` on `point` of `b`.
void draw_checker(const board_array& b, int point, colour_code colour, bool shown, bool flip, bool marked)
{
    if (point >= 0 && point < BOARD_POINTS)
        draw_checker_at(point, colour, count_of(b[static_cast<std::size_t>(point)], colour), shown, flip, marked);
}

}  // namespace

void move_checker(board_array& shown, int from, int to, colour_code colour, bool flip, int debug_level)
{
    const bool marked = debug_level > 3;
    // Erased while the count still includes the leaving checker, drawn once
    // it includes the arriving one: each time the top of its stack.
    draw_checker(shown, from, colour, false, flip, marked);
    place_piece(shown, from, to, colour);
    draw_checker(shown, to, colour, true, flip, marked);
    show_pip_counts(shown);
}

void show_move(const board_array& before, const checker_move& m, bool flip, pacer& pace, int debug_level)
{
    board_array shown = before;
    const colour_code other_side = opponent(m.side);
    for (int k = 0; k < m.count; ++k) {
        const checker_step& s = m.steps[static_cast<std::size_t>(k)];
        const int q = step_destination(m.side, s.from, s.die);
        if (q >= 1 && q <= 24 && count_of(shown[static_cast<std::size_t>(q)], other_side) > 0)
            move_checker(shown, q, bar_of(other_side), other_side, flip, debug_level);
        move_checker(shown, s.from, q, m.side, flip, debug_level);
        pace.hold(pace_moment::checker);
    }
}

void show_checkers(const board_array& from, const board_array& to, bool flip, int debug_level)
{
    const bool marked = debug_level > 3;
    // Every checker that goes is erased before any is drawn: the stacks of
    // the two colours on a point take the same cells.
    for (const bool drawing : {false, true})
        for (int point = 0; point < BOARD_POINTS; ++point)
            for (const colour_code colour : {WHITE, BLACK}) {
                const int was = count_of(from[static_cast<std::size_t>(point)], colour);
                const int now = count_of(to[static_cast<std::size_t>(point)], colour);
                for (int n = was; !drawing && n > now; --n)
                    draw_checker_at(point, colour, n, false, flip, marked);
                for (int n = was + 1; drawing && n <= now; ++n)
                    draw_checker_at(point, colour, n, true, flip, marked);
            }
    show_pip_counts(to);
}

void show_board_anew(const board_array& b, cube_owner_code owner, int cube_value, bool flip, int debug_level,
                     const side_notes& notes)
{
    draw_board(flip, b, notes);
    show_checkers(board_array{}, b, flip, debug_level);
    draw_cube(owner, cube_value, flip);
}

void show_set_up_position(bool flip, int debug_level)
{
    board_array shown{};
    for (const placement& p : starting_order())
        move_checker(shown, -1, p.point, p.colour, flip, debug_level);
}
