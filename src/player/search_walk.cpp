// The plain move search on a scratch board with any evaluator: the path of
// the debugging dump, and the tests' reference.
#include "player/search_walk.h"

#include <cstdio>

#include "engine/legality.h"
#include "engine/side_frame.h"
#include "screen/console.h"
#include "screen/layout.h"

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
    best_candidate best;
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
    keep_if_better(w.best, score, w.starts, w.dice, w.wanted);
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

template <i16 Colour>
void walk_search(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval)
{
    using f = side_frame<Colour>;
    walk_state w{};
    w.scratch = board;
    w.bar = f::mine(board, 0);
    w.max_steps = die1 == die2 ? 4 : 2;
    w.eval = eval;
    const int passes = die1 == die2 ? 1 : 2;

    if (mode == 0) {
        count = 0;
        for (int pass = 0; pass < passes; ++pass) {
            fill_dice_slots(w.dice, die1, die2, pass);
            if (count_walk<Colour, 0>(w, count))
                return;
        }
        return;
    }

    w.wanted = count;
    if (count >= 1 && count <= w.max_steps) {
        for (int pass = 0; pass < passes; ++pass) {
            fill_dice_slots(w.dice, die1, die2, pass);
            choose_walk<Colour, 0>(w);
        }
    }
    write_move_text(w.best.starts, w.best.dice, count, text);
    put_text(NOTICE_ROW, NOTICE_COL, NOTICE_BLANK, ATTR_TEXT);
}

}  // namespace

// Groups "start/die" separated by blanks, written by hand: this runs for
// every computer move. Start points are 0 to 25 and dice 1 to 6.
void write_move_text(const i16* starts, const i16* dice, i16 count, char* text)
{
    if (count < 1 || count > 4) {
        std::snprintf(text, TEXT_SIZE, "software bug?");
        return;
    }
    char* out = text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            *out++ = ' ';
        if (starts[i] >= 10)
            *out++ = static_cast<char>('0' + starts[i] / 10);
        *out++ = static_cast<char>('0' + starts[i] % 10);
        *out++ = '/';
        *out++ = static_cast<char>('0' + dice[i]);
    }
    *out = '\0';
}

void search_black_using(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval)
{
    walk_search<BLACK>(die1, die2, mode, count, text, eval);
}

void search_white_using(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval)
{
    walk_search<WHITE>(die1, die2, mode, count, text, eval);
}
