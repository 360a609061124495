// The one move generator: every legal move of a roll, walked step by step on
// a mover_board in a fixed order and handed to a visitor. Counting the dice a
// roll lets a side use, the move search's candidates and the positions a roll
// reaches are all visitors of this walk.
//
// The rule of a roll: a move plays as many dice as the roll allows
// (count_dice), and a non-double is walked in both orders of its dice, so
// that when only one of them can be played, either may be.
//
// Order: pass 0 with die1 first, then (for a non-double) pass 1 with die2
// first; within a pass by the start point of step 1, then of step 2, and so
// on, each from the mover's bar towards its home. The bar rule is applied
// to every step, so the walk never enters a sequence that moves another
// checker while one of the mover's is still on its bar.
//
// A visitor is one of two kinds. One that is told only which lengths can
// be played, and visits no move; its walk ends at the first sequence of the
// length asked for:
//   static constexpr bool LENGTHS_ONLY = true;
//   void playable(int length);  // told at every node from which a step can
//                               // be played: a sequence of `length` steps
//                               // exists
// And one that visits every move of the length asked for:
//   static constexpr bool LENGTHS_ONLY = false;
//   bool quiet_last_steps() const;  // may a last step that hits nothing be
//                                   // visited without being applied?
//   using node = ...;               // what it works out once per node whose
//   node before_last_steps(const mover_board&);  // steps end a move
//   void quiet_step(const mover_board&, const node&, int p, int die, const int* starts, const int* dice, int length);
//                                   // a move whose last step, from p with
//                                   // `die`, hits nothing, not applied: the
//                                   // board is as before that step
//   void move(const mover_board&, const int* starts, const int* dice, int length);
//                                   // a move applied: the board is after it
//   void met_before(int n);         // n moves skipped by a walk of the first
//                                   // found (below): not visited, only told
// Start points are in the mover's view (0 its bar, 1 to 24 towards home).
//
// A walk of the first found skips moves that only reorder the steps of a
// move met before; they reach the same position with the same hits.
// - A double: every step has the same die, so the steps of a legal move
//   taken in the order of their starts (from the bar towards home) are a
//   legal move too: each point still has a checker when its turn comes
//   (whatever arrived there started farther back), a checker left behind
//   would have barred the bearing off in the first order as well, and every
//   landing is the same. That order is the smallest in the walk's, so the
//   first move the walk meets to each position is one whose starts never go
//   back towards the bar, and only those are walked.
// - A non-double played whole: pass 1's move, a with die2 then b with die1,
//   reaches the position of pass 0's b with die1 then a with die2 whenever
//   b with die1 is legal on the board before the move. a with die2 is then
//   legal after it: a still holds a checker (when b is a, pass 1 found a
//   second one there), the bar rule holds (with a checker on the bar, a and
//   b are both the bar), and b's checker only moves towards home, so it
//   leaves none behind a checker bearing off from a. Pass 1's last steps
//   from those starts are only counted (the visitor's met_before).
#pragma once

#include <bit>
#include <cstdint>

#include "engine/board.h"
#include "player/mover_board.h"

// The dice slots of a pass: die1, die2, die1, die2, the first two exchanged
// in pass 1 of a non-double.
inline void fill_dice_slots(int* dice, int die1, int die2, int pass)
{
    dice[0] = pass == 0 ? die1 : die2;
    dice[1] = pass == 0 ? die2 : die1;
    dice[2] = die1;
    dice[3] = die2;
}

// The most steps a roll can give: four for a double, two otherwise.
constexpr int roll_steps(int die1, int die2) { return die1 == die2 ? 4 : 2; }

// What the rules of a step read and no more: the mover's counts, the points
// it holds and the points the opponent blocks (hits change none of these).
// The walks that only count are made on it rather than on a mover_board.
struct rules_board {
    std::int8_t mine[26];   // as in mover_board
    std::uint32_t own;      // points 0..24 holding ours
    std::uint32_t blocked;  // points 1..24 holding two or more enemy checkers
};

// The rules' part of a mover's board.
rules_board rules_of(const mover_board& b);

inline std::uint32_t playable_starts(const rules_board& b, int die)
{
    return step_rules::bar_rule_starts(b.mine[step_rules::BAR], step_rules::legal_starts(b.own, b.blocked, die));
}

// Applies a legal step; no hit is kept, so it answers false.
inline bool apply_step(rules_board& b, int p, int die)
{
    if (--b.mine[p] == 0)
        b.own &= ~step_rules::bit(p);
    const int q = p + die;
    if (q <= step_rules::LAST_POINT && b.mine[q]++ == 0)
        b.own |= step_rules::bit(q);
    return false;
}

inline void take_back_step(rules_board& b, int p, int die, bool)
{
    const int q = p + die;
    if (q <= step_rules::LAST_POINT && --b.mine[q] == 0)
        b.own &= ~step_rules::bit(q);
    if (b.mine[p]++ == 0)
        b.own |= step_rules::bit(p);
}

namespace move_walk_detail {

// The board, the visitor, the dice slots of the pass, the starts so far and
// the length of the moves walked are passed from step to step as arguments,
// so that they stay in registers: the walk writes the board's bytes, which
// could otherwise alias anything held in memory.

// The steps from the starts in `legal` that end a move.
template <typename Visitor>
[[gnu::always_inline]] inline void last_steps(mover_board& b, Visitor& visitor, const int* dice, int* starts,
                                              int steps, std::uint32_t legal, int die)
{
    const bool quiet_allowed = visitor.quiet_last_steps();
    const typename Visitor::node node = visitor.before_last_steps(b);
    for (; legal != 0; legal &= legal - 1) {
        const int p = std::countr_zero(legal);
        starts[steps - 1] = p;
        if (quiet_allowed && !step_hits(b, p, die)) {
            visitor.quiet_step(b, node, p, die, starts, dice, steps);
            continue;
        }
        const bool hit = apply_step(b, p, die);
        visitor.move(b, starts, dice, steps);
        take_back_step(b, p, die, hit);
    }
}

// Walks the sequences from step `depth` on, with starts in `allowed`; true
// when a lengths-only walk has reached the length asked for and ends. With
// `in_order` (a double) a step starts no nearer the bar than the step before;
// last steps from the starts in `met` end moves met before. A lengths-only
// walk may be made on a rules_board.
template <int depth, bool in_order, typename Board, typename Visitor>
bool walk_from(Board& b, Visitor& visitor, const int* dice, int* starts, int steps, std::uint32_t allowed,
               std::uint32_t met)
{
    constexpr int length = depth + 1;
    const int die = dice[depth];
    std::uint32_t legal = playable_starts(b, die) & allowed;
    if (legal == 0)
        return false;
    if constexpr (Visitor::LENGTHS_ONLY) {
        visitor.playable(length);
        if (length == steps)
            return true;  // no longer sequence is asked for
    } else if (length == steps) {
        if ((legal & met) != 0) {
            visitor.met_before(points_in(legal & met));
            legal &= ~met;
        }
        last_steps(b, visitor, dice, starts, steps, legal, die);
        return false;
    }
    if constexpr (length < 4) {  // length < steps <= 4: a step is left
        for (; legal != 0; legal &= legal - 1) {
            const int p = std::countr_zero(legal);
            if constexpr (!Visitor::LENGTHS_ONLY)
                starts[depth] = p;
            const bool hit = apply_step(b, p, die);
            const std::uint32_t next = in_order ? ~step_rules::below(p) : ~0u;
            const bool stopped = walk_from<depth + 1, in_order>(b, visitor, dice, starts, steps, next, met);
            take_back_step(b, p, die, hit);
            if (Visitor::LENGTHS_ONLY && stopped)
                return true;
        }
    }
    return false;
}

}  // namespace move_walk_detail

// The rest of a visitor that sees every move applied: such a visitor
// derives from it and writes `move`.
struct applied_move_visitor {
    static constexpr bool LENGTHS_ONLY = false;
    struct node {};
    bool quiet_last_steps() const { return false; }
    node before_last_steps(const mover_board&) const { return {}; }
    void quiet_step(const mover_board&, const node&, int, int, const int*, const int*, int) const {}
    void met_before(int) const {}
};

// Which moves of a roll a walk visits.
enum class move_orders {
    every,        // every legal sequence of steps
    first_found,  // not the moves that only reorder a move met before (above)
};

// Walks every move of `steps` steps for the roll on `b` through `visitor`,
// in both orders of a non-double's dice (a lengths-only visitor: every
// sequence up to the first of `steps` steps). `b` is left as it was.
template <typename Board, typename Visitor>
void walk_moves(Board& b, int die1, int die2, int steps, Visitor& visitor,
                move_orders orders = move_orders::every)
{
    if (steps < 1 || steps > roll_steps(die1, die2))
        return;
    int dice[4];
    int starts[4];
    const bool first_found = orders == move_orders::first_found;
    if (die1 == die2) {
        fill_dice_slots(dice, die1, die2, 0);
        if (first_found)
            move_walk_detail::walk_from<0, true>(b, visitor, dice, starts, steps, ~0u, 0u);
        else
            move_walk_detail::walk_from<0, false>(b, visitor, dice, starts, steps, ~0u, 0u);
        return;
    }
    // Pass 1's last steps met in pass 0: those that die1 plays first there.
    const std::uint32_t met = first_found && steps == 2 && !Visitor::LENGTHS_ONLY ? playable_starts(b, die1) : 0u;
    for (int pass = 0; pass < 2; ++pass) {
        fill_dice_slots(dice, die1, die2, pass);
        if (move_walk_detail::walk_from<0, false>(b, visitor, dice, starts, steps, ~0u, pass == 0 ? 0u : met))
            return;
    }
}

// How many moves of `steps` steps with `die` on every step the walk of every
// order visits on `b`, counted up to `limit` (a double's moves that the walk
// of the first found skips are counted too). `b` is left as it was.
int count_double_moves(rules_board& b, int die, int steps, int limit);

// How many dice the roll lets `colour` use in `position`: the length of
// the longest sequence of steps in either order of the dice (the walk with a
// lengths-only visitor, move_walk.cpp), which the counting search answers.
int count_dice(const board_array& position, colour_code colour, int die1, int die2);

// The legal moves of the roll for `colour` in `position`: every move of as
// many steps as count_dice finds, through `visitor` (on a board loaded
// without the evaluation's terms). Answers that number of steps; with 0 no
// move is visited.
template <typename Visitor>
int walk_legal_moves(const board_array& position, colour_code colour, int die1, int die2, Visitor& visitor)
{
    const int steps = count_dice(position, colour, die1, die2);
    if (steps > 0) {
        mover_board b;
        load_view(b, position, colour, false);
        walk_moves(b, die1, die2, steps, visitor);
    }
    return steps;
}
