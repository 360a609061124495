// The classic player's doubling-cube decisions, from the pip counts of
// the position.
#pragma once

#include "engine/board.h"
#include "engine/game_codes.h"
#include "player/i16.h"

// The pip counts of a position as the cube decisions read them, in 16
// bits: each side's, and `colour`'s lead over the other and its own count.
struct pip_totals {
    i16 black;
    i16 white;
    i16 lead;
    i16 own;
};
pip_totals pip_counts(const board_array& position, colour_code colour);

// True when the computer playing `colour` offers a double before its roll
// in `position`; it only offers when it may double.
bool want_double(const board_array& position, colour_code colour, cube_owner_code cube_owner, int cube_value);

// True when the computer playing `colour` accepts a double offered to it.
bool take_double(const board_array& position, colour_code colour);
