// The move search: how many dice a roll lets a side use, and the best move
// by the evaluation of the mover's board.
#include "player/search.h"

#include "player/candidate_walk.h"

namespace {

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
