// The rules of single steps on a scratch board, for both colours.
#include "engine/legality.h"

#include "engine/legality_testing.h"
#include "engine/side_frame.h"

// White's point p is point 25 - p in White's own view.
static int white_view(int p) { return 25 - p; }

bool black_may_bear_off(const board_array& b, int start, int die) { return may_bear_off_in<BLACK>(b, start, die); }
bool white_may_bear_off(const board_array& b, int start, int die) { return may_bear_off_in<WHITE>(b, white_view(start), die); }

bool black_legal(const board_array& b, int start, int die) { return legal_in<BLACK>(b, start, die); }
bool white_legal(const board_array& b, int start, int die) { return legal_in<WHITE>(b, white_view(start), die); }

bool black_apply(board_array& b, int start, int die) { return apply_in<BLACK>(b, start, die); }
bool white_apply(board_array& b, int start, int die) { return apply_in<WHITE>(b, white_view(start), die); }
bool apply_step(board_array& b, colour_code mover, int start, int die)
{
    return mover == BLACK ? black_apply(b, start, die) : white_apply(b, start, die);
}

void black_take_back(board_array& b, int start, int die, bool hit) { take_back_in<BLACK>(b, start, die, hit); }
void white_take_back(board_array& b, int start, int die, bool hit) { take_back_in<WHITE>(b, white_view(start), die, hit); }

bool bar_rule_ok(const int* starts, int k)
{
    // Step i is taken while k - i checkers still wait on the bar.
    for (int i = 0; i < k; ++i)
        if (!step_rules::bar_rule_allows(k - i, starts[i] == BLACK_BAR || starts[i] == WHITE_BAR))
            return false;
    return true;
}
