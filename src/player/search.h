// The exhaustive move search: COUNT_DICE sets `count` to how many dice the
// roll lets the side use; CHOOSE_MOVE writes the best move of `count` steps,
// in move notation, into `text`.
#pragma once

#include "engine/board.h"
#include "engine/move.h"
#include "player/move_text.h"
#include "player/move_walk.h"
#include "player/search_hooks.h"

// A COUNT_DICE search stores count_dice (move_walk.h) and tells the
// observer.

// The classic player's choice of a move of `count` steps (count as a
// COUNT_DICE search found it), also written into `text`.
checker_move classic_search(const board_array& position, colour_code colour, int die1, int die2, int count, char* text,
                            const search_hooks& hooks = {});

// Either mode for one colour in `position`.
void search_black(const board_array& position, int die1, int die2, search_mode mode, int& count, char* text,
                  const search_hooks& hooks = {});
void search_white(const board_array& position, int die1, int die2, search_mode mode, int& count, char* text,
                  const search_hooks& hooks = {});
