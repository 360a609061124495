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
    walk_moves(b, die1, die2, roll_steps(die1, die2), counter);
    return counter.count;
}
