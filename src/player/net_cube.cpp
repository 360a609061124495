// The level-2 player's cube decisions by Janowski's money-game model.
#include "player/net_cube.h"

#include <algorithm>

#include "player/cube.h"


namespace {

// The side's chances of winning and the average points of a win and of a
// loss, as the network gives them.
struct money_view {
    float p;
    float win;
    float loss;
};

money_view view_of(const net_outputs& o)
{
    const float p = std::clamp(o[WIN], 0.0f, 1.0f);
    const float win = p > 0.0f ? (o[WIN] + o[WIN_GAMMON] + o[WIN_BACKGAMMON]) / p : 1.0f;
    const float loss = p < 1.0f ? (1.0f - o[WIN] + o[LOSE_GAMMON] + o[LOSE_BACKGAMMON]) / (1.0f - p) : 1.0f;
    return money_view{p, win, loss};
}

// The equity of a fully live cube, which changes hands at the take point:
// piecewise linear in p between the side's take point (below it the side
// passes the opponent's double: -1) and its cash point (above it the
// opponent passes: +1); an owned cube runs from a loss at p = 0 to the cash
// point, the opponent's from the take point to a win at p = 1.
float live_equity(const money_view& v, cube_place place)
{
    const float take_point = (v.loss - 0.5f) / (v.win + v.loss + 0.5f);
    const float cash_point = (v.loss + 1.0f) / (v.win + v.loss + 0.5f);
    switch (place) {
    case cube_place::CENTRED:
        if (v.p <= take_point)
            return -1.0f;
        if (v.p >= cash_point)
            return 1.0f;
        return -1.0f + 2.0f * (v.p - take_point) / (cash_point - take_point);
    case cube_place::MINE:
        if (v.p >= cash_point)
            return 1.0f;
        return -v.loss + (1.0f + v.loss) * v.p / cash_point;
    case cube_place::THEIRS:
        if (v.p <= take_point)
            return -1.0f;
        return -1.0f + (v.win + 1.0f) * (v.p - take_point) / (1.0f - take_point);
    }
    return 0.0f;
}

}  // namespace

float cubeful_equity(const net_outputs& on_roll, cube_place place)
{
    const money_view v = view_of(on_roll);
    const float dead = v.p * v.win - (1.0f - v.p) * v.loss;
    return NET_CUBE_EFFICIENCY * live_equity(v, place) + (1.0f - NET_CUBE_EFFICIENCY) * dead;
}

double_verdict net_double_verdict(const net_outputs& on_roll, bool owns)
{
    const float no_double = cubeful_equity(on_roll, owns ? cube_place::MINE : cube_place::CENTRED);
    const float take = 2.0f * cubeful_equity(on_roll, cube_place::THEIRS);
    const float pass = 1.0f;
    if (std::min(take, pass) > no_double)
        return double_verdict::double_it;
    // The other side would pass, and playing on is worth more than that.
    return take > pass ? double_verdict::too_good : double_verdict::no_double;
}

bool net_should_double(const net_outputs& on_roll, bool owns)
{
    return net_double_verdict(on_roll, owns) == double_verdict::double_it;
}

bool net_should_take(const net_outputs& on_roll)
{
    return 2.0f * cubeful_equity(other_side_view(on_roll), cube_place::MINE) >= -1.0f;
}

bool net_want_double(const board_array& position, colour_code colour, cube_owner_code cube_owner, int cube_value)
{
    if (!may_double(colour, cube_owner, cube_value))
        return false;
    return net_should_double(evaluate(shipped_weights(), net_position_of(position, colour)),
                             cube_owner == cube_owned_by(colour));
}

bool net_take_double(const board_array& position, colour_code colour)
{
    const colour_code doubler = opponent(colour);
    return net_should_take(evaluate(shipped_weights(), net_position_of(position, doubler)));
}
