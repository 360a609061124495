// Rule questions about single steps, answered in place on a scratch board.
// Black's checkers move up (p + d), White's down (p - d); point i for Black
// is point 25 - i for White. The rules themselves are in step_rules.h.
#pragma once

#include "engine/board.h"

bool black_may_bear_off(const board_array& b, int start, int die);
bool white_may_bear_off(const board_array& b, int start, int die);

bool black_legal(const board_array& b, int start, int die);
bool white_legal(const board_array& b, int start, int die);

// Applies a step and answers true when it hit: a hit removes the opponent's
// blot and counts it in `hits` of the point (the take-back in
// legality_testing.h is told that answer).
bool black_apply(board_array& b, int start, int die);
bool white_apply(board_array& b, int start, int die);
// The same for the side `mover`.
bool apply_step(board_array& b, colour_code mover, int start, int die);
