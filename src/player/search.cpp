// The move search: how many dice a roll lets a side use, and the best move
// by the evaluation of the mover's board.
#include "player/search.h"

#include "player/candidate_walk.h"

int counting_search(const board_array& position, colour_code colour, int die1, int die2, const search_hooks& hooks)
{
    const int count = count_dice(position, colour, die1, die2);
    if (hooks.observer)
        hooks.observer(search_call{colour, position, die1, die2, search_task::count_dice, count, nullptr});
    return count;
}

checker_move classic_search(const board_array& position, colour_code colour, int die1, int die2, int count,
                            char* text, const search_hooks& hooks)
{
    evaluation_scorer scorer;
    return choose_first_best(position, colour, die1, die2, count, scorer, text, hooks);
}
