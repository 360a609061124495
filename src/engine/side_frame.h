// One side's view of a board: the mover's point i (1 to 24, its bar 0, the
// opponent's bar 25) moves up towards bearing off above 24 for either
// colour. For Black the view is the board itself; for White point i is
// index 25 - i with the two colours exchanged. The legality primitives, the
// search and the evaluation are written once in this view.
#pragma once

#include "engine/board.h"

template <i16 Colour>
struct side_frame {
    static constexpr int at(int i) { return Colour == BLACK ? i : 25 - i; }

    static i16& mine(board_array& b, int i) { return Colour == BLACK ? b[at(i)].black : b[at(i)].white; }
    static i16 mine(const board_array& b, int i) { return Colour == BLACK ? b[at(i)].black : b[at(i)].white; }
    static i16& theirs(board_array& b, int i) { return Colour == BLACK ? b[at(i)].white : b[at(i)].black; }
    static i16 theirs(const board_array& b, int i) { return Colour == BLACK ? b[at(i)].white : b[at(i)].black; }
    static i16& hits(board_array& b, int i) { return b[at(i)].hits; }
    static i16 hits(const board_array& b, int i) { return b[at(i)].hits; }
};

// Bearing off from p with die d, in the mover's view: every checker home,
// and a larger die only from the farthest checker.
template <i16 Colour>
inline i16 may_bear_off_in(const board_array& b, int p, int d)
{
    using f = side_frame<Colour>;
    for (int i = 0; i <= 18; ++i)
        if (f::mine(b, i) != 0)
            return 0;
    if (p + d == 25)
        return 1;
    for (int i = p - 1; i >= 19; --i)
        if (f::mine(b, i) != 0)
            return 0;
    return 1;
}

template <i16 Colour>
inline i16 legal_in(const board_array& b, int p, int d)
{
    using f = side_frame<Colour>;
    if (p < 0 || p > 25 || f::mine(b, p) == 0)
        return 0;
    const int q = p + d;
    if (q > 24)
        return may_bear_off_in<Colour>(b, p, d);
    if (q < 0)  // a die below -p: no such point
        return 0;
    return f::theirs(b, q) >= 2 ? 0 : 1;
}

// Applies the step and answers 1 when it hit a blot.
template <i16 Colour>
inline i16 apply_in(board_array& b, int p, int d)
{
    using f = side_frame<Colour>;
    --f::mine(b, p);
    const int q = p + d;
    if (q > 24)
        return 0;
    ++f::mine(b, q);
    if (f::theirs(b, q) == 1) {
        f::theirs(b, q) = 0;
        ++f::hits(b, q);
        return 1;
    }
    return 0;
}

// Exact inverse of apply_in; `hit` is what apply_in answered for this step.
template <i16 Colour>
inline void take_back_in(board_array& b, int p, int d, i16 hit)
{
    using f = side_frame<Colour>;
    ++f::mine(b, p);
    const int q = p + d;
    if (q > 24)
        return;
    --f::mine(b, q);
    if (hit) {
        ++f::theirs(b, q);
        --f::hits(b, q);
    }
}
