// The exhaustive move search: COUNT_DICE sets `count` to how many dice the
// roll lets the side use; CHOOSE_MOVE writes the best move of `count` steps,
// in move notation, into `text`.
#pragma once

#include "engine/board.h"

enum search_mode : i16 { COUNT_DICE = 0, CHOOSE_MOVE = 1 };

void search_black(i16 die1, i16 die2, i16 mode, i16& count, char* text);
void search_white(i16 die1, i16 die2, i16 mode, i16& count, char* text);
