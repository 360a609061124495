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
// message on row 18 (the empty text has none).
bool read_move(const board_array& b, colour_code mover, int die1, int die2, const char* text, int required,
               checker_move& move);

// read_move on the live board, and the move, when it reads, played there
// and on the screen through show_move. Returns the number of steps
// applied, or 0 when the move is rejected.
int do_move(colour_code mover, int die1, int die2, const char* text, int required, bool flip);

// One step of a move in board numbering: where the checker starts, and the
// die it moves.
struct move_step {
    int start;
    int die;
};

// The steps of a move text as do_move reads them, in order, without a
// message or a debug dump (for a record of a move already played). Returns
// their number, or 0 when the text does not read as one to four steps.
int read_move_steps(colour_code mover, const char* text, move_step steps[MAX_MOVE_STEPS]);
