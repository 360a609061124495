// The level-2 player's cube in a match: the network's chances (win, gammons,
// backgammons) turned into chances of winning the match at the score, read
// off the match equity table for every outcome. As in money play (see
// net_cube.h), the equity with the cube blends the dead cube's with the live
// cube's of the continuous model (match_cube.h) in the proportion
// NET_CUBE_EFFICIENCY; the double and take points follow from them.
#pragma once

#include "player/match_context.h"
#include "player/net_cube.h"

// The verdict on a double by the side on roll, whose chances are `on_roll`,
// with the cube at `cube_value` held by it (`owns`) or centred. No double in
// the Crawford game, nor when a single win at the cube's present value
// already wins the match for it (a dead cube: the post-Crawford leader, both
// sides one away).
double_verdict net_match_double_verdict(const net_outputs& on_roll, const match_context& match, colour_code doubler,
                                        int cube_value, bool owns);

// Whether the side offered a double to twice `cube_value` takes it, with the
// doubler's chances `doubler_on_roll`: a take when the doubled game, the cube
// then its own, wins it more matches than the pass.
bool net_match_should_take(const net_outputs& doubler_on_roll, const match_context& match, colour_code taker,
                           int cube_value);

// The cube before the roll for `side`, whose chances are `on_roll`, in
// chances of winning the match: playing on with the cube at `cube_value`
// where it is (`now`), doubling and being taken, doubling and being passed;
// and the chances after a single game lost at the cube's present value,
// which with the pass's sets the scale of the coach's equities.
struct match_cube_chances {
    double no_double = 0;
    double double_take = 0;
    double double_pass = 0;
    double single_loss = 0;
};
match_cube_chances net_match_cube_chances(const net_outputs& on_roll, const match_context& match, colour_code side,
                                          int cube_value, cube_place now);
