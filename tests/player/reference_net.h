// The network's inputs worked out plainly, point by point and blot by blot,
// as the encoding and the shot inputs read: the reference the program's
// encoding (tables and bit masks) is checked against.
#pragma once

#include "player/net.h"

// The chance that `hitter`, were it on roll, hits a blot of `target`, each
// roll tried blot by blot, path by path.
float reference_hit_chance(const net_side& hitter, const net_side& target);

bool reference_is_race(const net_side& a, const net_side& b);

// The inputs of a position, in the order the program gives them.
net_inputs reference_encode(const net_position& p);
