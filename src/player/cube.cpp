// The doubling-cube decisions of the computer.
#include "player/cube.h"

#include <cstdint>

pip_totals pip_counts(const board_array& position, colour_code colour)
{
    int black = 0;
    int white = 0;
    for (int i = 0; i <= 24; ++i)
        black += (25 - i) * position[static_cast<std::size_t>(i)].black;
    for (int i = 1; i <= 25; ++i)
        white += i * position[static_cast<std::size_t>(i)].white;
    pip_totals t{};
    t.black = static_cast<i16>(black);
    t.white = static_cast<i16>(white);
    if (colour == BLACK) {
        t.lead = static_cast<i16>(t.white - t.black);
        t.own = t.black;
    } else {
        t.lead = static_cast<i16>(t.black - t.white);
        t.own = t.white;
    }
    return t;
}

namespace {

// The lead as a whole percentage of the side's own pip count, truncated
// toward zero; the product and the quotient are kept in 32 bits (a lead of
// 374 pips over 1 is 37400 percent). A side with no pips left has already
// won; its percentage is taken as 0 rather than dividing by 0.
std::int32_t lead_percentage(const board_array& position, colour_code colour)
{
    const pip_totals t = pip_counts(position, colour);
    if (t.own == 0)
        return 0;
    return static_cast<std::int32_t>(t.lead) * 100 / t.own;
}

}  // namespace

bool want_double(const board_array& position, colour_code colour, cube_owner_code cube_owner, int cube_value)
{
    if (!may_double(colour, cube_owner, cube_value))
        return false;
    // With the cube still at 1 a lead of 8 percent is enough; once it has
    // been turned, 10 percent.
    const std::int32_t p = lead_percentage(position, colour);
    return (cube_value == 1 && p >= 8) || p >= 10;
}

// The computer declines when it trails by more than 14 percent.
bool take_double(const board_array& position, colour_code colour) { return lead_percentage(position, colour) > -15; }
