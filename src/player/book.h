// The opening book: the computer's first move of a game.
#pragma once

#include "engine/board.h"

// Copies the book move for `colour` and the roll (either order) into `text`,
// which has room for MOVE_TEXT_SIZE characters. False, with `text` empty,
// for dice the book does not know (only dice outside 1 to 6).
bool write_book_move(int die1, int die2, colour_code colour, char* text);
