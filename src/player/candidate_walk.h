// The candidates of a move search: the move generator (move_walk.h) with a
// visitor that hands every move of a roll to a scorer and then to a
// collector that the caller chooses, and tells the search's hooks.
//
// A scorer gives a candidate its score, higher being better for the mover:
//   using score = ...;  // its own type of score, ordered by < and >
//   static constexpr bool SCORES_QUIET_STEPS;  // may it score a last step
//                                              // that hits nothing unapplied?
//   using node = ...;  // what it works out once per node whose steps end
//   node before_last_steps(const mover_board&);  // candidates, before them
//   score after_quiet_step(const mover_board&, const node&, int p, int die);
//   score position(const mover_board&);  // the candidate applied, in the
//                                        // mover's view (see board_numbering)
// A collector keeps what it wants of the candidates, by the scorer's score:
//   bool wants(score s) const;  // the steps are only spelled out then
//   void keep(const int* starts, const int* dice, int length, score s);
// Start points handed to collectors and hooks are in the board's numbering.
#pragma once

#include <cstddef>

#include "engine/move.h"
#include "player/i16.h"
#include "player/move_text.h"
#include "player/move_walk.h"
#include "player/search_hooks.h"

// A search counts as long from its 81st candidate on: the one scored after
// this many.
constexpr int LONG_SEARCH_CANDIDATES = 80;

// The program's evaluation, read from the terms the mover's board keeps;
// its scores truncate to 16 bits as the evaluation always has.
struct evaluation_scorer {
    using score = i16;
    static constexpr bool SCORES_QUIET_STEPS = true;
    using node = score_context;

    node before_last_steps(const mover_board& b) const { return score_context_of(b); }
    score after_quiet_step(const mover_board& b, const node& context, int p, int die) const
    {
        return score_after_quiet_step(b, context, p, die);
    }
    score position(const mover_board& b) const { return score_position(b); }
};

// The first of the best: only a strictly greater score replaces it, so
// among equal scores the candidate reached first stays. The first candidate
// is kept whatever it scores, so a move is always named.
template <typename Score>
struct first_best {
    bool found = false;
    Score score{};
    int starts[4] = {};
    int dice[4] = {};

    bool wants(Score s) const { return !found || s > score; }
    void keep(const int* candidate_starts, const int* candidate_dice, int length, Score s)
    {
        found = true;
        score = s;
        for (int i = 0; i < length; ++i) {
            starts[i] = candidate_starts[i];
            dice[i] = candidate_dice[i];
        }
    }
};

// A move of `length` steps from its start points (board numbering) and dice.
inline checker_move move_of(colour_code colour, const int* starts, const int* dice, int length)
{
    checker_move m;
    m.side = colour;
    m.count = length;
    for (int i = 0; i < length; ++i)
        m.steps[static_cast<std::size_t>(i)] = checker_step{starts[i], dice[i], false};
    return m;
}

// The end of a choosing search that kept the first of the best by other
// means than choose_first_best (below): the move, written into `text` in
// move notation, then the hooks told that the search finished and what it
// chose.
template <typename Score>
checker_move report_choice(const first_best<Score>& best, const board_array& position, colour_code colour, int die1,
                           int die2, int count, char* text, const search_hooks& hooks)
{
    write_move_text(best.starts, best.dice, count, text);
    const checker_move chosen = move_of(colour, best.starts, best.dice, best.found ? count : 0);
    if (hooks.progress)
        hooks.progress(colour, search_progress::finished);
    if (hooks.observer)
        hooks.observer(search_call{colour, position, die1, die2, search_task::choose_move, count, text});
    return chosen;
}

// The visitor of the move generator that scores every move. `observed` is
// true when a hook wants to see every candidate.
template <typename Scorer, typename Collector, bool observed>
struct candidate_visitor {
    using score = typename Scorer::score;
    using node = typename Scorer::node;
    static constexpr bool LENGTHS_ONLY = false;

    colour_code colour;
    Scorer& scorer;
    Collector& collector;
    const search_hooks& hooks;
    int evaluated = 0;  // candidates scored so far

    // With the dump on, every candidate is applied so that it can be shown.
    bool quiet_last_steps() const { return Scorer::SCORES_QUIET_STEPS && !(observed && hooks.position_dump); }

    node before_last_steps(const mover_board& b) { return scorer.before_last_steps(b); }

    [[gnu::always_inline]] inline void quiet_step(const mover_board& b, const node& context, int p, int die,
                                                  const int* starts, const int* dice, int length)
    {
        take(scorer.after_quiet_step(b, context, p, die), starts, dice, length);
    }

    // The candidate is applied: the dump, if any, sees it first.
    [[gnu::always_inline]] inline void move(const mover_board& b, const int* starts, const int* dice, int length)
    {
        if constexpr (observed) {
            if (hooks.position_dump)
                hooks.position_dump(board_numbering(b, colour));
        }
        take(scorer.position(b), starts, dice, length);
    }

    // Moves skipped as met before still count towards a long search.
    void met_before(int n)
    {
        if (evaluated <= LONG_SEARCH_CANDIDATES && evaluated + n > LONG_SEARCH_CANDIDATES && hooks.progress)
            hooks.progress(colour, search_progress::long_search);
        evaluated += n;
    }

    int board_point(int p) const { return colour == WHITE ? 25 - p : p; }

    // Inlined into the walk: it runs once for every candidate.
    [[gnu::always_inline]] inline void take(score s, const int* starts, const int* dice, int length)
    {
        if (evaluated == LONG_SEARCH_CANDIDATES && hooks.progress)
            hooks.progress(colour, search_progress::long_search);
        ++evaluated;
        if (!observed && !collector.wants(s))
            return;
        int board_starts[4];
        for (int i = 0; i < length; ++i)
            board_starts[i] = board_point(starts[i]);
        if constexpr (observed) {
            if (hooks.candidate_observer)
                hooks.candidate_observer(board_starts, dice, length, static_cast<double>(s));
            if (!collector.wants(s))
                return;
        }
        collector.keep(board_starts, dice, length, s);
    }
};

// Walks every candidate of `count` steps for the roll in `position` for
// `colour` (count as the counting search found it), through `scorer` into
// `collector`; with move_orders::first_found, unless a hook watches every
// candidate, the moves that only reorder a move met before are skipped.
// Reports a long search through the hooks, by the number of candidates of
// every order; the caller reports the end.
template <typename Scorer, typename Collector>
void walk_candidates(const board_array& position, colour_code colour, int die1, int die2, int count, Scorer& scorer,
                     Collector& collector, const search_hooks& hooks, move_orders orders = move_orders::every)
{
    if (count < 1 || count > roll_steps(die1, die2))
        return;
    mover_board b;
    load_view(b, position, colour);
    if (hooks.candidate_observer || hooks.position_dump) {
        candidate_visitor<Scorer, Collector, true> visitor{colour, scorer, collector, hooks};
        walk_moves(b, die1, die2, count, visitor);
        return;
    }
    candidate_visitor<Scorer, Collector, false> visitor{colour, scorer, collector, hooks};
    walk_moves(b, die1, die2, count, visitor, orders);
    // A double's skipped moves still count towards a long search: counted
    // apart, when the walk has not reached one on its own.
    if (orders == move_orders::first_found && die1 == die2 && hooks.progress &&
        visitor.evaluated <= LONG_SEARCH_CANDIDATES) {
        rules_board rules = rules_of(b);
        if (count_double_moves(rules, die1, count, LONG_SEARCH_CANDIDATES + 1) > LONG_SEARCH_CANDIDATES)
            hooks.progress(colour, search_progress::long_search);
    }
}

// A choosing search with `scorer`: the first of the best, as a move and
// written into `text` in move notation, then the hooks told that the search
// finished and what it chose.
template <typename Scorer>
checker_move choose_first_best(const board_array& position, colour_code colour, int die1, int die2, int count,
                               Scorer& scorer, char* text, const search_hooks& hooks)
{
    // A score is the position's alone, and the first of equal scores stays:
    // a later move to a position met before could never be kept.
    first_best<typename Scorer::score> best;
    walk_candidates(position, colour, die1, die2, count, scorer, best, hooks, move_orders::first_found);
    return report_choice(best, position, colour, die1, die2, count, text, hooks);
}
