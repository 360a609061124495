// How many dice a roll lets a side use: the move generator with a visitor
// told only the lengths that can be played.
#include "player/move_walk.h"

namespace {

// The longest sequence; the walk ends at the first that uses the whole roll.
struct dice_counter {
    static constexpr bool LENGTHS_ONLY = true;
    int count = 0;

    void playable(int length) { count = length > count ? length : count; }
};

}  // namespace

int count_dice(const board_array& position, colour_code colour, int die1, int die2)
{
    mover_board b;
    load_view(b, position, colour, false);
    dice_counter counter;
    // A double's longest move is as long in the order of its starts.
    walk_moves(b, die1, die2, roll_steps(die1, die2), counter, move_orders::first_found);
    return counter.count;
}

int count_double_moves(mover_board& b, int die, int steps, int limit)
{
    std::uint32_t legal = playable_starts(b, die);
    if (steps == 1)
        return std::popcount(legal);
    int n = 0;
    for (; legal != 0 && n < limit; legal &= legal - 1) {
        const int p = std::countr_zero(legal);
        const bool hit = apply_step(b, p, die);
        n += count_double_moves(b, die, steps - 1, limit - n);
        take_back_step(b, p, die, hit);
    }
    return n;
}
