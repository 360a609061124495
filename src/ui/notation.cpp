// Move notation: parsing typed moves, checking their steps, applying them.
#include "ui/notation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/legality.h"
#include "engine/step_rules.h"
#include "screen/console.h"
#include "ui/ascii.h"
#include "ui/board_display.h"
#include "ui/layout.h"

namespace {

constexpr int MAX_KEPT = 5;        // starts and dice kept per move
constexpr int NO_DIGITS = -1;      // an entry with no digits: never a point, never a die
constexpr int I16_MAX = 32767;
constexpr int I16_MIN = -32768;

int saturate(std::int32_t v)
{
    if (v > I16_MAX)
        return I16_MAX;
    if (v < I16_MIN)
        return I16_MIN;
    return v;
}

// The digits read since the last separator.
struct pending_number {
    std::int32_t value = 0;
    bool has_digits = false;
    bool taken_empty = false;  // a number without digits was taken

    void add_digit(char c)
    {
        value = value * 10 + (c - '0');
        if (value > I16_MAX)
            value = I16_MAX;  // saturates, so it fails the range checks like any wrong number
        has_digits = true;
    }
    int take()
    {
        const int v = has_digits ? value : NO_DIGITS;
        taken_empty = taken_empty || !has_digits;
        value = 0;
        has_digits = false;
        return v;
    }
    int peek() const { return has_digits ? value : NO_DIGITS; }
};

struct parsed_move {
    int starts[MAX_KEPT] = {};
    int dice[MAX_KEPT] = {};
    int start_count = 0;
    int die_count = 0;  // goes on counting past MAX_KEPT
    bool missing = false;  // a number was written without digits

    void add_start(int s)
    {
        if (start_count < MAX_KEPT)
            starts[start_count] = s;
        ++start_count;
    }
    void add_die(int d)
    {
        if (die_count < MAX_KEPT)
            dice[die_count] = d;
        ++die_count;
    }
};

// The text with its spaces forgiven: none before the first group or after
// the last, and a run of them between groups is one separator.
std::string spaces_tidied(const char* text)
{
    std::string tidy = text;
    const auto both_spaces = [](char a, char b) { return a == ' ' && b == ' '; };
    tidy.erase(std::unique(tidy.begin(), tidy.end(), both_spaces), tidy.end());
    if (!tidy.empty() && tidy.back() == ' ')
        tidy.pop_back();
    if (!tidy.empty() && tidy.front() == ' ')
        tidy.erase(0, 1);
    return tidy;
}

int destination(colour_code mover, int start, int die)
{
    return saturate(mover == BLACK ? std::int32_t{start} + die : std::int32_t{start} - die);
}

void show_message_start() { put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT); }

// The parse so far, on row 18. Kept to that one row: with long numbers the
// line could otherwise run on into Black's message row.
void debug_dump(int i, const parsed_move& m)
{
    char line[256];
    int n = std::snprintf(line, sizeof line, "Column = %d s_val = %d d_val = %d starts = ", i, m.start_count,
                          m.die_count);
    for (int k = 0; k < m.start_count && k < MAX_KEPT; ++k)
        n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%d ", m.starts[k]);
    n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "dists = ");
    for (int k = 0; k < m.die_count && k < MAX_KEPT; ++k)
        n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%d ", m.dice[k]);
    line[SCREEN_COLS] = '\0';
    show_message_start();
    con_printf("%s", line);
    get_key();
}

// Parses the text into starts and dice. Returns true when parsing finished;
// false for the empty text (no message) and for a character it does not
// know (message shown unless quiet). With `dumped` each group read is shown.
bool parse_move(const char* text, colour_code mover, parsed_move& m, bool quiet, bool dumped)
{
    pending_number pending;
    int i = 0;
    bool finished = false;
    while (!finished && m.start_count < MAX_KEPT) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            pending.add_digit(c);
        } else {
            switch (ascii_lower(c)) {
            case 'b':
                // The bar stands for a whole start; the character after it
                // (normally the slash) is skipped, and digits typed before
                // the b stay pending for the next number.
                m.add_start(bar_of(mover));
                if (text[i + 1] != '\0')
                    ++i;
                break;
            case '\0':
                if (i == 0)
                    return false;
                m.add_die(pending.take());
                finished = true;
                break;
            case ' ':
                m.add_die(pending.take());
                break;
            case '/':
                if (m.die_count + 1 == m.start_count) {
                    // The last start already has its die: this slash goes on
                    // with the same checker from where that step ends.
                    const int die = pending.peek();
                    m.add_die(pending.take());
                    const int previous = m.starts[m.start_count - 1];
                    m.add_start(destination(mover, previous, die));
                } else {
                    m.add_start(pending.take());
                }
                break;
            default:
                if (!quiet) {
                    show_message_start();
                    con_printf("I didn't understand that!");
                }
                return false;
            }
        }
        if (dumped)
            debug_dump(i, m);
        ++i;
    }
    m.missing = pending.taken_empty;
    return true;
}

bool on_board(int point) { return point >= 0 && point <= 25; }
bool inner_point(int point) { return point >= 1 && point <= 24; }

// The legality primitives of the side that moves.
bool may_bear_off(const board_array& b, colour_code mover, int start, int die)
{
    return mover == BLACK ? black_may_bear_off(b, start, die) : white_may_bear_off(b, start, die);
}
bool step_legal(const board_array& b, colour_code mover, int start, int die)
{
    return mover == BLACK ? black_legal(b, start, die) : white_legal(b, start, die);
}

// Checks every step on a scratch copy of `b`. Returns true when all pass;
// otherwise shows the first failure's message on row 18.
bool check_steps(const board_array& b, const parsed_move& m, int die1, int die2, colour_code mover)
{
    const char* name = colour_name(mover);
    const int bar = bar_of(mover);
    const int limit = die1 == die2 ? 4 : 1;
    board_array scratch = b;
    int used1 = 0;
    int used2 = 0;
    for (int k = 0; k < m.start_count; ++k) {
        const int s = m.starts[k];
        const int d = m.dice[k];
        if (d != die1 && d != die2) {
            show_message_start();
            con_printf("You rolled a %d and %d, not a %d!", die1, die2, d);
            return false;
        }
        if (d == die1)
            ++used1;
        else
            ++used2;
        if (used1 > limit || used2 > limit) {
            show_message_start();
            con_printf("You've used the roll incorrectly. Try again.");
            return false;
        }
        if (!on_board(s) || count_of(scratch[s], mover) <= 0) {
            show_message_start();
            con_printf("There is no %s player at %d.", name, s);
            return false;
        }
        // The checks below come in the parser's own order, each with its
        // own message; the rules themselves are the legality primitives.
        const int q = destination(mover, s, d);
        if (bears_off(mover, q) && s != bar && !may_bear_off(scratch, mover, s, d)) {
            show_message_start();
            con_printf("%s can not exit the board yet.", name);
            return false;
        }
        if (inner_point(q) && !step_legal(scratch, mover, s, d)) {
            show_message_start();
            con_printf("Point %d is not occupied by %s.", q, name);
            return false;
        }
        if (!step_rules::bar_rule_allows(count_of(scratch[bar], mover), s == bar)) {
            show_message_start();
            con_printf("You canna do that! You have players on the bar!");
            return false;
        }
        // Play the step on the scratch board. A die outside 1 to 6 (which
        // the game never rolls) can land on no point and simply leaves.
        if (inner_point(q) || bears_off(mover, q))
            apply_step(scratch, mover, s, d);
        else
            --count_of(scratch[s], mover);
    }
    return true;
}

// The parse as a move value (at most MAX_MOVE_STEPS steps).
checker_move move_of(colour_code mover, const parsed_move& m)
{
    checker_move move;
    move.side = mover;
    move.count = m.start_count;
    for (int k = 0; k < m.start_count; ++k)
        move.steps[static_cast<std::size_t>(k)] = checker_step{m.starts[k], m.dice[k], false};
    return move;
}

}  // namespace

bool read_move(const board_array& b, colour_code mover, int die1, int die2, const char* text, int required,
               checker_move& move, int debug_level)
{
    const std::string tidy = spaces_tidied(text);
    parsed_move m;
    if (!parse_move(tidy.c_str(), mover, m, false, debug_level > 3))
        return false;

    // A number left out (13//3, 13/3/, b3) is as little understood as a
    // start without its die.
    if (m.start_count != m.die_count || m.missing) {
        show_message_start();
        con_printf("I did not understand that!");
        return false;
    }
    if (m.start_count != required) {
        show_message_start();
        con_printf("You must make %d %s.", required, required > 1 ? "moves" : "move");
        return false;
    }
    if (!check_steps(b, m, die1, die2, mover))
        return false;
    move = move_of(mover, m);
    return true;
}

bool read_move_quietly(colour_code mover, const char* text, checker_move& move)
{
    const std::string tidy = spaces_tidied(text);
    parsed_move m;
    if (!parse_move(tidy.c_str(), mover, m, true, false) || m.start_count != m.die_count || m.missing ||
        m.start_count > MAX_MOVE_STEPS)
        return false;
    move = move_of(mover, m);
    return true;
}
