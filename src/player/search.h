// The exhaustive move search: mode 0 counts how many dice the roll lets the
// side use; mode 1 writes the best move, in move notation, into `text`.
#pragma once

#include "engine/board.h"

void search_black(i16 die1, i16 die2, i16 mode, i16& count, char* text);
void search_white(i16 die1, i16 die2, i16 mode, i16& count, char* text);
