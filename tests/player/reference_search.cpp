// The plain move search and evaluation of the tests.
#include "reference_search.h"

#include "engine/legality.h"
#include "engine/legality_testing.h"
#include "player/search.h"

namespace {

// The rules' own weights, written out here rather than taken from the program.
constexpr int EXPOSURE[12] = {0, 11, 12, 13, 14, 15, 16, 6, 7, 5, 3, 2};

// The mover's view of a scratch board: point i of the mover.
struct view {
    // Held by reference: a view must not outlive the board it was made from.
    const board_array& s;
    colour_code colour;
    // Point 0 is the mover's own bar and 25 the opponent's, for either colour: White's 0 is board
    // index 25.
    const point_counts& at(int i) const { return s[colour == BLACK ? i : 25 - i]; }
    int mine(int i) const { return count_of(at(i), colour); }
    int theirs(int i) const { return count_of(at(i), colour == BLACK ? WHITE : BLACK); }
    // Hits belong to the point and not to a colour; checkers just hit show here and not in
    // theirs().
    int hits(int i) const { return at(i).hits; }
    bool any_theirs(int from, int to) const
    {
        for (int i = from; i <= to; ++i)
            if (theirs(i) != 0)
                return true;
        return false;
    }
    bool any_mine(int from, int to) const
    {
        for (int i = from; i <= to; ++i)
            if (mine(i) != 0)
                return true;
        return false;
    }
    bool any_hit(int from, int to) const
    {
        for (int i = from; i <= to; ++i)
            if (hits(i) != 0)
                return true;
        return false;
    }
};

}  // namespace

int reference_eval(colour_code colour, const board_array& scratch)
{
    const view v{scratch, colour};
    int score = 0;
    // This only sets the starting score: the terms below are still added to it. The range up to 25
    // takes in the opponent's bar.
    if (!v.any_theirs(11, 25) && v.any_hit(1, 10))
        score = 30000;
    // j becomes the highest of points 24 to 17 holding a lone checker of the mover, or stays 0
    // when there is none.
    int j = 0;
    for (int i = 24; i >= 17 && j == 0; --i)
        if (v.mine(i) == 1)
            j = i;
    // An assignment, not a subtraction, so it overrides the 30000 above when both conditions hold.
    if (j != 0 && (v.any_hit(1, 24) || v.any_theirs(j + 1, 25)) && !v.any_mine(1, 16))
        score = -30000;

    // Counting down, the last assignment wins: r ends as the mover's rearmost point on the board,
    // or 25 if it has none, which leaves the ranges below empty.
    int r = 25;
    for (int i = 24; i >= 1; --i)
        if (v.mine(i) != 0)
            r = i;
    // With no opposing checker and no hit from r on, only distance matters. A checker on 18 costs
    // 7, one anywhere in 19 to 24 costs 1, and one borne off costs nothing.
    if (!v.any_theirs(r, 24) && !v.any_hit(r, 24)) {
        for (int i = 1; i <= 18; ++i)
            score -= (25 - i) * v.mine(i);
        for (int i = 19; i <= 24; ++i)
            score -= v.mine(i);
        return score;
    }
    for (int i = 24; i >= 1; --i) {
        // q is the quarter of the board: 1 for points 24 to 19, up to 4 for 6 to 1. The factor 4 -
        // q therefore weighs home points by 3 and the first six by 0.
        const int q = (24 - i) / 6 + 1;
        if (v.mine(i) == 1) {
            // A blot's cost grows with its advance and with the opposing checkers up to 11 points
            // ahead, their bar included. On 20 with one opposing checker on 24, d is 13 + 14 = 27
            // and the score drops by 3 * 27 = 81.
            int d = i - 7;
            for (int m = i + 1; m <= 25 && m <= i + 11; ++m) {
                const int h = EXPOSURE[m - i];
                if (v.theirs(m) == 1)
                    d += h;
                else if (v.theirs(m) == 2)
                    d += h / 2;
                else if (v.theirs(m) >= 3)
                    d += 2 * h;
            }
            score -= (4 - q) * d;
        }
        // A made point on 20 earns 13 + 15 = 28.
        if (v.mine(i) >= 2)
            score += (i - 7) + 5 * (4 - q);
        // A hit is worth 15 in the mover's home and 60 in the first quarter. On top of that, each
        // point with a hit counts the made points and blots on 17 to 24 anew.
        if (v.hits(i) != 0) {
            score += 15 * q;
            for (int m = 24; m >= 17; --m) {
                if (v.mine(m) >= 2)
                    score += 5;
                if (v.mine(m) == 1)
                    score -= 3;
            }
        }
    }
    return score;
}

namespace {

// One state is shared by the whole recursion and changed in place. At depth n the first n entries
// of starts and dice describe the steps now applied to scratch.
struct walk_state {
    colour_code colour;
    board_array scratch;
    int dice[4];
    int starts[4];  // board numbering
    int bar;        // the mover's checkers on its bar in the position searched
    int max_steps;  // 2, or 4 for a double
    int wanted;     // choosing: the number of steps of a candidate
    const reference_evaluator* eval;
    int evaluated;
    bool found;
    i16 best_score;
    int best_starts[4];
    int best_dice[4];
};

bool legal(const walk_state& w, int p, int d)
{
    return w.colour == BLACK ? black_legal(w.scratch, p, d) : white_legal(w.scratch, p, d);
}

// The answer tells whether the step hit; take_back needs it to restore the board.
bool apply(walk_state& w, int p, int d)
{
    return w.colour == BLACK ? black_apply(w.scratch, p, d) : white_apply(w.scratch, p, d);
}

void take_back(walk_state& w, int p, int d, bool hit)
{
    if (w.colour == BLACK)
        black_take_back(w.scratch, p, d, hit);
    else
        white_take_back(w.scratch, p, d, hit);
}

bool passes_bar_rule(const walk_state& w, int length)
{
    // Only as many starts as there were checkers on the bar are tested, and no more than the
    // sequence has. With two on the bar, a single step has one entry to check.
    return bar_rule_ok(w.starts, w.bar < length ? w.bar : length);
}

// Start points from the mover's bar towards its home.
int start_point(const walk_state& w, int k) { return w.colour == BLACK ? k : 25 - k; }

// Every legal step at `depth`, start points from the mover's bar towards
// its home: applied, handed to `body` with the sequence's length, taken
// back. Stops when `body` answers true, and answers whether it did.
template <typename F>
bool each_step(walk_state& w, int depth, F body)
{
    // The second test keeps depth within the four entries of dice and starts.
    if (depth >= w.max_steps || depth >= 4)
        return false;
    for (int k = 0; k <= 24; ++k) {
        const int p = start_point(w, k);
        const int die = w.dice[depth];
        if (!legal(w, p, die))
            continue;
        const bool hit = apply(w, p, die);
        w.starts[depth] = p;
        const bool stop = body(depth + 1);
        // Taken back before stop is looked at, so scratch is whole again on an early return too.
        take_back(w, p, die, hit);
        if (stop)
            return true;
    }
    return false;
}

// Counting: answers true as soon as a passing sequence uses the whole roll.
bool count_walk(walk_state& w, int depth, int& count)
{
    // A sequence that fails the bar rule is not counted but is still extended. count is only ever
    // raised, so it carries the best length from one dice order to the next.
    return each_step(w, depth, [&](int length) {
        if (passes_bar_rule(w, length)) {
            if (length > count)
                count = length;
            if (length == w.max_steps)
                return true;
        }
        return count_walk(w, length, count);
    });
}

void score_candidate(walk_state& w)
{
    // The evaluator gets the number before the increment, so the first candidate is number 0.
    const i16 score = (*w.eval)(w.scratch, w.evaluated);
    ++w.evaluated;
    // Ties keep the earlier candidate. Testing found lets the first one in even with the lowest
    // i16 score.
    if (w.found && score <= w.best_score)
        return;
    w.found = true;
    w.best_score = score;
    for (int i = 0; i < w.wanted; ++i) {
        w.best_starts[i] = w.starts[i];
        w.best_dice[i] = w.dice[i];
    }
}

// Choosing: scores every passing sequence of exactly `wanted` steps.
void choose_walk(walk_state& w, int depth)
{
    each_step(w, depth, [&](int length) {
        if (length == w.wanted) {
            if (passes_bar_rule(w, length))
                score_candidate(w);
        } else {
            choose_walk(w, length);
        }
        // Never stops early: every candidate has to be scored, including orders of steps that end
        // in the same position.
        return false;
    });
}

}  // namespace

void reference_search(const board_array& position, colour_code colour, int die1, int die2, search_task task,
                      int& count, char* text, const reference_evaluator& eval)
{
    walk_state w{};
    w.colour = colour;
    w.scratch = position;
    w.bar = count_of(position[colour == BLACK ? BLACK_BAR : WHITE_BAR], colour);
    w.max_steps = die1 == die2 ? 4 : 2;
    w.eval = &eval;
    // Swapping the dice of a double changes nothing, and a second pass would only score each
    // candidate twice.
    const int passes = die1 == die2 ? 1 : 2;
    auto fill = [&](int pass) {
        w.dice[0] = pass == 0 ? die1 : die2;
        w.dice[1] = pass == 0 ? die2 : die1;
        // These two are reached only with a double, since max_steps is 2 otherwise.
        w.dice[2] = die1;
        w.dice[3] = die2;
    };
    if (task == search_task::count_dice) {
        count = 0;
        for (int pass = 0; pass < passes; ++pass) {
            fill(pass);
            // A sequence using the whole roll cannot be beaten, so the other order is not tried.
            if (count_walk(w, 0, count))
                return;
        }
        return;
    }
    // Here count is an input, the length found by counting beforehand. Both passes share the best
    // and the candidate number, so on a tie the order with die1 first wins.
    w.wanted = count;
    if (count >= 1 && count <= w.max_steps) {
        for (int pass = 0; pass < passes; ++pass) {
            fill(pass);
            choose_walk(w, 0);
        }
    }
    write_move_text(w.best_starts, w.best_dice, count, text);
}

void reference_search(const board_array& position, colour_code colour, int die1, int die2, search_task task,
                      int& count, char* text)
{
    // The candidate number is ignored, and the score is narrowed to i16, the type the walk
    // compares.
    reference_search(position, colour, die1, die2, task, count, text,
                     [colour](const board_array& s, int) { return static_cast<i16>(reference_eval(colour, s)); });
}
