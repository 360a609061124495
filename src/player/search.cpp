#include "player/search.h"

#include <cstdio>

#include "engine/legality.h"
#include "engine/side_frame.h"
#include "player/eval.h"
#include "player/search_walk.h"
#include "screen/console.h"

namespace {

constexpr int TEXT_SIZE = 80;  // play's pre_command

// One search: the scratch board, the dice slots, the sequence being walked
// and the best candidate so far. Start points are kept in the board's own
// numbering; the walk itself runs in the mover's view.
struct walk_state {
    board_array scratch;
    i16 dice[4];
    i16 starts[4];
    i16 bar;        // the mover's checkers on its bar on the live board
    int max_steps;  // 2, or 4 for a double
    int wanted;     // mode 1: the number of steps of a candidate
    evaluator eval;
    i16 evaluated;  // candidates scored so far
    bool have_best;
    i16 best_score;
    i16 best_starts[4];
    i16 best_dice[4];
};

// A finished sequence of `length` steps must begin by entering every
// checker on the bar, as far as it has steps.
bool passes_bar_rule(const walk_state& w, int length)
{
    return bar_rule_ok(w.starts, static_cast<i16>(w.bar < length ? w.bar : length)) != 0;
}

// Mode 0: raises `count` to the length of every passing sequence reached and
// answers true as soon as one uses the whole roll.
template <i16 Colour, int depth>
bool count_walk(walk_state& w, i16& count)
{
    using f = side_frame<Colour>;
    const int die = w.dice[depth];
    constexpr int length = depth + 1;
    for (int p = 0; p <= 24; ++p) {
        if (!legal_in<Colour>(w.scratch, p, die))
            continue;
        const i16 hit = apply_in<Colour>(w.scratch, p, die);
        w.starts[depth] = static_cast<i16>(f::at(p));
        bool full = false;
        if (passes_bar_rule(w, length)) {
            if (length > count)
                count = static_cast<i16>(length);
            full = length == w.max_steps;
        }
        if constexpr (length < 4) {
            if (!full && length < w.max_steps)
                full = count_walk<Colour, depth + 1>(w, count);
        }
        take_back_in<Colour>(w.scratch, p, die, hit);
        if (full)
            return true;
    }
    return false;
}

void score_candidate(walk_state& w)
{
    const i16 score = w.eval(w.scratch, w.evaluated);
    ++w.evaluated;
    // Strictly greater: among equal scores the first candidate stays. The
    // first candidate is kept whatever it scores, so a move is always named.
    if (w.have_best && score <= w.best_score)
        return;
    w.have_best = true;
    w.best_score = score;
    for (int i = 0; i < w.wanted; ++i) {
        w.best_starts[i] = w.starts[i];
        w.best_dice[i] = w.dice[i];
    }
}

// Mode 1: scores every passing sequence of exactly `wanted` steps.
template <i16 Colour, int depth>
void choose_walk(walk_state& w)
{
    using f = side_frame<Colour>;
    const int die = w.dice[depth];
    constexpr int length = depth + 1;
    for (int p = 0; p <= 24; ++p) {
        if (!legal_in<Colour>(w.scratch, p, die))
            continue;
        const i16 hit = apply_in<Colour>(w.scratch, p, die);
        w.starts[depth] = static_cast<i16>(f::at(p));
        if (length == w.wanted) {
            if (passes_bar_rule(w, length))
                score_candidate(w);
        } else if constexpr (length < 4) {
            if (length < w.max_steps)
                choose_walk<Colour, depth + 1>(w);
        }
        take_back_in<Colour>(w.scratch, p, die, hit);
    }
}

void write_move(const walk_state& w, i16 count, char* text)
{
    const i16* s = w.best_starts;
    const i16* d = w.best_dice;
    switch (count) {
    case 1: std::snprintf(text, TEXT_SIZE, "%d/%d", s[0], d[0]); break;
    case 2: std::snprintf(text, TEXT_SIZE, "%d/%d %d/%d", s[0], d[0], s[1], d[1]); break;
    case 3: std::snprintf(text, TEXT_SIZE, "%d/%d %d/%d %d/%d", s[0], d[0], s[1], d[1], s[2], d[2]); break;
    case 4:
        std::snprintf(text, TEXT_SIZE, "%d/%d %d/%d %d/%d %d/%d", s[0], d[0], s[1], d[1], s[2], d[2], s[3], d[3]);
        break;
    default: std::snprintf(text, TEXT_SIZE, "software bug?"); break;
    }
}

template <i16 Colour>
void walk_search(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval)
{
    using f = side_frame<Colour>;
    walk_state w{};
    w.dice[0] = die1;
    w.dice[1] = die2;
    w.dice[2] = die1;
    w.dice[3] = die2;
    w.scratch = board;
    w.bar = f::mine(board, 0);
    w.max_steps = die1 == die2 ? 4 : 2;
    w.eval = eval;
    w.best_score = -32768;
    const int passes = die1 == die2 ? 1 : 2;

    if (mode == 0) {
        count = 0;
        for (int pass = 0; pass < passes; ++pass) {
            if (pass == 1) {
                w.dice[0] = die2;
                w.dice[1] = die1;
            }
            if (count_walk<Colour, 0>(w, count))
                return;
        }
        return;
    }

    w.wanted = count;
    if (count >= 1 && count <= w.max_steps) {
        for (int pass = 0; pass < passes; ++pass) {
            if (pass == 1) {
                w.dice[0] = die2;
                w.dice[1] = die1;
            }
            choose_walk<Colour, 0>(w);
        }
    }
    write_move(w, count, text);
    put_text(15, 65, "           ", 7);
}

template <i16 Colour>
void search(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval)
{
    walk_search<Colour>(die1, die2, mode, count, text, eval);
    if (search_observer != nullptr)
        search_observer(search_call{Colour, board, die1, die2, mode, count, mode == 0 ? nullptr : text});
}

}  // namespace

void (*search_observer)(const search_call& call) = nullptr;

void search_black_using(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval)
{
    search<BLACK>(die1, die2, mode, count, text, eval);
}

void search_white_using(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval)
{
    search<WHITE>(die1, die2, mode, count, text, eval);
}

void search_black(i16 die1, i16 die2, i16 mode, i16& count, char* text)
{
    search<BLACK>(die1, die2, mode, count, text, eval_black);
}

void search_white(i16 die1, i16 die2, i16 mode, i16& count, char* text)
{
    search<WHITE>(die1, die2, mode, count, text, eval_white);
}
