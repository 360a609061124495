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
// blot and counts it in `hits` of the point. The take-back is told that
// answer, so steps taken back in the reverse order of applying restore the
// board exactly in every case.
bool black_apply(board_array& b, int start, int die);
bool white_apply(board_array& b, int start, int die);
// The same for the side `mover`.
bool apply_step(board_array& b, colour_code mover, int start, int die);

void black_take_back(board_array& b, int start, int die, bool hit);
void white_take_back(board_array& b, int start, int die, bool hit);

// True when each of the first k start points is a bar (0 or 25): a move
// whose side had k checkers on its bar entered them all first.
bool bar_rule_ok(const int* starts, int k);
