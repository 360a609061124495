// The network's inputs worked out plainly.
#include "reference_net.h"

#include <utility>

namespace {

// The target's point q in the hitter's numbering is its own 25 - q.
int target_count(const net_side& target, int q) { return q >= 1 && q <= 24 ? target[25 - q] : 0; }
// A point the board does not have counts as empty in target_count, so it is neither blocked nor a
// blot. Point 5 of the hitter is read from target[20].
bool blocked(const net_side& target, int q) { return target_count(target, q) >= 2; }
bool blot(const net_side& target, int q) { return target_count(target, q) == 1; }
// Index 0, the bar, counts as a start. The range test comes first because callers pass differences
// that can fall below 0, such as 3 - 5 = -2.
bool man(const net_side& hitter, int p) { return p >= 0 && p <= 24 && hitter[p] > 0; }

// A checker on p (or any on `from`) reaches the blot on q in k equal steps
// of d, every point it stops on before q open.
bool path_open(const net_side& target, int p, int d, int k)
{
    // The blot's own point (j = k) is left out, as is the start, so a single step (k = 1) tests
    // nothing.
    for (int j = 1; j < k; ++j)
        if (blocked(target, p + j * d))
            return false;
    return true;
}

bool hits_with_double(const net_side& hitter, const net_side& target, int d)
{
    int steps = 4;
    net_side men = hitter;
    if (hitter[0] > 0) {
        if (blocked(target, d))
            return false;
        if (blot(target, d))
            return true;
        // Each checker on the bar uses up one step to enter. With three there, one step is left;
        // with four or more none is, and the search below finds nothing.
        steps -= hitter[0] < 4 ? hitter[0] : 4;
        // Clearing the bar keeps it from serving as a start again. One checker on d stands for all
        // that entered, since man() asks only whether a point is occupied.
        men[0] = 0;
        men[d] = 1;
    }
    for (int q = 1; q <= 24; ++q) {
        if (!blot(target, q))
            continue;
        // For a blot on 14 and d = 3 the starts tried are 11, 8, 5 and 2, as far as the steps left
        // allow.
        for (int k = 1; k <= steps; ++k)
            if (man(men, q - k * d) && path_open(target, q - k * d, d, k))
                return true;
    }
    return false;
}

bool hits_with(const net_side& hitter, const net_side& target, int d1, int d2)
{
    if (d1 == d2)
        return hits_with_double(hitter, target, d1);
    // With two or more on the bar both dice go to entering, so only a blot on an entry point can
    // be hit.
    if (hitter[0] >= 2)
        return blot(target, d1) || blot(target, d2);
    if (hitter[0] == 1) {
        // The one on the bar enters with either die; any checker then
        // moves the other.
        for (const auto& [first, second] : {std::pair{d1, d2}, std::pair{d2, d1}}) {
            // This die cannot enter, but the other order may still do so.
            if (blocked(target, first))
                continue;
            if (blot(target, first))
                return true;
            // A fresh copy for each order, with the entered checker on its point. For 3-5 and a
            // blot on 8, the checker entered on 3 goes on with the 5.
            net_side men = hitter;
            men[0] = 0;
            men[first] = 1;
            for (int q = 1; q <= 24; ++q)
                if (blot(target, q) && man(men, q - second))
                    return true;
        }
        return false;
    }
    for (int q = 1; q <= 24; ++q) {
        if (!blot(target, q))
            continue;
        if (man(hitter, q - d1) || man(hitter, q - d2))
            return true;
        // One checker playing both dice needs just one of the two stops open. For a blot on 10 and
        // 3-1 it starts from 6 and passes over 9 or 7.
        const int p = q - d1 - d2;
        if (man(hitter, p) && (!blocked(target, p + d1) || !blocked(target, p + d2)))
            return true;
    }
    return false;
}

int checkers_on(const net_side& side)
{
    int n = 0;
    for (const std::int8_t c : side)
        n += c;
    return n;
}

void add(net_inputs& in, int index, float value)
{
    in.index[in.count] = static_cast<std::int16_t>(index);
    in.value[in.count] = value;
    ++in.count;
}

void encode_side(const net_side& side, int base, net_inputs& in)
{
    for (int i = 1; i <= 24; ++i) {
        const int n = side[i];
        // The first three units switch on one after another and the fourth grows with the surplus:
        // five checkers give 1, 1, 1 and (5 - 3) / 2 = 1. An empty point adds no entry.
        const int unit = base + (i - 1) * NET_POINT_UNITS;
        if (n >= 1)
            add(in, unit, 1.0f);
        if (n >= 2)
            add(in, unit + 1, 1.0f);
        if (n >= 3)
            add(in, unit + 2, 1.0f);
        if (n >= 4)
            add(in, unit + 3, static_cast<float>(n - 3) / 2.0f);
    }
    if (side[0] != 0)
        add(in, base + 24 * NET_POINT_UNITS, static_cast<float>(side[0]) / 2.0f);
    // The checkers missing from fifteen are given as a fraction: twelve left give 3 / 15 = 0.2.
    if (checkers_on(side) != 15)
        add(in, base + 24 * NET_POINT_UNITS + 1, static_cast<float>(15 - checkers_on(side)) / 15.0f);
}

}  // namespace

float reference_hit_chance(const net_side& hitter, const net_side& target)
{
    // Both orders of a mixed roll are counted and a double once, which makes 36 equally likely
    // rolls.
    int rolls = 0;
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = 1; d2 <= 6; ++d2)
            rolls += hits_with(hitter, target, d1, d2) ? 1 : 0;
    return static_cast<float>(rolls) / 36.0f;
}

// Index 0 takes part, so a checker on the bar is in contact with any enemy checker still on the
// board. A side with no checkers left makes it a race.
bool reference_is_race(const net_side& a, const net_side& b)
{
    // Every checker of a against every checker of b: a's point i faces b's
    // point 25 - i, so they have passed when i + j >= 25.
    for (int i = 0; i <= 24; ++i)
        for (int j = 0; j <= 24; ++j)
            if (a[i] > 0 && b[j] > 0 && i + j < 25)
                return false;
    return true;
}

net_inputs reference_encode(const net_position& p)
{
    net_inputs in{};
    encode_side(p.on_roll, 0, in);
    encode_side(p.other, NET_SIDE_INPUTS, in);
    // In a race the shot inputs are left out altogether, so the race entry is the last.
    if (reference_is_race(p.on_roll, p.other)) {
        add(in, NET_RACE_INPUT, 1.0f);
        return in;
    }
    for (const auto& [index, shots] : {std::pair{NET_SHOTS_INPUT, reference_hit_chance(p.on_roll, p.other)},
                                      std::pair{NET_SHOTS_BACK_INPUT, reference_hit_chance(p.other, p.on_roll)}})
        if (shots != 0.0f)
            add(in, index, shots);
    return in;
}
