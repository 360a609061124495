// The rules of a single step, written once, in one side's view (point i: 0
// the mover's bar, 1 to 24 towards its home board, above 24 borne off) and on
// bit masks of points (bit i is point i). The legality primitives, the move
// search's tables of legal start points and the move parser's checks are all
// read from these.
#pragma once

#include <bit>
#include <cstdint>

namespace step_rules {

constexpr int BAR = 0;          // the mover's bar in its own view
constexpr int LAST_POINT = 24;  // a step landing beyond it bears off
constexpr int DIE_MIN = 1;
constexpr int DIE_MAX = 6;

constexpr std::uint32_t bit(int i) { return 1u << i; }
// Points 0 to i - 1.
constexpr std::uint32_t below(int i) { return i <= 0 ? 0u : i >= 32 ? ~0u : bit(i) - 1; }

constexpr std::uint32_t OUTSIDE_HOME = below(19);        // the bar and points 1 to 18
constexpr std::uint32_t HOME = below(25) & ~below(19);   // points 19 to 24

constexpr bool valid_die(int die) { return die >= DIE_MIN && die <= DIE_MAX; }
constexpr bool all_home(std::uint32_t own) { return (own & OUTSIDE_HOME) == 0; }

// Bearing off from p with `die`: every checker home, and the die exact or
// no checker of ours farther from home than p. The count on p itself is not
// looked at.
constexpr bool may_bear_off(std::uint32_t own, int p, int die)
{
    return all_home(own) && (p + die == LAST_POINT + 1 || (own & HOME & below(p)) == 0);
}

// The start points (0 to 24) from which a step of `die` (1 to 6) is legal:
// one of ours stands there, and it lands on a point not held by two or more
// of the opponent's (`blocked`), or it bears off as may_bear_off allows.
// With every checker home, may_bear_off leaves two starts among those that
// bear off: the point the die takes exactly off, and the farthest of ours
// when the die is larger than it needs (no checker of ours farther from
// home than it).
constexpr std::uint32_t legal_starts(std::uint32_t own, std::uint32_t blocked, int die)
{
    own &= below(LAST_POINT + 1);
    std::uint32_t starts = own & below(LAST_POINT + 1 - die) & ~(blocked >> die);
    if (all_home(own) && own != 0) {
        starts |= own & bit(LAST_POINT + 1 - die);
        const int farthest = std::countr_zero(own);
        if (farthest + die > LAST_POINT + 1)
            starts |= bit(farthest);
    }
    return starts;
}

// One step: the start must be a point of the board and the die a die.
constexpr bool legal(std::uint32_t own, std::uint32_t blocked, int p, int die)
{
    return p >= BAR && p <= LAST_POINT && valid_die(die) && (legal_starts(own, blocked, die) & bit(p)) != 0;
}

// The bar rule: while the mover has a checker on its bar, every step must
// enter one of them.
constexpr bool bar_rule_allows(int checkers_on_bar, bool from_bar) { return from_bar || checkers_on_bar == 0; }

// The start points of `starts` that the bar rule leaves.
constexpr std::uint32_t bar_rule_starts(int checkers_on_bar, std::uint32_t starts)
{
    return bar_rule_allows(checkers_on_bar, false) ? starts : starts & bit(BAR);
}

}  // namespace step_rules
