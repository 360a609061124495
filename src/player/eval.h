// Scores a scratch position just after a move, for the side that moved.
#pragma once

#include "engine/board.h"

// `evaluated` is the number of candidates the running search scored before
// this one; the 81st (evaluated == 80) shows the thinking notice.
i16 eval_black(const board_array& scratch, i16 evaluated);
i16 eval_white(const board_array& scratch, i16 evaluated);

// Weight of a blot's exposure by distance; indices 1 to 11 are used.
constexpr int HIT_CHANCE_SIZE = 12;
constexpr i16 hit_chances[HIT_CHANCE_SIZE] = {0, 11, 12, 13, 14, 15, 16, 6, 7, 5, 3, 2};

// When set, every position is handed to it before it is scored (the
// debugging dump; see set_debug_level).
using position_dump = void (*)(const board_array& scratch);
void set_evaluation_dump(position_dump dump);
bool evaluation_dumped();
