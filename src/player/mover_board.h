// The board of one move search, held in the mover's view in bytes (point i:
// 0 the mover's bar, 1 to 24 towards its home, 25 the opponent's bar), with
// bit masks of the points that matter to the rules and every term of the
// evaluation kept up to date as steps are applied and taken back. Scoring a
// candidate then reads a few sums and masks instead of walking the board.
// This is the program's one evaluation of a position.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/board.h"
#include "engine/step_rules.h"
#include "player/eval.h"
#include "player/i16.h"

// What one checker more (arriving) or one fewer (leaving) on a point
// changes: the bits that flip in the masks of our points and of our blots,
// and the sums; the points change by `points` plus `blot_sign` times the
// point's blot cost, which alone varies during a search.
struct step_change {
    std::uint64_t flips;  // our points in the low half, our blots in the high half
    int points;
    int blot_sign;
    int home;
    int pips;
};

// Aligned to a cache line, so that its 184 bytes take three lines wherever
// a search places it on the stack: a roll's count loads and walks it in a
// tenth of a microsecond, which measured up to a tenth slower in builds that
// placed it across four.
struct alignas(64) mover_board {
    std::int8_t mine[26];
    std::int8_t theirs[26];
    std::int8_t hits[26];
    // What a blot on each point costs: its danger (i - 7 plus the weights of
    // the enemy checkers up to eleven points ahead) times its quarter's
    // factor (0 beyond 24, where a checker is borne off).
    std::int16_t blot_cost[31];
    std::uint64_t mine_masks;  // points 0..24 holding ours (low half), points 1..24 with exactly one (high half)
    std::uint32_t enemy;       // points 1..25 holding an enemy checker
    std::uint32_t blocked;     // points 1..24 holding two or more enemy checkers
    std::uint32_t hit;         // points 1..24 where the move hit
    int hit_points;            // how many points the move hit on
    int points;                // the blot and made-point terms of the contact score
    int hit_bonus;             // 15 times the quarter of every hit point
    int home;                  // the home scan that every hit point adds once
    int pips;                  // the race's weighted pip count
};

// How many bits of `points` are set. The portable build's processor may
// lack a population count instruction, and std::popcount then calls the
// compiler's library; this is the same count inline, a few additions wide.
constexpr int points_in(std::uint32_t points)
{
    points -= (points >> 1) & 0x55555555u;
    points = (points & 0x33333333u) + ((points >> 2) & 0x33333333u);
    points = (points + (points >> 4)) & 0x0f0f0f0fu;
    return static_cast<int>((points * 0x01010101u) >> 24);
}

// The board in the view of `colour`, the mover; `scratch` may show hits.
// Without `scoring` only what the rules need is set (for walks that do not
// score).
void load_view(mover_board& b, const board_array& scratch, colour_code colour, bool scoring = true);

// The position back in the board's own numbering, as a scratch board (the
// blots hit counted in `hits`); `colour` is the mover's.
board_array board_numbering(const mover_board& b, colour_code colour);

// The evaluation of a scratch position just after a move of `colour`:
// loaded into the mover's view and scored (score_position, below).
i16 score_scratch(colour_code colour, const board_array& scratch);

namespace mover_detail {

using step_rules::bit;
constexpr std::uint32_t ON_BOARD = 0x1fffffeu;    // points 1..24
constexpr std::uint32_t LAST_EIGHT = 0x1fe0000u;  // points 17..24
constexpr int LAST_EIGHT_FIRST = 17;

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
    for (int i = LAST_EIGHT_FIRST; i <= 24; ++i)
        table[i] = {0, -3, 5};
    return table;
}();

constexpr std::uint64_t BLOT_HALF = 32;

// The count on a point as the step tables see it: none, one, two, more.
constexpr int step_class(int m) { return m < 3 ? m : 3; }

// What one checker more or one fewer on point i changes when `m` stand
// there, with the blot cost left out.
constexpr step_change change_of(int i, int m, int delta)
{
    const int n = m + delta;
    step_change c{};
    if (i > 24 || n < 0)
        return c;  // borne off, or no checker to leave
    if ((m != 0) != (n != 0))
        c.flips |= std::uint64_t{1} << i;
    if (i == 0)
        return c;  // the bar has no terms
    if ((m == 1) != (n == 1))
        c.flips |= std::uint64_t{1} << (i + BLOT_HALF);
    auto made = [&](int k) { return k >= 2 ? MADE_VALUE[i] : 0; };
    auto blot = [&](int k) { return k == 1 ? 1 : 0; };
    auto home = [&](int k) { return HOME_TERM[i][k < 2 ? k : 2]; };
    c.points = made(n) - made(m);
    c.blot_sign = blot(n) - blot(m);
    c.home = home(n) - home(m);
    c.pips = delta * PIP_WEIGHT[i];
    return c;
}

inline std::uint32_t own_mask(std::uint64_t masks) { return static_cast<std::uint32_t>(masks); }
inline std::uint32_t blot_mask(std::uint64_t masks) { return static_cast<std::uint32_t>(masks >> BLOT_HALF); }

using step_table = std::array<std::array<step_change, 4>, 31>;

constexpr step_table step_table_of(int delta)
{
    step_table t{};
    for (int i = 0; i <= 30; ++i)
        for (int m = 0; m <= 3; ++m)
            t[i][m] = change_of(i, m, delta);
    return t;
}

constexpr step_table LEAVE = step_table_of(-1);
constexpr step_table ARRIVE = step_table_of(1);

inline int points_of(const mover_board& b, int i, const step_change& c) { return c.points + c.blot_sign * b.blot_cost[i]; }

inline void apply_change(mover_board& b, int i, const step_change& c)
{
    b.mine_masks ^= c.flips;
    b.points += points_of(b, i, c);
    b.home += c.home;
    b.pips += c.pips;
}

// One of our checkers leaves point i (0 to 24) or arrives on it (0 to 24).
inline void leave_point(mover_board& b, int i)
{
    apply_change(b, i, LEAVE[i][step_class(b.mine[i])]);
    --b.mine[i];
}

inline void arrive_at(mover_board& b, int i)
{
    apply_change(b, i, ARRIVE[i][step_class(b.mine[i])]);
    ++b.mine[i];
}

// A blot's cost on each point i (0 to 24), as one row of 16-bit numbers.
using cost_row = std::array<std::int16_t, 25>;

// What it costs with no enemy checker in reach: the point's own danger,
// i - 7, times its factor.
constexpr cost_row BASE_BLOT_COST = [] {
    cost_row row{};
    for (int i = 1; i <= 24; ++i)
        row[i] = static_cast<std::int16_t>(-BLOT_FACTOR[i] * (i - 7));
    return row;
}();

// What the enemy checkers on q (1 to 25), by their threat class, add to the
// cost of each point i behind them: the danger they put there times the
// point's factor, 0 out of their reach.
constexpr std::array<std::array<cost_row, 26>, 4> DANGER_OF = [] {
    std::array<std::array<cost_row, 26>, 4> table{};
    for (int c = 1; c <= 3; ++c)
        for (int q = 1; q <= 25; ++q)
            for (int i = q - THREAT_REACH > 1 ? q - THREAT_REACH : 1; i < q; ++i)
                table[c][q][i] = static_cast<std::int16_t>(-BLOT_FACTOR[i] * BLOT_DANGER[c][q - i]);
    return table;
}();

inline void add_costs(std::int16_t* costs, const cost_row& row, int sign)
{
    for (std::size_t i = 0; i < row.size(); ++i)
        costs[i] = static_cast<std::int16_t>(costs[i] + sign * row[i]);
}

// The enemy blot on q leaves (sign -1) or comes back (+1): the blot costs
// of our points behind it change with the danger that blot puts on them,
// all points at once, and the points term by the costs of our blots there.
inline void shift_danger(mover_board& b, int q, int sign)
{
    const cost_row& danger = DANGER_OF[1][q];
    add_costs(b.blot_cost, danger, sign);
    int blots_cost = 0;
    for (std::uint32_t blots = blot_mask(b.mine_masks) & step_rules::below(q); blots != 0; blots &= blots - 1)
        blots_cost += danger[static_cast<std::size_t>(std::countr_zero(blots))];
    b.points += sign * blots_cost;
}

}  // namespace mover_detail

// The start points from which a step of `die` is legal, as bits 0..24.
inline std::uint32_t legal_starts(const mover_board& b, int die)
{
    return step_rules::legal_starts(mover_detail::own_mask(b.mine_masks), b.blocked, die);
}

// The start points of the legal steps of `die` that the bar rule leaves:
// only the bar while one of ours is on it.
inline std::uint32_t playable_starts(const mover_board& b, int die)
{
    return step_rules::bar_rule_starts(b.mine[step_rules::BAR], legal_starts(b, die));
}

// True when a legal step from p with `die` hits a blot.
inline bool step_hits(const mover_board& b, int p, int die) { return p + die <= 24 && b.theirs[p + die] == 1; }

// Applies a legal step; answers true when it hit.
inline bool apply_step(mover_board& b, int p, int die)
{
    using namespace mover_detail;
    leave_point(b, p);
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
    arrive_at(b, q);
    return hit;
}

// Exact inverse of apply_step; `hit` is what it answered.
inline void take_back_step(mover_board& b, int p, int die, bool hit)
{
    using namespace mover_detail;
    const int q = p + die;
    if (q <= 24) {
        leave_point(b, q);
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
    arrive_at(b, p);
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
    c.top_enemy = enemy_on != 0 ? 31 - std::countl_zero(enemy_on) : 0;
    c.top_enemy_or_bar = (b.enemy & bit(25)) != 0 ? 25 : c.top_enemy;
    c.any_hit = b.hit != 0;
    c.highest_hit = c.any_hit ? 31 - std::countl_zero(b.hit) : 0;
    c.far_hit = c.any_hit && c.top_enemy_or_bar <= 10 && std::countr_zero(b.hit) <= 10 ? 30000 : 0;
    c.hit_bonus = b.hit_bonus;
    c.hit_points = b.hit_points;
    return c;
}

// Our own part of a score: the masks of our points and blots and the sums.
struct own_terms {
    std::uint64_t masks;
    int points;
    int home;
    int pips;
};

// The evaluation's score from the opponent's side `c` and our `t`.
inline i16 score_with(const score_context& c, const own_terms& t)
{
    using namespace mover_detail;
    const std::uint32_t own_on = own_mask(t.masks) & ON_BOARD;
    const int lowest_own = own_on != 0 ? std::countr_zero(own_on) : 25;
    int score = c.far_hit;
    const std::uint32_t high_blots = blot_mask(t.masks) & LAST_EIGHT;
    if (high_blots != 0 && lowest_own > 16 && (c.any_hit || c.top_enemy_or_bar > 31 - std::countl_zero(high_blots)))
        score = -30000;
    if (c.top_enemy < lowest_own && c.highest_hit < lowest_own)
        return static_cast<i16>(score - t.pips);
    return static_cast<i16>(score + t.points + c.hit_bonus + c.hit_points * t.home);
}

// The evaluation's score of the position, for the mover.
inline i16 score_position(const mover_board& b)
{
    return score_with(score_context_of(b), own_terms{b.mine_masks, b.points, b.home, b.pips});
}

// The score after a legal step that does not hit, without applying it; `c`
// is the context of `b`.
inline i16 score_after_quiet_step(const mover_board& b, const score_context& c, int p, int die)
{
    using namespace mover_detail;
    const int q = p + die;
    const step_change& from = LEAVE[p][step_class(b.mine[p])];
    const step_change& to = ARRIVE[q][step_class(q <= 24 ? b.mine[q] : 0)];
    return score_with(c, own_terms{b.mine_masks ^ from.flips ^ to.flips,
                                   b.points + points_of(b, p, from) + points_of(b, q, to), b.home + from.home + to.home,
                                   b.pips + from.pips + to.pips});
}
