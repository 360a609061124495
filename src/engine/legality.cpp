#include "engine/legality.h"

// Placeholder until the rules land.
i16 black_may_bear_off(const board_array&, i16, i16) { return 0; }
i16 white_may_bear_off(const board_array&, i16, i16) { return 0; }
i16 black_legal(const board_array&, i16, i16) { return 0; }
i16 white_legal(const board_array&, i16, i16) { return 0; }
void black_step(board_array&, i16, i16, i16) {}
void white_step(board_array&, i16, i16, i16) {}
i16 bar_rule_ok(const i16*, i16) { return 1; }
