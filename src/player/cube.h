// Doubling-cube decisions from the pip counts of the live board, and the
// rule of who may double.
#pragma once

#include "engine/board.h"
#include "engine/game_codes.h"
#include "player/i16.h"

// The cube is turned from 1 up to this value and no higher.
constexpr int MAX_CUBE_VALUE = 64;

inline bool cube_at_limit(int cube_value) { return cube_value >= MAX_CUBE_VALUE; }

// A side controls the cube while it owns it or the cube is centred.
inline bool controls_cube(colour_code colour, cube_owner_code cube_owner)
{
    return cube_owner == cube_owned_by(colour) || cube_owner == CUBE_CENTRED;
}

// A side may double when the cube can still go up and the side controls it.
inline bool may_double(colour_code colour, cube_owner_code cube_owner, int cube_value)
{
    return !cube_at_limit(cube_value) && controls_cube(colour, cube_owner);
}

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
