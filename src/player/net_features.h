// Inputs of the network that are worked out from the position rather than
// read off it: the chance of a hit next roll, for each side, and whether the
// game has become a race; and the points a side holds as bit masks, from
// which they are worked out.
#pragma once

#include <array>
#include <cstdint>

// One side in its own frame: 0 its bar, 1 to 24 its points towards home.
using net_side = std::array<std::int8_t, 25>;

// The points a side holds, as bits: in its own numbering (bit i its point
// i, bit 0 its bar) and, for its points 1 to 24, as the other side numbers
// them (bit 25 - i), where the other side looks for blots to hit.
struct side_points {
    std::uint32_t held;         // one checker or more, the bar included
    std::uint32_t held_facing;  // one or more, in the other side's numbering
    std::uint32_t made_facing;  // two or more, in the other side's numbering
    int checkers;               // on its bar and points
};

side_points points_of(const net_side& side);

// The share of the 36 rolls with which `hitter`, were it on roll, can hit
// at least one blot of `target`: directly, with both dice through an open
// point, or with a double in up to four steps; checkers on the bar (the
// hitter has `hitter_bar` there) enter first (a single one with either die,
// the other die then free).
float hit_chance(const side_points& hitter, int hitter_bar, const side_points& target);
float hit_chance(const net_side& hitter, const net_side& target);

// No checker of either side has an opposing checker still in front of it.
bool is_race(const side_points& a, const side_points& b);
bool is_race(const net_side& a, const net_side& b);
