// The exhaustive move search: COUNT_DICE sets `count` to how many dice the
// roll lets the side use; CHOOSE_MOVE writes the best move of `count` steps,
// in move notation, into `text`.
#pragma once

#include "engine/board.h"

enum search_mode : i16 { COUNT_DICE = 0, CHOOSE_MOVE = 1 };

void search_black(i16 die1, i16 die2, i16 mode, i16& count, char* text);
void search_white(i16 die1, i16 die2, i16 mode, i16& count, char* text);

// One finished search: the live board and dice it was asked about, the mode,
// the count (as stored by mode 0 or read by mode 1) and, in mode 1, the move
// written. The board is the live board, unchanged by the search.
struct search_call {
    i16 colour;
    const board_array& position;
    i16 die1;
    i16 die2;
    i16 mode;
    i16 count;
    const char* text;  // null in mode 0
};

// Called at the end of every search when set (for the signature tool).
extern void (*search_observer)(const search_call& call);
