// The live board and place_piece, the one routine that changes it.
#include "engine/board.h"

board_array board = {};

namespace {

checker_drawer drawer = nullptr;

void draw_checker(i16 point, i16 colour, bool shown, bool flip)
{
    if (drawer != nullptr)
        drawer(point, colour, shown, flip);
}

bool in_colour_range(i16 point, i16 colour)
{
    return colour == WHITE ? (point >= 1 && point <= 25) : (point >= 0 && point <= 24);
}

}  // namespace

void clear_board()
{
    for (auto& p : board)
        p = point_counts{0, 0, 0};
}

void place_piece(i16 from, i16 to, i16 colour, bool flip)
{
    // Erase while the count still includes the leaving checker: that is the top of the stack.
    draw_checker(from, colour, false, flip);
    if (from >= 0 && from <= 25)
        --count_of(board[from], colour);
    if (in_colour_range(to, colour))
        ++count_of(board[to], colour);
    draw_checker(to, colour, true, flip);
}

void set_checker_drawer(checker_drawer d) { drawer = d; }

void set_up_position(bool flip)
{
    // Five passes, so the stacks grow side by side as they appear.
    for (int pass = 0; pass < 5; ++pass) {
        place_piece(-1, 6, WHITE, flip);
        if (pass <= 2)
            place_piece(-1, 8, WHITE, flip);
        place_piece(-1, 13, WHITE, flip);
        if (pass <= 1)
            place_piece(-1, 24, WHITE, flip);
        if (pass <= 1)
            place_piece(-1, 1, BLACK, flip);
        place_piece(-1, 12, BLACK, flip);
        if (pass <= 2)
            place_piece(-1, 17, BLACK, flip);
        place_piece(-1, 19, BLACK, flip);
    }
}
