// The classic player's move search: how many dice a roll lets a side use
// (the counting search), and the best move of that many steps by the
// evaluation of the mover's board (the choosing search).
#pragma once

#include "engine/board.h"
#include "engine/move.h"
#include "player/move_text.h"
#include "player/move_walk.h"
#include "player/search_hooks.h"

// How many dice the roll lets `colour` use in `position` (count_dice,
// move_walk.h); the observer is told.
int counting_search(const board_array& position, colour_code colour, int die1, int die2,
                    const search_hooks& hooks = {});

// The classic player's choice of a move of `count` steps (count as the
// counting search found it), also written into `text`.
checker_move classic_search(const board_array& position, colour_code colour, int die1, int die2, int count, char* text,
                            const search_hooks& hooks = {});
