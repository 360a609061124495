// Scores a scratch position just after a move, for the side that moved.
#pragma once

#include "engine/board.h"

// `evaluated` is the number of candidates the running search scored before
// this one; the 81st (evaluated == 80) shows the thinking notice.
i16 eval_black(const board_array& scratch, i16 evaluated);
i16 eval_white(const board_array& scratch, i16 evaluated);
