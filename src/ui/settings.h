// Process-wide settings made at start-up.
#pragma once

#include <cstdint>

using i16 = std::int16_t;

extern i16 debug_level;  // each -D adds 1; 3 dumps evaluations, 4+ pauses displays
extern i16 manual_dice;  // non-zero: rolls after the opening roll are typed in

// Weight of a blot's exposure by distance; indices 1 to 11 are used.
constexpr int HIT_CHANCE_SIZE = 12;
extern i16 hit_chances[HIT_CHANCE_SIZE];

void fill_hit_chances();
