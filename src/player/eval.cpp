// The evaluation of a position just after a move.
#include "player/eval.h"

#include "engine/side_frame.h"
#include "screen/console.h"
#include "screen/layout.h"

namespace {

position_dump dump = nullptr;

// A blot's danger grows with the enemy checkers up to eleven points ahead
// of it that still have to pass it (the enemy's bar included).
template <i16 Colour>
int blot_danger(const board_array& s, int i)
{
    using f = side_frame<Colour>;
    int d = i - 7;
    const int last = i + 11 < 25 ? i + 11 : 25;
    for (int m = i + 1; m <= last; ++m) {
        const int w = f::theirs(s, m);
        if (w == 0)
            continue;
        // one: full weight, two: half, three or more: double
        const int h = hit_chances[m - i];
        d += w == 1 ? h : w == 2 ? h / 2 : w >= 3 ? 2 * h : 0;
    }
    return d;
}

// Every hit point adds the same scan of our home board's last eight points.
template <i16 Colour>
int home_scan(const board_array& s)
{
    using f = side_frame<Colour>;
    int sum = 0;
    for (int m = 24; m >= 17; --m) {
        const int c = f::mine(s, m);
        sum += c >= 2 ? 5 : c == 1 ? -3 : 0;
    }
    return sum;
}

// Everything is written for the mover's own view (home board 19 to 24).
// Sums are kept in int and cut to 16 bits at the end, which gives the same
// result as 16-bit arithmetic throughout.
template <i16 Colour>
i16 evaluate(const board_array& s, i16 evaluated, const char* notice)
{
    using f = side_frame<Colour>;
    if (dump != nullptr)
        dump(s);
    if (evaluated == 80)
        put_text(NOTICE_ROW, NOTICE_COL, notice, ATTR_TEXT);

    // One pass from 24 down to 1, quarter by quarter, gathers what the
    // overriding terms and the race test need and adds up the contact
    // terms; a race throws the contact terms away.
    int top_enemy = 0;    // highest point 1..24 holding an enemy checker
    int lowest_own = 25;  // lowest point 1..24 holding one of ours
    int lowest_hit = 25;
    int highest_hit = 0;
    int high_blot = 0;    // highest point 17..24 with exactly one of ours
    int hit_points = 0;
    int contact = 0;
    for (int q = 1; q <= 4; ++q) {
        const int top = 30 - 6 * q;
        for (int i = top; i > top - 6; --i) {
            const int mine = f::mine(s, i);
            if (f::theirs(s, i) != 0 && top_enemy == 0)
                top_enemy = i;
            if (mine != 0)
                lowest_own = i;
            if (mine == 1) {
                if (high_blot == 0 && i >= 17)
                    high_blot = i;
                if (q < 4)  // a blot in the last quarter costs nothing
                    contact -= (4 - q) * blot_danger<Colour>(s, i);
            } else if (mine >= 2) {
                contact += (i - 7) + 5 * (4 - q);
            }
            if (f::hits(s, i) != 0) {
                if (highest_hit == 0)
                    highest_hit = i;
                lowest_hit = i;
                contact += 15 * q;
                ++hit_points;
            }
        }
    }
    if (hit_points != 0)
        contact += hit_points * home_scan<Colour>(s);
    const int enemy_top_with_bar = f::theirs(s, 25) != 0 ? 25 : top_enemy;

    int score = 0;
    if (enemy_top_with_bar <= 10 && lowest_hit <= 10)
        score = 30000;
    if (high_blot != 0 && (highest_hit != 0 || enemy_top_with_bar > high_blot) && lowest_own > 16)
        score = -30000;

    const int r = lowest_own;
    if (top_enemy < r && highest_hit < r) {
        for (int i = 1; i <= 18; ++i)
            score -= (25 - i) * f::mine(s, i);
        for (int i = 19; i <= 24; ++i)
            score -= f::mine(s, i);
        return static_cast<i16>(score);
    }
    return static_cast<i16>(score + contact);
}

}  // namespace

i16 eval_black(const board_array& scratch, i16 evaluated) { return evaluate<BLACK>(scratch, evaluated, "Thinking..."); }
i16 eval_white(const board_array& scratch, i16 evaluated) { return evaluate<WHITE>(scratch, evaluated, "Hmmm......."); }

void set_evaluation_dump(position_dump d) { dump = d; }
bool evaluation_dumped() { return dump != nullptr; }
