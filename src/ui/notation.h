// Move notation: the typed text of a move read into a move value, every
// step checked against the position first.
#pragma once

#include "engine/board.h"
#include "engine/move.h"

// Parses `text` in move notation for `mover` and checks every step on a
// scratch copy of `b`: the dice of the roll, as many steps as `required`,
// a checker at each start, the bar first, bearing off only with every
// checker home, no landing on a point the opponent holds. True with the
// move in `move` when all pass; otherwise false, with the first fault's
// message on row 18 (the empty text has none). At a debug level above 3
// each group read is shown, waiting for a key.
bool read_move(const board_array& b, colour_code mover, int die1, int die2, const char* text, int required,
               checker_move& move, int debug_level = 0);

// The steps of a move text as read_move reads them, in order, without a
// message or a debug dump and without checking them against a position
// (for a move already known to be legal, such as the opening book's).
// False when the text does not read as one to four steps.
bool read_move_quietly(colour_code mover, const char* text, checker_move& move);
