// The level-2 player's match cube: the continuous model at the score, with
// the network's outcomes and the money cube's efficiency.
#include "player/net_match_cube.h"

#include <algorithm>

#include "player/match_cube.h"

namespace {

// Equities closer than this are equal.
constexpr double TIE = 1e-9;

// The chances of winning, and the model seen by the side whose chances
// `o` are.
struct match_view {
    double p;
    match_cube_model model;
};

match_view view_of(const net_outputs& o, const match_context& match, colour_code side)
{
    const double p = std::clamp(static_cast<double>(o[WIN]), 0.0, 1.0);
    outcome_shares shares;
    if (p > 0.0) {
        shares.win_gammon = std::clamp(o[WIN_GAMMON] / p, 0.0, 1.0);
        shares.win_backgammon = std::clamp(o[WIN_BACKGAMMON] / p, 0.0, shares.win_gammon);
    }
    if (p < 1.0) {
        shares.lose_gammon = std::clamp(o[LOSE_GAMMON] / (1.0 - p), 0.0, 1.0);
        shares.lose_backgammon = std::clamp(o[LOSE_BACKGAMMON] / (1.0 - p), 0.0, shares.lose_gammon);
    }
    return match_view{p, match_cube_model{level2_match_table(), match.seen_by(side), shares}};
}

// The equity with the cube: the live cube's, in the share of its value that
// a cube keeps in play, and the dead cube's for the rest.
double cubeful(const match_view& v, double live, int cube)
{
    return NET_CUBE_EFFICIENCY * live + (1.0 - NET_CUBE_EFFICIENCY) * v.model.dead(cube, v.p);
}

}  // namespace

double_verdict net_match_double_verdict(const net_outputs& on_roll, const match_context& match, colour_code doubler,
                                        int cube_value, bool owns)
{
    const match_view v = view_of(on_roll, match, doubler);
    if (match.crawford || !v.model.can_double(cube_value))
        return double_verdict::no_double;
    const double live = owns ? v.model.owned(cube_value, v.p) : v.model.centred(cube_value, v.p);
    const double no_double = cubeful(v, live, cube_value);
    const double take = cubeful(v, v.model.theirs(2 * cube_value, v.p), 2 * cube_value);
    const double pass = v.model.cash_value(cube_value);
    // The other side passes: cash, unless playing on for the gammons is
    // worth more (by more than the rounding of a certain win's equal
    // equities). It takes: double when the doubled game is worth more.
    if (take >= pass)
        return no_double > pass + TIE ? double_verdict::too_good : double_verdict::double_it;
    return take > no_double ? double_verdict::double_it : double_verdict::no_double;
}

bool net_match_should_take(const net_outputs& doubler_on_roll, const match_context& match, colour_code taker,
                           int cube_value)
{
    const match_view v = view_of(other_side_view(doubler_on_roll), match, taker);
    const int doubled = 2 * cube_value;
    return cubeful(v, v.model.owned(doubled, v.p), doubled) >= v.model.drop_value(cube_value);
}

match_cube_chances net_match_cube_chances(const net_outputs& on_roll, const match_context& match, colour_code side,
                                          int cube_value, cube_place now)
{
    const match_view v = view_of(on_roll, match, side);
    const double live = now == cube_place::MINE     ? v.model.owned(cube_value, v.p)
                        : now == cube_place::THEIRS ? v.model.theirs(cube_value, v.p)
                                                    : v.model.centred(cube_value, v.p);
    match_cube_chances c;
    // The Crawford game has no cube: its games are played out at their value.
    c.no_double = match.crawford ? v.model.dead(cube_value, v.p) : cubeful(v, live, cube_value);
    c.double_take = cubeful(v, v.model.theirs(2 * cube_value, v.p), 2 * cube_value);
    c.double_pass = v.model.cash_value(cube_value);
    c.single_loss = v.model.drop_value(cube_value);
    return c;
}
