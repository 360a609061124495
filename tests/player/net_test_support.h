// Helpers of the level-2 tests: boards compared as sets, scratch boards as
// live ones, and random rolls on random positions.
#pragma once

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "engine/board.h"
#include "random_positions.h"

// A scratch board as a live one: the blots `mover` hit stand on their
// owner's bar.
inline board_array live_form(board_array b, colour_code mover)
{
    for (int i = 1; i <= 24; ++i) {
        if (mover == BLACK)
            b[WHITE_BAR].white += b[i].hits;
        else
            b[BLACK_BAR].black += b[i].hits;
        b[i].hits = 0;
    }
    return b;
}

inline bool board_less(const board_array& a, const board_array& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](const point_counts& x, const point_counts& y) {
        return std::tie(x.white, x.black, x.hits) < std::tie(y.white, y.black, y.hits);
    });
}

// Sorted, each board once.
inline std::vector<board_array> sorted_unique(std::vector<board_array> boards)
{
    std::sort(boards.begin(), boards.end(), board_less);
    boards.erase(std::unique(boards.begin(), boards.end()), boards.end());
    return boards;
}

// A random position with a random roll; the colours take turns by `index`.
struct random_roll {
    board_array position;
    colour_code colour;
    int die1;
    int die2;
};

inline random_roll next_random_roll(std::mt19937& rng, int index)
{
    random_roll r{random_position(rng), index % 2 == 0 ? BLACK : WHITE, 0, 0};
    r.die1 = static_cast<int>(rng() % 6 + 1);
    r.die2 = static_cast<int>(rng() % 6 + 1);
    return r;
}
