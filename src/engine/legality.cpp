// The rules of single steps on a scratch board, for both colours.
#include "engine/legality.h"

#include "engine/side_frame.h"

// White's point p is point 25 - p in White's own view.
static int white_view(i16 p) { return 25 - p; }

i16 black_may_bear_off(const board_array& b, i16 start, i16 die) { return may_bear_off_in<BLACK>(b, start, die); }
i16 white_may_bear_off(const board_array& b, i16 start, i16 die) { return may_bear_off_in<WHITE>(b, white_view(start), die); }

i16 black_legal(const board_array& b, i16 start, i16 die) { return legal_in<BLACK>(b, start, die); }
i16 white_legal(const board_array& b, i16 start, i16 die) { return legal_in<WHITE>(b, white_view(start), die); }

i16 black_apply(board_array& b, i16 start, i16 die) { return apply_in<BLACK>(b, start, die); }
i16 white_apply(board_array& b, i16 start, i16 die) { return apply_in<WHITE>(b, white_view(start), die); }

void black_take_back(board_array& b, i16 start, i16 die, i16 hit) { take_back_in<BLACK>(b, start, die, hit); }
void white_take_back(board_array& b, i16 start, i16 die, i16 hit) { take_back_in<WHITE>(b, white_view(start), die, hit); }

i16 bar_rule_ok(const i16* starts, i16 k)
{
    for (int i = k - 1; i >= 0; --i)
        if (starts[i] != 0 && starts[i] != 25)
            return 0;
    return 1;
}
