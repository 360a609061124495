// The move search on a mover_board: how many dice a roll lets a side use,
// and the best move.
#include "player/search.h"

#include "player/eval.h"
#include "player/mover_board.h"
#include "player/search_walk.h"
#include "screen/console.h"
#include "screen/layout.h"

void (*search_observer)(const search_call& call) = nullptr;
void (*candidate_observer)(const i16* starts, const i16* dice, int length, i16 score) = nullptr;

namespace {

// One search on a mover_board. It walks exactly the sequences of the plain
// walk in search_walk.cpp, in the same order: start points from the mover's
// bar towards its home, pass 0 with die1 first and pass 1 with die2 first.
// A sequence that moves another checker while one is still on the bar can
// only end in a sequence the bar rule refuses, so the walk does not enter
// it; every sequence it reaches passes the rule.
struct quick_walk {
    mover_board b;
    i16 dice[4];
    i16 starts[4];   // in the mover's view
    int bar;         // the mover's checkers on its bar on the live board
    int max_steps;   // 2, or 4 for a double
    int wanted;      // mode 1: the number of steps of a candidate
    const char* notice;
    i16 evaluated;   // candidates scored so far
    best_candidate best;  // start points in the board's numbering
    bool white;      // start points of White's view are 25 - p on the board
};

i16 board_point(const quick_walk& w, int p) { return static_cast<i16>(w.white ? 25 - p : p); }

std::uint32_t starts_at(const quick_walk& w, int depth, int die)
{
    const std::uint32_t starts = legal_starts(w.b, die);
    return depth < w.bar ? starts & 1u : starts;
}

// Mode 0: the longest sequence reached, stopping at the first that uses the
// whole roll.
template <int depth>
bool count_walk(quick_walk& w, i16& count)
{
    constexpr int length = depth + 1;
    const int die = w.dice[depth];
    std::uint32_t starts = starts_at(w, depth, die);
    if (starts == 0)
        return false;
    if (length > count)
        count = static_cast<i16>(length);
    if (length == w.max_steps)
        return true;
    if constexpr (length < 4) {
        for (; starts != 0; starts &= starts - 1) {
            const int p = __builtin_ctz(starts);
            const bool hit = apply_step(w.b, p, die);
            const bool full = count_walk<depth + 1>(w, count);
            take_back_step(w.b, p, die, hit);
            if (full)
                return true;
        }
    }
    return false;
}

// Inlined into the walk: it runs once for every candidate.
template <bool observed>
[[gnu::always_inline]] inline void score_candidate(quick_walk& w, i16 score)
{
    if (w.evaluated == 80)
        put_text(NOTICE_ROW, NOTICE_COL, w.notice, ATTR_TEXT);
    ++w.evaluated;
    if (!observed && w.best.found && score <= w.best.score)
        return;
    i16 starts[4];
    for (int i = 0; i < w.wanted; ++i)
        starts[i] = board_point(w, w.starts[i]);
    if constexpr (observed)
        candidate_observer(starts, w.dice, w.wanted, score);
    keep_if_better(w.best, score, starts, w.dice, w.wanted);
}

// Mode 1: scores every sequence of exactly `wanted` steps.
template <int depth, bool observed>
void choose_walk(quick_walk& w)
{
    constexpr int length = depth + 1;
    const int die = w.dice[depth];
    std::uint32_t starts = starts_at(w, depth, die);
    if (starts == 0)
        return;
    const bool last = length == w.wanted;
    const score_context context = last ? score_context_of(w.b) : score_context{};
    for (; starts != 0; starts &= starts - 1) {
        const int p = __builtin_ctz(starts);
        w.starts[depth] = static_cast<i16>(p);
        // The last step is scored without being applied unless it hits.
        if (last && !step_hits(w.b, p, die)) {
            score_candidate<observed>(w, score_after_quiet_step(w.b, context, p, die));
            continue;
        }
        const bool hit = apply_step(w.b, p, die);
        if (last) {
            score_candidate<observed>(w, score_position(w.b));
        } else if constexpr (length < 4) {
            choose_walk<depth + 1, observed>(w);  // wanted is at most max_steps: a step is left
        }
        take_back_step(w.b, p, die, hit);
    }
}

template <i16 Colour>
void quick_search(i16 die1, i16 die2, i16 mode, i16& count, char* text)
{
    quick_walk w{};
    w.white = Colour == WHITE;
    if constexpr (Colour == BLACK)
        load_black_view(w.b, board, mode != 0);
    else
        load_white_view(w.b, board, mode != 0);
    w.bar = w.b.mine[0];
    w.max_steps = die1 == die2 ? 4 : 2;
    w.notice = Colour == BLACK ? "Thinking..." : "Hmmm.......";
    const int passes = die1 == die2 ? 1 : 2;

    if (mode == 0) {
        count = 0;
        for (int pass = 0; pass < passes; ++pass) {
            fill_dice_slots(w.dice, die1, die2, pass);
            if (count_walk<0>(w, count))
                return;
        }
        return;
    }

    w.wanted = count;
    if (count >= 1 && count <= w.max_steps) {
        for (int pass = 0; pass < passes; ++pass) {
            fill_dice_slots(w.dice, die1, die2, pass);
            if (candidate_observer != nullptr)
                choose_walk<0, true>(w);
            else
                choose_walk<0, false>(w);
        }
    }
    write_move_text(w.best.starts, w.best.dice, count, text);
    put_text(NOTICE_ROW, NOTICE_COL, NOTICE_BLANK, ATTR_TEXT);
}

// With the debugging dump on (debug level 3), every scored position is shown
// and waits for a key: the plain walk with the evaluators does that.
template <i16 Colour>
void search(i16 die1, i16 die2, i16 mode, i16& count, char* text)
{
    if (evaluation_dumped()) {
        if constexpr (Colour == BLACK)
            search_black_using(die1, die2, mode, count, text, eval_black);
        else
            search_white_using(die1, die2, mode, count, text, eval_white);
    } else {
        quick_search<Colour>(die1, die2, mode, count, text);
    }
    if (search_observer != nullptr)
        search_observer(search_call{Colour, board, die1, die2, mode, count, mode == 0 ? nullptr : text});
}

}  // namespace

void search_black(i16 die1, i16 die2, i16 mode, i16& count, char* text) { search<BLACK>(die1, die2, mode, count, text); }
void search_white(i16 die1, i16 die2, i16 mode, i16& count, char* text) { search<WHITE>(die1, die2, mode, count, text); }
