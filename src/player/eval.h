// The weights of the evaluation of a position just after a move: how much
// danger an enemy point puts on a blot of the mover at each distance.
#pragma once

#include <array>

#include "engine/board.h"

// Weight of a blot's exposure by distance; indices 1 to 11 are used.
constexpr int HIT_CHANCE_SIZE = 12;
constexpr int hit_chances[HIT_CHANCE_SIZE] = {0, 11, 12, 13, 14, 15, 16, 6, 7, 5, 3, 2};

// The farthest an enemy checker still threatens a blot from.
constexpr int THREAT_REACH = 11;

// How many enemy checkers stand on a point, as the danger sees them: none,
// one, two, three or more.
constexpr int threat_class(int enemy_count) { return enemy_count < 3 ? enemy_count : 3; }

// The danger an enemy point adds to a blot `distance` points behind it, by
// the point's threat class: one checker the full weight, two half of it,
// three or more double.
constexpr std::array<std::array<int, HIT_CHANCE_SIZE>, 4> BLOT_DANGER = [] {
    std::array<std::array<int, HIT_CHANCE_SIZE>, 4> table{};
    for (int d = 1; d <= THREAT_REACH; ++d) {
        table[1][d] = hit_chances[d];
        table[2][d] = hit_chances[d] / 2;
        table[3][d] = 2 * hit_chances[d];
    }
    return table;
}();
