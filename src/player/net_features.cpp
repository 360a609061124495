// The network's worked-out inputs: hit chances and the race.
#include "player/net_features.h"

#include <bit>

namespace {

using mask = std::uint32_t;

bool has(mask m, int point) { return point >= 0 && point <= 24 && ((m >> point) & 1u) != 0; }

// The hitter's view: its checkers (bit 0 its bar), the points the target
// holds (blocked) and the target's blots, all in the hitter's numbering.
struct shot_board {
    mask men;
    mask blocked;
    mask blots;
    int bar;
};

// A checker among `men` reaches a blot in up to `steps` steps of d, every
// point it stops on on the way open.
bool hits_in_steps(const shot_board& s, mask men, int d, int steps)
{
    for (mask blots = s.blots; blots != 0; blots &= blots - 1) {
        const int q = std::countr_zero(blots);
        for (int k = 1; k <= steps; ++k) {
            const int p = q - k * d;
            if (p < 0)
                break;
            if (k > 1 && has(s.blocked, p + d))
                break;  // blocks every longer path as well
            if (has(men, p))
                return true;
        }
    }
    return false;
}

bool hits_with_double(const shot_board& s, int d)
{
    int steps = 4;
    mask men = s.men;
    if (s.bar > 0) {
        if (has(s.blocked, d))
            return false;
        if (has(s.blots, d))
            return true;
        steps -= s.bar < 4 ? s.bar : 4;
        men = (men & ~1u) | (1u << d);
    }
    return steps > 0 && hits_in_steps(s, men, d, steps);
}

bool hits_with_one_then_other(const shot_board& s, int first, int second)
{
    // The single checker on the bar enters with `first`; then any checker,
    // the one that entered too, moves `second`.
    if (has(s.blocked, first))
        return false;
    if (has(s.blots, first))
        return true;
    const mask men = (s.men & ~1u) | (1u << first);
    for (mask blots = s.blots; blots != 0; blots &= blots - 1)
        if (has(men, std::countr_zero(blots) - second))
            return true;
    return false;
}

bool hits_with(const shot_board& s, int d1, int d2)
{
    if (d1 == d2)
        return hits_with_double(s, d1);
    if (s.bar >= 2)
        return has(s.blots, d1) || has(s.blots, d2);
    if (s.bar == 1)
        return hits_with_one_then_other(s, d1, d2) || hits_with_one_then_other(s, d2, d1);
    for (mask blots = s.blots; blots != 0; blots &= blots - 1) {
        const int q = std::countr_zero(blots);
        if (has(s.men, q - d1) || has(s.men, q - d2))
            return true;
        const int p = q - d1 - d2;
        if (has(s.men, p) && (!has(s.blocked, p + d1) || !has(s.blocked, p + d2)))
            return true;
    }
    return false;
}

}  // namespace

float hit_chance(const net_side& hitter, const net_side& target)
{
    shot_board s{0, 0, 0, hitter[0]};
    for (int k = 1; k <= 24; ++k) {
        const int n = target[25 - k];
        if (n >= 2)
            s.blocked |= 1u << k;
        else if (n == 1)
            s.blots |= 1u << k;
    }
    if (s.blots == 0)
        return 0.0f;
    for (int p = 0; p <= 24; ++p)
        if (hitter[p] > 0)
            s.men |= 1u << p;
    int rolls = 0;
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = d1; d2 <= 6; ++d2)
            if (hits_with(s, d1, d2))
                rolls += d1 == d2 ? 1 : 2;
    return static_cast<float>(rolls) / 36.0f;
}

bool is_race(const net_side& a, const net_side& b)
{
    // The rearmost checker of each side, in its own numbering; they have
    // passed each other when the two add up to 25 or more.
    int rear_a = 25;
    int rear_b = 25;
    for (int i = 24; i >= 0; --i) {
        if (a[i] > 0)
            rear_a = i;
        if (b[i] > 0)
            rear_b = i;
    }
    return rear_a + rear_b >= 25;
}
