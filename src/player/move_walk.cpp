// How many dice a roll lets a side use: the move generator with a visitor
// told only the lengths that can be played.
#include "player/move_walk.h"

#include <cstring>

#include "engine/side_frame.h"

namespace {

// The longest sequence; the walk ends at the first that uses the whole roll.
struct dice_counter {
    static constexpr bool LENGTHS_ONLY = true;
    int count = 0;

    void playable(int length) { count = length > count ? length : count; }
};

// The masks are built without a branch on the counts, which a search's
// positions would mispredict.
template <colour_code Colour>
rules_board rules_in(const board_array& position)
{
    using f = side_frame<Colour>;
    rules_board b{{}, 0, 0};
    for (int i = step_rules::BAR; i <= step_rules::LAST_POINT; ++i) {
        const int m = f::mine(position, i);
        b.mine[i] = static_cast<std::int8_t>(m);
        b.own |= static_cast<std::uint32_t>(m != 0) << i;
        b.blocked |= static_cast<std::uint32_t>(i != step_rules::BAR && f::theirs(position, i) >= 2) << i;
    }
    return b;
}

}  // namespace

rules_board rules_of(const mover_board& b)
{
    rules_board r{{}, mover_detail::own_mask(b.mine_masks), b.blocked};
    std::memcpy(r.mine, b.mine, sizeof r.mine);
    return r;
}

int count_dice(const board_array& position, colour_code colour, int die1, int die2)
{
    rules_board b = colour == BLACK ? rules_in<BLACK>(position) : rules_in<WHITE>(position);
    dice_counter counter;
    // A double's longest move is as long in the order of its starts.
    walk_moves(b, die1, die2, roll_steps(die1, die2), counter, move_orders::first_found);
    return counter.count;
}

int count_double_moves(rules_board& b, int die, int steps, int limit)
{
    std::uint32_t legal = playable_starts(b, die);
    if (steps == 1)
        return points_in(legal);
    int n = 0;
    for (; legal != 0 && n < limit; legal &= legal - 1) {
        const int p = std::countr_zero(legal);
        const bool hit = apply_step(b, p, die);
        n += count_double_moves(b, die, steps - 1, limit - n);
        take_back_step(b, p, die, hit);
    }
    return n;
}
