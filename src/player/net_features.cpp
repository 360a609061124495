// The network's worked-out inputs: hit chances and the race.
#include "player/net_features.h"

namespace {

using mask = std::uint32_t;

// The hitter's view: its checkers (bit 0 its bar), the points the target
// holds (blocked) and the target's blots, all in the hitter's numbering.
struct shot_board {
    mask men;
    mask open;  // not blocked
    mask blots;
    int bar;
};

mask bit(int point) { return mask{1} << point; }

// The points that checkers on `from` reach in one to `steps` steps of d,
// every point they stop on on the way open. A step from point p lands on
// p + d: the masks move every checker at once.
mask reached_in_steps(const shot_board& s, mask from, int d, int steps)
{
    mask landed = from << d;
    mask reached = landed;
    for (int k = 2; k <= steps; ++k) {
        landed = (landed & s.open) << d;
        reached |= landed;
    }
    return reached;
}

bool hits_with_double(const shot_board& s, int d)
{
    int steps = 4;
    mask men = s.men;
    if (s.bar > 0) {
        if ((s.open & bit(d)) == 0)
            return false;
        if ((s.blots & bit(d)) != 0)
            return true;
        steps -= s.bar < 4 ? s.bar : 4;
        men = (men & ~bit(0)) | bit(d);
    }
    return steps > 0 && (reached_in_steps(s, men, d, steps) & s.blots) != 0;
}

bool hits_with_one_then_other(const shot_board& s, int first, int second)
{
    // The single checker on the bar enters with `first`; then any checker,
    // the one that entered too, moves `second`.
    if ((s.open & bit(first)) == 0)
        return false;
    if ((s.blots & bit(first)) != 0)
        return true;
    const mask men = (s.men & ~bit(0)) | bit(first);
    return ((men << second) & s.blots) != 0;
}

bool hits_with(const shot_board& s, int d1, int d2)
{
    if (d1 == d2)
        return hits_with_double(s, d1);
    if (s.bar >= 2)
        return (s.blots & (bit(d1) | bit(d2))) != 0;
    if (s.bar == 1)
        return hits_with_one_then_other(s, d1, d2) || hits_with_one_then_other(s, d2, d1);
    // Either die alone, or both through either open point between.
    const mask one = (s.men << d1) | (s.men << d2);
    const mask both = ((s.men << d1) & s.open) << d2 | ((s.men << d2) & s.open) << d1;
    return ((one | both) & s.blots) != 0;
}

}  // namespace

float hit_chance(const net_side& hitter, const net_side& target)
{
    shot_board s{0, 0, 0, hitter[0]};
    mask blocked = 0;
    for (int k = 1; k <= 24; ++k) {
        const int n = target[25 - k];
        if (n >= 2)
            blocked |= bit(k);
        else if (n == 1)
            s.blots |= bit(k);
    }
    if (s.blots == 0)
        return 0.0f;
    s.open = ~blocked;
    for (int p = 0; p <= 24; ++p)
        if (hitter[p] > 0)
            s.men |= bit(p);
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
