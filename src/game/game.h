// One game, from the empty board to the winner.
#pragma once

#include <cstdint>

#include "engine/board.h"

// 0 when `colour` has a checker on its bar and all six entry points are
// closed (two or more opposing checkers each); otherwise 1.
i16 can_enter(i16 colour);

// Plays one game and returns the winner's colour. cube_value is set to 1 at
// the start and holds the game's final value at the end.
i16 play(bool white_is_computer, bool black_is_computer, std::int32_t white_points, std::int32_t black_points,
         bool flip_display, i16& cube_value, std::int32_t games_played);

// Called at the end of every turn, before the win check, when set (for
// tools that check the board as games are played).
extern void (*turn_observer)();
