// The board of one move search, held in the mover's view in bytes (point i:
// 0 the mover's bar, 1 to 24 towards its home, 25 the opponent's bar), with
// bit masks of the points that matter to the rules and every term of the
// evaluation kept up to date as steps are applied and taken back. Scoring a
// candidate then reads a few sums and masks instead of walking the board.
// It gives exactly the scores of eval_black and eval_white.
#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"
#include "engine/settings.h"

struct mover_board {
    std::int8_t mine[26];
    std::int8_t theirs[26];
    std::int8_t hits[26];
    // A blot's danger on each point before its quarter's factor: i - 7 plus
    // the weights of the enemy checkers up to eleven points ahead.
    std::int16_t danger[26];
    // The contact term of each point by how many of ours stand on it: none
    // (0), one (the blot's cost) or two and more (the made point's value).
    std::int16_t term[26][3];
    std::uint32_t own;      // points 0..24 holding one of ours
    std::uint32_t blots;    // points 1..24 holding exactly one of ours
    std::uint32_t enemy;    // points 1..25 holding an enemy checker
    std::uint32_t blocked;  // points 1..24 holding two or more enemy checkers
    std::uint32_t hit;      // points 1..24 where the move hit
    int hit_points;         // how many points the move hit on
    int points;             // the blot and made-point terms of the contact score
    int hit_bonus;          // 15 times the quarter of every hit point
    int home;               // the home scan that every hit point adds once
    int pips;               // the race's weighted pip count
};

// The board in the mover's view; `scratch` may show hits. Without `scoring`
// only what the rules need is set (for counting searches).
void load_black_view(mover_board& b, const board_array& scratch, bool scoring = true);
void load_white_view(mover_board& b, const board_array& scratch, bool scoring = true);

namespace mover_detail {

constexpr std::uint32_t bit(int i) { return 1u << i; }
constexpr std::uint32_t ON_BOARD = 0x1fffffeu;    // points 1..24
constexpr std::uint32_t OUTSIDE_HOME = 0x7ffffu;  // points 0..18
constexpr std::uint32_t HOME = 0x1f80000u;        // points 19..24
constexpr std::uint32_t LAST_EIGHT = 0x1fe0000u;  // points 17..24

constexpr int quarter(int i) { return (24 - i) / 6 + 1; }

// Per-point values looked up rather than worked out in the inner loop.
template <typename F>
constexpr std::array<int, 26> per_point(F value)
{
    std::array<int, 26> table{};
    for (int i = 1; i <= 24; ++i)
        table[i] = value(i);
    return table;
}

constexpr auto QUARTER = per_point([](int i) { return quarter(i); });
constexpr auto BLOT_FACTOR = per_point([](int i) { return 4 - quarter(i); });
constexpr auto MADE_VALUE = per_point([](int i) { return (i - 7) + 5 * (4 - quarter(i)); });
constexpr auto PIP_WEIGHT = per_point([](int i) { return i <= 18 ? 25 - i : 1; });
// The home scan's value of a point by how many of ours stand on it.
constexpr std::array<std::array<int, 3>, 26> HOME_TERM = [] {
    std::array<std::array<int, 3>, 26> table{};
    for (int i = 17; i <= 24; ++i)
        table[i] = {0, -3, 5};
    return table;
}();

// None, one, or two and more.
constexpr int count_class(int m) { return m < 2 ? m : 2; }

constexpr std::uint32_t with_bit(std::uint32_t mask, int i, bool on)
{
    return (mask & ~bit(i)) | (static_cast<std::uint32_t>(on) << i);
}

}  // namespace mover_detail

// What our own checkers contribute: their masks and sums.
struct own_terms {
    std::uint32_t own;
    std::uint32_t blots;
    int points;
    int home;
    int pips;
};

// `t` with `delta` more of our checkers on point i (0 to 24) of `b`.
inline void add_checkers(own_terms& t, const mover_board& b, int i, int delta)
{
    using namespace mover_detail;
    const int m = b.mine[i] + delta;
    t.own = with_bit(t.own, i, m != 0);
    if (i == 0)
        return;  // the bar has no terms
    const int before = count_class(b.mine[i]);
    const int after = count_class(m);
    t.points += b.term[i][after] - b.term[i][before];
    t.home += HOME_TERM[i][after] - HOME_TERM[i][before];
    t.pips += delta * PIP_WEIGHT[i];
    t.blots = with_bit(t.blots, i, m == 1);
}

namespace mover_detail {

inline own_terms own_terms_of(const mover_board& b) { return {b.own, b.blots, b.points, b.home, b.pips}; }

inline void set_own_terms(mover_board& b, const own_terms& t)
{
    b.own = t.own;
    b.blots = t.blots;
    b.points = t.points;
    b.home = t.home;
    b.pips = t.pips;
}

// Adds `delta` of our checkers on point i (0 to 24) with every term.
inline void change_mine(mover_board& b, int i, int delta)
{
    own_terms t = own_terms_of(b);
    add_checkers(t, b, i, delta);
    set_own_terms(b, t);
    b.mine[i] = static_cast<std::int8_t>(b.mine[i] + delta);
}

// The enemy blot on q leaves (sign -1) or comes back (+1): the dangers of
// our points behind it change with it.
inline void shift_danger(mover_board& b, int q, int sign)
{
    const int from = q - 11 > 1 ? q - 11 : 1;
    for (int i = from; i < q; ++i) {
        const int h = sign * hit_chances[q - i];
        const int cost = BLOT_FACTOR[i] * h;
        b.danger[i] = static_cast<std::int16_t>(b.danger[i] + h);
        b.term[i][1] = static_cast<std::int16_t>(b.term[i][1] - cost);
        if (b.mine[i] == 1)
            b.points -= cost;
    }
}

}  // namespace mover_detail

// The start points from which a step of `die` is legal, as bits 0..24.
inline std::uint32_t legal_starts(const mover_board& b, int die)
{
    using namespace mover_detail;
    std::uint32_t starts = b.own & ~(b.blocked >> die) & (bit(25 - die) - 1);
    if ((b.own & OUTSIDE_HOME) == 0) {
        // Bearing off: the exact die, or a larger one from the farthest checker.
        starts |= b.own & bit(25 - die);
        const std::uint32_t home = b.own & HOME;
        if (home != 0) {
            const int farthest = __builtin_ctz(home);
            if (farthest + die > 25)
                starts |= bit(farthest);
        }
    }
    return starts;
}

// True when a legal step from p with `die` hits a blot.
inline bool step_hits(const mover_board& b, int p, int die) { return p + die <= 24 && b.theirs[p + die] == 1; }

// Applies a legal step; answers true when it hit.
inline bool apply_step(mover_board& b, int p, int die)
{
    using namespace mover_detail;
    change_mine(b, p, -1);
    const int q = p + die;
    if (q > 24)
        return false;
    const bool hit = b.theirs[q] == 1;
    if (hit) {
        b.theirs[q] = 0;
        b.enemy &= ~bit(q);
        ++b.hits[q];
        b.hit |= bit(q);
        ++b.hit_points;
        b.hit_bonus += 15 * QUARTER[q];
        shift_danger(b, q, -1);
    }
    change_mine(b, q, 1);
    return hit;
}

// Exact inverse of apply_step; `hit` is what it answered.
inline void take_back_step(mover_board& b, int p, int die, bool hit)
{
    using namespace mover_detail;
    const int q = p + die;
    if (q <= 24) {
        change_mine(b, q, -1);
        if (hit) {
            b.theirs[q] = 1;
            b.enemy |= bit(q);
            if (--b.hits[q] == 0) {
                b.hit &= ~bit(q);
                --b.hit_points;
            }
            b.hit_bonus -= 15 * QUARTER[q];
            shift_danger(b, q, 1);
        }
    }
    change_mine(b, p, 1);
}

// What a position's score takes from the opponent's side and the hits,
// which a step that does not hit leaves as they are.
struct score_context {
    int top_enemy;         // highest point 1..24 with an enemy checker, or 0
    int top_enemy_or_bar;  // 25 when the enemy has a checker on its bar
    int highest_hit;       // highest point hit on, or 0
    bool any_hit;
    int far_hit;           // 30000 for a far hit that the enemy can never pass, else 0
    int hit_bonus;
    int hit_points;
};

inline score_context score_context_of(const mover_board& b)
{
    using namespace mover_detail;
    score_context c{};
    const std::uint32_t enemy_on = b.enemy & ON_BOARD;
    c.top_enemy = enemy_on != 0 ? 31 - __builtin_clz(enemy_on) : 0;
    c.top_enemy_or_bar = (b.enemy & bit(25)) != 0 ? 25 : c.top_enemy;
    c.any_hit = b.hit != 0;
    c.highest_hit = c.any_hit ? 31 - __builtin_clz(b.hit) : 0;
    c.far_hit = c.any_hit && c.top_enemy_or_bar <= 10 && __builtin_ctz(b.hit) <= 10 ? 30000 : 0;
    c.hit_bonus = b.hit_bonus;
    c.hit_points = b.hit_points;
    return c;
}

// The evaluation's score from the opponent's side `c` and our `t`.
inline i16 score_with(const score_context& c, const own_terms& t)
{
    using namespace mover_detail;
    const std::uint32_t own_on = t.own & ON_BOARD;
    const int lowest_own = own_on != 0 ? __builtin_ctz(own_on) : 25;
    int score = c.far_hit;
    const std::uint32_t high_blots = t.blots & LAST_EIGHT;
    if (high_blots != 0 && lowest_own > 16 && (c.any_hit || c.top_enemy_or_bar > 31 - __builtin_clz(high_blots)))
        score = -30000;
    if (c.top_enemy < lowest_own && c.highest_hit < lowest_own)
        return static_cast<i16>(score - t.pips);
    return static_cast<i16>(score + t.points + c.hit_bonus + c.hit_points * t.home);
}

// The evaluation's score of the position, for the mover.
inline i16 score_position(const mover_board& b)
{
    return score_with(score_context_of(b), mover_detail::own_terms_of(b));
}

// The score after a legal step that does not hit, without applying it; `c`
// is the context of `b`.
inline i16 score_after_quiet_step(const mover_board& b, const score_context& c, int p, int die)
{
    own_terms t = mover_detail::own_terms_of(b);
    add_checkers(t, b, p, -1);
    if (p + die <= 24)
        add_checkers(t, b, p + die, 1);
    return score_with(c, t);
}
