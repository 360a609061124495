// The starting position, and one checker moved on a board.
#include "engine/board.h"

namespace {

bool in_colour_range(int point, colour_code colour)
{
    return colour == WHITE ? (point >= 1 && point <= 25) : (point >= 0 && point <= 24);
}

constexpr std::array<placement, STARTING_CHECKERS> STARTING_ORDER = [] {
    std::array<placement, STARTING_CHECKERS> order{};
    int n = 0;
    auto add = [&](int point, colour_code colour) { order[n++] = placement{point, colour}; };
    for (int pass = 0; pass < 5; ++pass) {
        add(6, WHITE);
        if (pass <= 2)
            add(8, WHITE);
        add(13, WHITE);
        if (pass <= 1)
            add(24, WHITE);
        if (pass <= 1)
            add(1, BLACK);
        add(12, BLACK);
        if (pass <= 2)
            add(17, BLACK);
        add(19, BLACK);
    }
    return order;
}();

}  // namespace

void place_piece(board_array& b, int from, int to, colour_code colour)
{
    if (from >= 0 && from <= 25)
        --count_of(b[static_cast<std::size_t>(from)], colour);
    if (in_colour_range(to, colour))
        ++count_of(b[static_cast<std::size_t>(to)], colour);
}

const std::array<placement, STARTING_CHECKERS>& starting_order() { return STARTING_ORDER; }

board_array starting_position()
{
    board_array b{};
    for (const placement& p : STARTING_ORDER)
        ++count_of(b[static_cast<std::size_t>(p.point)], p.colour);
    return b;
}
