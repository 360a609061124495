// Rule questions about single steps, answered in place on a scratch board.
// Black's checkers move up (p + d), White's down (p - d); point i for Black
// is point 25 - i for White.
#pragma once

#include "engine/board.h"

i16 black_may_bear_off(const board_array& b, i16 start, i16 die);
i16 white_may_bear_off(const board_array& b, i16 start, i16 die);

i16 black_legal(const board_array& b, i16 start, i16 die);
i16 white_legal(const board_array& b, i16 start, i16 die);

// Applies a step and answers 1 when it hit: a hit removes the opponent's
// blot and counts it in `hits` of the point. The take-back is told that
// answer, so steps taken back in the reverse order of applying restore the
// board exactly in every case.
i16 black_apply(board_array& b, i16 start, i16 die);
i16 white_apply(board_array& b, i16 start, i16 die);
void black_take_back(board_array& b, i16 start, i16 die, i16 hit);
void white_take_back(board_array& b, i16 start, i16 die, i16 hit);

// 1 when each of the first k start points is a bar (0 or 25).
i16 bar_rule_ok(const i16* starts, i16 k);
