// The single steps taken back, and the bar rule checked over a finished
// sequence: what the tests' own walk of the moves uses to check the
// program's search against.
#pragma once

#include "engine/legality.h"

// Takes back a step applied by black_apply or white_apply, told whether it
// hit: steps taken back in the reverse order of applying restore the board
// exactly in every case.
void black_take_back(board_array& b, int start, int die, bool hit);
void white_take_back(board_array& b, int start, int die, bool hit);

// True when each of the first k start points is a bar (0 or 25): a move
// whose side had k checkers on its bar entered them all first.
bool bar_rule_ok(const int* starts, int k);
