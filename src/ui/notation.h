// The single gate through which every move reaches the live board.
#pragma once

#include "engine/board.h"

// Parses `text` in move notation for `mover`, checks every step on a
// scratch board, and only then applies them through move_checker, which
// moves them on the live board and on the screen; a blot hit goes to its
// side's bar first.
// Returns the number of steps applied, or 0 (with a message on row 18,
// except for the empty text) when the move is rejected.
int do_move(colour_code mover, int die1, int die2, const char* text, int required, bool flip);

// One step of a move in board numbering: where the checker starts, and the
// die it moves.
struct move_step {
    int start;
    int die;
};
constexpr int MAX_MOVE_STEPS = 4;

// The steps of a move text as do_move reads them, in order, without a
// message or a debug dump (for a record of a move already played). Returns
// their number, or 0 when the text does not read as one to four steps.
int read_move_steps(colour_code mover, const char* text, move_step steps[MAX_MOVE_STEPS]);
