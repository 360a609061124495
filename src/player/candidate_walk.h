// The walk of a move search on a mover_board: every sequence of legal steps
// for a roll, in a fixed order, handed to a scorer and then to a collector
// that the caller chooses.
//
// Order: pass 0 with die1 first, then (for a non-double) pass 1 with die2
// first; within a pass by the start point of step 1, then of step 2, and so
// on, each from the mover's bar towards its home. The bar rule is applied
// to every step, so the walk never enters a sequence that moves another
// checker while one of the mover's is still on its bar.
//
// A scorer gives a candidate its score, higher being better for the mover:
//   static constexpr bool SCORES_QUIET_STEPS;  // may it score a last step
//                                              // that hits nothing unapplied?
//   using node = ...;  // what it works out once per node whose steps end
//   node before_last_steps(const mover_board&);  // candidates, before them
//   i16 after_quiet_step(const mover_board&, const node&, int p, int die);
//   i16 position(const mover_board&);  // the candidate applied, in the
//                                      // mover's view (see board_numbering)
// A collector keeps what it wants of the candidates:
//   bool wants(i16 score) const;  // the steps are only spelled out then
//   void keep(const int* starts, const int* dice, int length, i16 score);
// Start points handed to collectors and hooks are in the board's numbering.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/move.h"
#include "player/move_text.h"
#include "player/mover_board.h"
#include "player/search_hooks.h"

// A search counts as long from its 81st candidate on: the one scored after
// this many.
constexpr int LONG_SEARCH_CANDIDATES = 80;

// The dice slots of a pass: die1, die2, die1, die2, the first two exchanged
// in pass 1 of a non-double.
inline void fill_dice_slots(int* dice, int die1, int die2, int pass)
{
    dice[0] = pass == 0 ? die1 : die2;
    dice[1] = pass == 0 ? die2 : die1;
    dice[2] = die1;
    dice[3] = die2;
}

// The program's evaluation, read from the terms the mover's board keeps.
struct evaluation_scorer {
    static constexpr bool SCORES_QUIET_STEPS = true;
    using node = score_context;

    node before_last_steps(const mover_board& b) const { return score_context_of(b); }
    i16 after_quiet_step(const mover_board& b, const node& context, int p, int die) const
    {
        return score_after_quiet_step(b, context, p, die);
    }
    i16 position(const mover_board& b) const { return score_position(b); }
};

// The first of the best: only a strictly greater score replaces it, so
// among equal scores the candidate reached first stays. The first candidate
// is kept whatever it scores, so a move is always named.
struct first_best {
    bool found = false;
    i16 score = 0;
    int starts[4] = {};
    int dice[4] = {};

    bool wants(i16 s) const { return !found || s > score; }
    void keep(const int* candidate_starts, const int* candidate_dice, int length, i16 s)
    {
        found = true;
        score = s;
        for (int i = 0; i < length; ++i) {
            starts[i] = candidate_starts[i];
            dice[i] = candidate_dice[i];
        }
    }
};

template <typename Scorer, typename Collector>
struct candidate_walk {
    mover_board b;
    colour_code colour;
    int dice[4];
    int starts[4];  // in the mover's view
    int wanted;     // the number of steps of a candidate: 1 to 2, or to 4 for a double
    int evaluated;  // candidates scored so far
    Scorer* scorer;
    Collector* collector;
    const search_hooks* hooks;

    int board_point(int p) const { return colour == WHITE ? 25 - p : p; }

    // Inlined into the walk: it runs once for every candidate. `observed`
    // is true when a hook wants to see every candidate.
    template <bool observed>
    [[gnu::always_inline]] inline void take(i16 score)
    {
        if (evaluated == LONG_SEARCH_CANDIDATES && hooks->progress)
            hooks->progress(colour, search_progress::long_search);
        ++evaluated;
        if (!observed && !collector->wants(score))
            return;
        int board_starts[4];
        for (int i = 0; i < wanted; ++i)
            board_starts[i] = board_point(starts[i]);
        if constexpr (observed) {
            if (hooks->candidate_observer)
                hooks->candidate_observer(board_starts, dice, wanted, score);
            if (!collector->wants(score))
                return;
        }
        collector->keep(board_starts, dice, wanted, score);
    }

    // The candidate is applied: the dump, if any, sees it first.
    template <bool observed>
    [[gnu::always_inline]] inline void take_applied()
    {
        if constexpr (observed) {
            if (hooks->position_dump)
                hooks->position_dump(board_numbering(b, colour));
        }
        take<observed>(scorer->position(b));
    }

    // Scores every sequence of exactly `wanted` steps.
    template <int depth, bool observed>
    void choose()
    {
        constexpr int length = depth + 1;
        const int die = dice[depth];
        std::uint32_t legal = playable_starts(b, die);
        if (legal == 0)
            return;
        const bool last = length == wanted;
        // With the dump on, every candidate is applied so that it can be shown.
        const bool quiet_allowed = Scorer::SCORES_QUIET_STEPS && !(observed && hooks->position_dump);
        const typename Scorer::node node = last ? scorer->before_last_steps(b) : typename Scorer::node{};
        for (; legal != 0; legal &= legal - 1) {
            const int p = std::countr_zero(legal);
            starts[depth] = p;
            if (last && quiet_allowed && !step_hits(b, p, die)) {
                take<observed>(scorer->after_quiet_step(b, node, p, die));
                continue;
            }
            const bool hit = apply_step(b, p, die);
            if (last) {
                take_applied<observed>();
            } else if constexpr (length < 4) {
                choose<depth + 1, observed>();  // length < wanted <= 4: a step is left
            }
            take_back_step(b, p, die, hit);
        }
    }
};

// Walks every candidate of `count` steps for the roll in `position` for
// `colour` (count as a COUNT_DICE search found it), through `scorer` into
// `collector`. Reports a long search through the hooks; the caller reports
// the end.
template <typename Scorer, typename Collector>
void walk_candidates(const board_array& position, colour_code colour, int die1, int die2, int count, Scorer& scorer,
                     Collector& collector, const search_hooks& hooks)
{
    const int max_steps = die1 == die2 ? 4 : 2;
    if (count < 1 || count > max_steps)
        return;
    candidate_walk<Scorer, Collector> w{};
    w.colour = colour;
    load_view(w.b, position, colour);
    w.wanted = count;
    w.scorer = &scorer;
    w.collector = &collector;
    w.hooks = &hooks;
    const bool observed = hooks.candidate_observer || hooks.position_dump;
    const int passes = die1 == die2 ? 1 : 2;
    for (int pass = 0; pass < passes; ++pass) {
        fill_dice_slots(w.dice, die1, die2, pass);
        if (observed)
            w.template choose<0, true>();
        else
            w.template choose<0, false>();
    }
}

// A choosing search with `scorer`: the first of the best, as a move and
// written into `text` in move notation, then the hooks told that the search
// finished and what it chose.
template <typename Scorer>
checker_move choose_first_best(const board_array& position, colour_code colour, int die1, int die2, int count,
                               Scorer& scorer, char* text, const search_hooks& hooks)
{
    first_best best;
    walk_candidates(position, colour, die1, die2, count, scorer, best, hooks);
    write_move_text(best.starts, best.dice, count, text);
    checker_move chosen;
    chosen.side = colour;
    chosen.count = best.found ? count : 0;
    for (int i = 0; i < chosen.count; ++i)
        chosen.steps[static_cast<std::size_t>(i)] = checker_step{best.starts[i], best.dice[i], false};
    if (hooks.progress)
        hooks.progress(colour, search_progress::finished);
    if (hooks.observer)
        hooks.observer(search_call{colour, position, die1, die2, CHOOSE_MOVE, count, text});
    return chosen;
}
