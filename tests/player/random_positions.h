// Printing of points for the tests, and plausible random positions for property tests: each side has at most 15
// checkers, points 1 to 24 never hold both colours, and sometimes all of a
// side's checkers are home so that bear-offs come up.
#pragma once

#include <ostream>
#include <random>

#include "engine/board.h"

inline std::ostream& operator<<(std::ostream& out, const point_counts& p)
{
    return out << "(" << p.white << "," << p.black << "," << p.hits << ")";
}

inline board_array random_position(std::mt19937& rng)
{
    board_array b{};
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const bool black_home = pick(0, 5) == 0;
    const bool white_home = pick(0, 5) == 0;
    const int black_count = pick(1, 15);
    const int white_count = pick(1, 15);
    for (int n = 0; n < black_count; ++n) {
        int p = black_home ? pick(19, 24) : pick(-3, 24);
        if (p < 0)
            p = pick(0, 3) == 0 ? 0 : pick(1, 24);  // the bar now and then
        b[p].black++;
    }
    for (int n = 0; n < white_count; ++n) {
        int p = white_home ? pick(1, 6) : pick(1, 28);
        if (p > 25)
            p = pick(0, 3) == 0 ? 25 : pick(1, 24);
        if (p != 25 && b[p].black != 0)
            continue;  // occupied by the other colour: this checker is borne off
        b[p].white++;
    }
    return b;
}

// A scratch board as the search leaves it: a few points show a hit.
inline board_array random_scratch(std::mt19937& rng)
{
    board_array b = random_position(rng);
    for (int i = 1; i <= 24; ++i)
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
            b[i].hits = 1;
    return b;
}
