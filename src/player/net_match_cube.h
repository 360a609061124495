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
