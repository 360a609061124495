// One side's view of a board: the mover's point i (1 to 24, its bar 0, the
// opponent's bar 25) moves up towards bearing off above 24 for either
// colour. For Black the view is the board itself; for White point i is
// index 25 - i with the two colours exchanged. The legality primitives and
// the search are written once in this view.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/step_rules.h"

template <colour_code Colour>
struct side_frame {
    static constexpr int at(int i) { return Colour == BLACK ? i : 25 - i; }

    static int& mine(board_array& b, int i) { return Colour == BLACK ? b[at(i)].black : b[at(i)].white; }
    static int mine(const board_array& b, int i) { return Colour == BLACK ? b[at(i)].black : b[at(i)].white; }
    static int& theirs(board_array& b, int i) { return Colour == BLACK ? b[at(i)].white : b[at(i)].black; }
    static int theirs(const board_array& b, int i) { return Colour == BLACK ? b[at(i)].white : b[at(i)].black; }
    static int& hits(board_array& b, int i) { return b[at(i)].hits; }
    static int hits(const board_array& b, int i) { return b[at(i)].hits; }
};

// The masks the step rules read: points 0 to 24 holding ours, and points 1
// to 24 holding two or more of the opponent's.
struct side_masks {
    std::uint32_t own;
    std::uint32_t blocked;
};

template <colour_code Colour>
side_masks masks_in(const board_array& b)
{
    using f = side_frame<Colour>;
    side_masks m{0, 0};
    for (int i = step_rules::BAR; i <= step_rules::LAST_POINT; ++i) {
        if (f::mine(b, i) != 0)
            m.own |= step_rules::bit(i);
        if (i != step_rules::BAR && f::theirs(b, i) >= 2)
            m.blocked |= step_rules::bit(i);
    }
    return m;
}

template <colour_code Colour>
bool may_bear_off_in(const board_array& b, int p, int d)
{
    return step_rules::may_bear_off(masks_in<Colour>(b).own, p, d);
}

// The masks as far as the step rule reads them for a step from p (0 to 24)
// with die d (1 to 6): a step that bears off reads the whole of `own`; one
// that lands on the board reads only its start in `own` and its landing
// point in `blocked` (in step_rules::legal_starts every other bit decides
// other starts). Two points read in place of the board's fifty.
template <colour_code Colour>
side_masks step_masks_in(const board_array& b, int p, int d)
{
    using f = side_frame<Colour>;
    const int q = p + d;
    if (q > step_rules::LAST_POINT)
        return masks_in<Colour>(b);
    side_masks m{0, 0};
    if (f::mine(b, p) != 0)
        m.own = step_rules::bit(p);
    if (f::theirs(b, q) >= 2)
        m.blocked = step_rules::bit(q);
    return m;
}

template <colour_code Colour>
bool legal_in(const board_array& b, int p, int d)
{
    if (p < step_rules::BAR || p > step_rules::LAST_POINT || !step_rules::valid_die(d))
        return false;  // no step of the board
    const side_masks m = step_masks_in<Colour>(b, p, d);
    return step_rules::legal(m.own, m.blocked, p, d);
}

// Applies the step and answers true when it hit a blot: the blot leaves the
// board and is counted in `hits` of the point.
template <colour_code Colour>
bool apply_in(board_array& b, int p, int d)
{
    using f = side_frame<Colour>;
    --f::mine(b, p);
    const int q = p + d;
    if (q > step_rules::LAST_POINT)
        return false;
    ++f::mine(b, q);
    if (f::theirs(b, q) == 1) {
        f::theirs(b, q) = 0;
        ++f::hits(b, q);
        return true;
    }
    return false;
}

// Exact inverse of apply_in; `hit` is what apply_in answered for this step.
template <colour_code Colour>
void take_back_in(board_array& b, int p, int d, bool hit)
{
    using f = side_frame<Colour>;
    ++f::mine(b, p);
    const int q = p + d;
    if (q > step_rules::LAST_POINT)
        return;
    --f::mine(b, q);
    if (hit) {
        ++f::theirs(b, q);
        --f::hits(b, q);
    }
}
