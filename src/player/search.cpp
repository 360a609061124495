// The move search: how many dice a roll lets a side use, and the best move
// by the evaluation of the mover's board.
#include "player/search.h"

#include <bit>

#include "player/candidate_walk.h"
#include "player/mover_board.h"

namespace {

// Mode 0: raises `count` to the length of every sequence reached and answers
// true as soon as one uses the whole roll.
template <int depth>
bool count_walk(mover_board& b, const int* dice, int max_steps, int& count)
{
    constexpr int length = depth + 1;
    const int die = dice[depth];
    std::uint32_t starts = playable_starts(b, die);
    if (starts == 0)
        return false;
    if (length > count)
        count = length;
    if (length == max_steps)
        return true;
    if constexpr (length < 4) {
        for (; starts != 0; starts &= starts - 1) {
            const int p = std::countr_zero(starts);
            const bool hit = apply_step(b, p, die);
            const bool full = count_walk<depth + 1>(b, dice, max_steps, count);
            take_back_step(b, p, die, hit);
            if (full)
                return true;
        }
    }
    return false;
}


template <colour_code Colour>
void search(const board_array& position, int die1, int die2, search_mode mode, int& count, char* text,
            const search_hooks& hooks)
{
    if (mode == COUNT_DICE) {
        count = count_dice(position, Colour, die1, die2);
        if (hooks.observer)
            hooks.observer(search_call{Colour, position, die1, die2, COUNT_DICE, count, nullptr});
        return;
    }
    classic_search(position, Colour, die1, die2, count, text, hooks);
}

}  // namespace

int count_dice(const board_array& position, colour_code colour, int die1, int die2)
{
    mover_board b;
    load_view(b, position, colour, false);
    const int max_steps = die1 == die2 ? 4 : 2;
    const int passes = die1 == die2 ? 1 : 2;
    int count = 0;
    int dice[4];
    for (int pass = 0; pass < passes; ++pass) {
        fill_dice_slots(dice, die1, die2, pass);
        if (count_walk<0>(b, dice, max_steps, count))
            break;
    }
    return count;
}

checker_move classic_search(const board_array& position, colour_code colour, int die1, int die2, int count,
                            char* text, const search_hooks& hooks)
{
    evaluation_scorer scorer;
    return choose_first_best(position, colour, die1, die2, count, scorer, text, hooks);
}

void search_black(const board_array& position, int die1, int die2, search_mode mode, int& count, char* text,
                  const search_hooks& hooks)
{
    search<BLACK>(position, die1, die2, mode, count, text, hooks);
}

void search_white(const board_array& position, int die1, int die2, search_mode mode, int& count, char* text,
                  const search_hooks& hooks)
{
    search<WHITE>(position, die1, die2, mode, count, text, hooks);
}
