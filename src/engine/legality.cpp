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

// black_step and white_step remember, for each step applied, whether it
// hit: steps are taken back in the reverse order of applying, so the step
// being taken back is the last one remembered for that board. A take-back
// that matches no remembered step falls back on the board itself: the step
// that hit was the first of the mover's checkers on that point, so it is the
// last to leave it.
namespace {

struct remembered_step {
    const board_array* board;
    i16 start;
    i16 die;
    i16 hit;
};

constexpr int REMEMBERED = 64;
remembered_step remembered[REMEMBERED];
int remembered_count = 0;

void remember(const board_array& b, i16 start, i16 die, i16 hit)
{
    if (remembered_count == REMEMBERED)
        remembered_count = 0;  // steps never taken back: forget them
    remembered[remembered_count++] = remembered_step{&b, start, die, hit};
}

template <i16 Colour>
i16 step_hit_guess(const board_array& b, int p, int d)
{
    using f = side_frame<Colour>;
    const int q = p + d;
    return q <= 24 && f::hits(b, q) != 0 && f::mine(b, q) == 1 ? 1 : 0;
}

template <i16 Colour>
i16 recall_hit(const board_array& b, i16 start, i16 die, int p)
{
    if (remembered_count > 0) {
        const remembered_step& top = remembered[remembered_count - 1];
        if (top.board == &b && top.start == start && top.die == die) {
            --remembered_count;
            return top.hit;
        }
    }
    return step_hit_guess<Colour>(b, p, die);
}

}  // namespace

void black_step(board_array& b, i16 start, i16 die, i16 take_back)
{
    if (take_back == 0)
        remember(b, start, die, apply_in<BLACK>(b, start, die));
    else
        take_back_in<BLACK>(b, start, die, recall_hit<BLACK>(b, start, die, start));
}

void white_step(board_array& b, i16 start, i16 die, i16 take_back)
{
    const int p = white_view(start);
    if (take_back == 0)
        remember(b, start, die, apply_in<WHITE>(b, p, die));
    else
        take_back_in<WHITE>(b, p, die, recall_hit<WHITE>(b, start, die, p));
}

i16 bar_rule_ok(const i16* starts, i16 k)
{
    for (int i = k - 1; i >= 0; --i)
        if (starts[i] != 0 && starts[i] != 25)
            return 0;
    return 1;
}
