// The network's worked-out inputs: hit chances and the race, on bit masks
// of the points.
#include "player/net_features.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

using mask = std::uint32_t;

mask bit(int point) { return mask{1} << point; }

// Eight counts (0 to 127) at once, one a byte: ONE_OR_MORE and TWO_OR_MORE
// added to a byte carry into its top bit exactly when the count is at
// least 1 or 2, and never into the next byte.
constexpr std::uint64_t BYTE_TOPS = 0x8080808080808080ULL;
constexpr std::uint64_t ONE_OR_MORE = 0x7f7f7f7f7f7f7f7fULL;
constexpr std::uint64_t TWO_OR_MORE = 0x7e7e7e7e7e7e7e7eULL;

// Bit i set for each byte i (0 to 7) whose top bit is set: the multiply
// moves each byte's bit to its place in the top byte, with no carries.
mask gather_tops(std::uint64_t tops) { return static_cast<mask>((((tops & BYTE_TOPS) >> 7) * 0x0102040810204080ULL) >> 56); }

// The same, byte i giving bit 7 - i.
mask gather_tops_reversed(std::uint64_t tops) { return gather_tops(__builtin_bswap64(tops)); }

// The sum of eight counts (0 to 127): pairs added into 16-bit lanes, then
// the four lanes into the top one by a multiply.
int add_bytes(std::uint64_t counts)
{
    constexpr std::uint64_t LOW_BYTES = 0x00ff00ff00ff00ffULL;
    const std::uint64_t pairs = (counts & LOW_BYTES) + ((counts >> 8) & LOW_BYTES);
    return static_cast<int>((pairs * 0x0001000100010001ULL) >> 48);
}

// The hitter's view: its checkers (bit 0 its bar), the points the target
// has not made (open) and the target's blots, all in the hitter's numbering.
struct shot_board {
    mask men;
    mask open;
    mask blots;
    int bar;
};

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

// With checkers on the bar: each roll on its own.
bool hits_from_the_bar(const shot_board& s, int d1, int d2)
{
    if (d1 == d2)
        return hits_with_double(s, d1);
    if (s.bar >= 2)
        return (s.blots & (bit(d1) | bit(d2))) != 0;
    return hits_with_one_then_other(s, d1, d2) || hits_with_one_then_other(s, d2, d1);
}

// With none on the bar, the common case: every checker one step of each
// die ahead is worked out once. A roll with a die that hits directly hits;
// the others need both dice, through either point between, or a double's
// longer steps.
int rolls_hitting_from_the_points(const shot_board& s)
{
    std::array<mask, 7> one{};  // one step of d
    std::array<mask, 7> via{};  // one step of d, on an open point
    unsigned direct = 0;        // bit d: one step of d hits
    for (int d = 1; d <= 6; ++d) {
        one[d] = s.men << d;
        via[d] = one[d] & s.open;
        direct |= (one[d] & s.blots) != 0 ? 1u << d : 0u;
    }
    const unsigned missing = ~direct & 0x7eu;  // the dice that do not hit alone
    const int misses = std::popcount(missing);
    int rolls = 2 * (15 - misses * (misses - 1) / 2) + (6 - misses);
    for (unsigned first = missing; first != 0; first &= first - 1) {
        const int d1 = std::countr_zero(first);
        const mask two = via[d1] << d1;
        const mask three = (two & s.open) << d1;
        const mask four = (three & s.open) << d1;
        if (((two | three | four) & s.blots) != 0)
            rolls += 1;
        for (unsigned second = first & (first - 1); second != 0; second &= second - 1) {
            const int d2 = std::countr_zero(second);
            if ((((via[d1] << d2) | (via[d2] << d1)) & s.blots) != 0)
                rolls += 2;
        }
    }
    return rolls;
}

}  // namespace

side_points points_of(const net_side& side)
{
    // Points 1 to 8, 9 to 16 and 17 to 24, eight bytes each.
    std::uint64_t words[3];
    std::memcpy(words, side.data() + 1, sizeof words);
    if constexpr (std::endian::native == std::endian::big)
        for (std::uint64_t& w : words)
            w = __builtin_bswap64(w);  // the lowest point in the lowest byte
    side_points p{side[0] != 0 ? bit(0) : 0, 0, 0, side[0] + add_bytes(words[0]) + add_bytes(words[1]) + add_bytes(words[2])};
    for (int w = 0; w < 3; ++w) {
        const std::uint64_t one = words[w] + ONE_OR_MORE;
        const std::uint64_t two = words[w] + TWO_OR_MORE;
        p.held |= gather_tops(one) << (1 + 8 * w);
        // Point 8w + 1 + i is the other side's 24 - 8w - i.
        p.held_facing |= gather_tops_reversed(one) << (17 - 8 * w);
        p.made_facing |= gather_tops_reversed(two) << (17 - 8 * w);
    }
    return p;
}

float hit_chance(const side_points& hitter, int hitter_bar, const side_points& target)
{
    const mask blots = target.held_facing & ~target.made_facing;
    if (blots == 0)
        return 0.0f;
    const shot_board s{hitter.held, ~target.made_facing, blots, hitter_bar};
    int rolls = 0;
    if (hitter_bar == 0) {
        rolls = rolls_hitting_from_the_points(s);
    } else {
        for (int d1 = 1; d1 <= 6; ++d1)
            for (int d2 = d1; d2 <= 6; ++d2)
                if (hits_from_the_bar(s, d1, d2))
                    rolls += d1 == d2 ? 1 : 2;
    }
    return static_cast<float>(rolls) / 36.0f;
}

float hit_chance(const net_side& hitter, const net_side& target)
{
    return hit_chance(points_of(hitter), hitter[0], points_of(target));
}

bool is_race(const side_points& a, const side_points& b)
{
    // The rearmost checker of each side, in its own numbering (25 for a side
    // with none left); they have passed each other when the two add up to
    // 25 or more.
    const int rear_a = std::countr_zero(a.held | bit(25));
    const int rear_b = std::countr_zero(b.held | bit(25));
    return rear_a + rear_b >= 25;
}

bool is_race(const net_side& a, const net_side& b) { return is_race(points_of(a), points_of(b)); }
