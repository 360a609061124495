// The doubling cube in a match by the continuous model.
#include "player/match_cube.h"

#include <algorithm>

#include "engine/game_codes.h"

namespace {

// A line through (p0, v0) and (p1, v1) at p, for p0 <= p <= p1.
double on_line(double p, double p0, double v0, double p1, double v1)
{
    return p1 > p0 ? v0 + (v1 - v0) * (p - p0) / (p1 - p0) : v1;
}

// The equity of a game whose chances drift to one of the points where the
// cube turns (the side that cashes at low_point, or high_point) or to the end
// of the game (0 or 1): the line through the two points nearest p. Beyond a
// cash point the side ahead may cash, or play on for its gammons to the end
// of the game or back to the cash point, which is worth at least the cash.
double drift(double p, double loss, double low_point, double low_value, double high_point, double high_value,
             double win)
{
    if (p < low_point)
        return on_line(p, 0.0, loss, low_point, low_value);
    if (p > high_point)
        return on_line(p, high_point, high_value, 1.0, win);
    return on_line(p, low_point, low_value, high_point, high_value);
}

}  // namespace

match_cube_model match_cube_model::flipped() const
{
    return match_cube_model{table,
                            match_score{score.other_away, score.away, score.crawford_past},
                            outcome_shares{shares.lose_gammon, shares.lose_backgammon, shares.win_gammon,
                                           shares.win_backgammon}};
}

double match_cube_model::cash_value(int cube) const
{
    return table.at(match_score{score.away - cube, score.other_away, score.crawford_past});
}

double match_cube_model::drop_value(int cube) const
{
    return table.at(match_score{score.away, score.other_away - cube, score.crawford_past});
}

double match_cube_model::win_value(int cube) const
{
    const double single = 1.0 - shares.win_gammon;
    const double gammon = shares.win_gammon - shares.win_backgammon;
    return single * cash_value(cube) + gammon * cash_value(2 * cube) + shares.win_backgammon * cash_value(3 * cube);
}

double match_cube_model::loss_value(int cube) const
{
    const double single = 1.0 - shares.lose_gammon;
    const double gammon = shares.lose_gammon - shares.lose_backgammon;
    return single * drop_value(cube) + gammon * drop_value(2 * cube) + shares.lose_backgammon * drop_value(3 * cube);
}

double match_cube_model::dead(int cube, double p) const
{
    return p * win_value(cube) + (1.0 - p) * loss_value(cube);
}

bool match_cube_model::can_double(int cube) const { return !cube_at_limit(cube) && cube < score.away; }

// Held by me, my equity rises from the loss at p = 0 to the other side's
// pass at my cash point (its take point of my redouble) and on to the win
// at p = 1; straight to the win when a redouble gains nothing.
double match_cube_model::owned(int cube, double p) const
{
    const double loss = loss_value(cube);
    const double win = win_value(cube);
    if (!can_double(cube))
        return on_line(p, 0.0, loss, 1.0, win);
    const double cash_point = 1.0 - flipped().take_point(2 * cube);
    return drift(p, loss, 0.0, loss, cash_point, cash_value(cube), win);
}

double match_cube_model::theirs(int cube, double p) const { return 1.0 - flipped().owned(cube, 1.0 - p); }

double match_cube_model::take_point(int cube) const
{
    const double pass = drop_value(cube / 2);
    const double loss = loss_value(cube);
    double top_point = 1.0;
    double top_value = win_value(cube);
    if (can_double(cube)) {
        top_point = 1.0 - flipped().take_point(2 * cube);
        top_value = cash_value(cube);
    }
    if (top_value <= loss)
        return pass <= loss ? 0.0 : 1.0;
    return std::clamp((pass - loss) / (top_value - loss) * top_point, 0.0, 1.0);
}

// Centred, the equity runs from the loss at p = 0 through the other side's
// cash (at my take point of its double) and mine (at its take point of my
// double) to the win at p = 1; a side that gains nothing by doubling lets
// the game run to its end instead.
double match_cube_model::centred(int cube, double p) const
{
    double low_point = 0.0;
    double low_value = loss_value(cube);
    if (flipped().can_double(cube)) {
        low_point = take_point(2 * cube);
        low_value = drop_value(cube);
    }
    double high_point = 1.0;
    double high_value = win_value(cube);
    if (can_double(cube)) {
        high_point = 1.0 - flipped().take_point(2 * cube);
        high_value = cash_value(cube);
    }
    if (high_point <= low_point) {  // the windows overlap: whoever is ahead cashes
        low_point = (low_point + high_point) / 2.0;
        high_point = low_point;
    }
    return drift(p, loss_value(cube), low_point, low_value, high_point, high_value, win_value(cube));
}
