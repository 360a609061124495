#include "player/eval.h"

// Placeholder until the evaluation lands.
i16 eval_black(const board_array&, i16) { return 0; }
i16 eval_white(const board_array&, i16) { return 0; }
