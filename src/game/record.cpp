// The match record's text: each event of a game as a record in its side's
// column, the way GNU Backgammon's export lays them out.
#include "game/record.h"

#include <algorithm>
#include <cstdio>

#include "engine/game_codes.h"
#include "ui/formatted.h"

namespace {

constexpr int SHUT_OUT_DIE = 6;
constexpr int OFF = 0;

// The board point of a side's own point (1 to 24, its bar 25), and back:
// the same mirror both ways.
int board_point(colour_code side, int own) { return side == WHITE ? own : 25 - own; }

void close_line(game_record& g)
{
    if (g.line_open)
        g.text += '\n';
    g.line_open = false;
}

// Puts one record in `side`'s column. Were it not that side's slot (only
// Black opening a game), the other column is left empty first.
void put(game_record& g, colour_code side, const std::string& record)
{
    if (g.slot % 2 != code_of(side)) {
        if (side == BLACK)
            g.text += formatted("%3d) %-27s ", g.slot / 2 + 1, "");
        else
            close_line(g);
        ++g.slot;
    }
    if (g.slot % 2 == 0) {
        g.text += formatted("%3d) %-27s ", g.slot / 2 + 1, record.c_str());
        g.line_open = true;
    } else {
        g.text += record;
        g.text += '\n';
        g.line_open = false;
    }
    ++g.slot;
    g.has_turns = true;
}

// One step, written as "from/to" in the side's own numbering, with a '*'
// for a hit.
std::string step_text(colour_code side, const checker_step& step)
{
    const int from = board_point(side, step.from);
    const int to = std::max(from - step.die, OFF);
    return formatted("%d/%d%s", from, to, step.hit ? "*" : "");
}

// "52: 13/8 13/11 ": the higher die first, each step followed by a space
// but the fourth.
std::string roll_text(colour_code side, int die1, int die2, const checker_move& move)
{
    std::string text = formatted("%d%d: ", std::max(die1, die2), std::min(die1, die2));
    for (int k = 0; k < move.count; ++k) {
        text += step_text(side, move.steps[static_cast<std::size_t>(k)]);
        if (k < MAX_MOVE_STEPS - 1)
            text += ' ';
    }
    return text;
}

std::string wins_text(std::int32_t points) { return formatted("Wins %d point%s", points, points == 1 ? "" : "s"); }

}  // namespace

std::string record_header(const std::string& date, bool white_is_human, bool black_is_human, int match_length)
{
    const char* sides = white_is_human   ? "White is the human player, Black is velk"
                        : black_is_human ? "Black is the human player, White is velk"
                                         : "White and Black are both played by velk";
    return formatted("; [EventDate \"%s\"]\n; %s\n\n", date.c_str(), sides) + match_length_line(match_length);
}

std::string match_length_line(int match_length) { return formatted(" %d point match\n\n", match_length); }

void record_event(game_record& g, int number, const game_start_event& e)
{
    g = game_record{};
    g.number = number;
    g.start = e;
    const std::string white = formatted("White : %d", e.white_points);
    g.text = formatted(" Game %d\n %-31sBlack : %d\n", number, white.c_str(), e.black_points);
}

void record_event(game_record& g, const opening_roll_event& e) { g.opening = e; }

void record_event(game_record& g, const roll_event& e)
{
    if (g.followed && !g.finished)
        put(g, e.side, roll_text(e.side, e.die1, e.die2, e.move));
}

void record_event(game_record& g, const shut_out_event& e)
{
    if (g.followed && !g.finished)
        put(g, e.side, roll_text(e.side, SHUT_OUT_DIE, SHUT_OUT_DIE, checker_move{}));
}

void record_event(game_record& g, const double_event& e)
{
    if (!g.followed || g.finished)
        return;
    g.cube_value *= 2;
    put(g, e.side, formatted(" Doubles => %d", g.cube_value));
}

void record_event(game_record& g, const answer_event& e)
{
    if (!g.followed || g.finished)
        return;
    if (e.taken)
        put(g, e.side, " Takes");
    else
        g.dropped = true;  // written with the win that it gives, which carries velk's points
}

void record_event(game_record& g, const win_event& e)
{
    if (g.finished)
        return;
    g.finished = true;
    if (!g.followed)
        return;
    if (!g.has_turns && g.opening.die1 != 0) {
        // Ended before the starter's first move: its roll stands with no move.
        const opening_roll_event& o = g.opening;
        put(g, o.side, roll_text(o.side, o.die1, o.die2, checker_move{}));
    }
    if (g.dropped) {
        // The side that declined puts " Drops" in its column; the winner's
        // line follows on the same line (White declined) or the next.
        const colour_code dropper = opponent(e.winner);
        put(g, dropper, dropper == WHITE ? " Drops                       " + wins_text(e.points)
                                         : " Drops\n      " + wins_text(e.points));
        g.text += g.line_open ? "\n\n" : "\n";
    } else {
        // The winner's column, on a line of its own; an empty line ends the game.
        close_line(g);
        g.text += (e.winner == WHITE ? "      " : "                                  ") + wins_text(e.points) + "\n\n";
    }
    g.line_open = false;
}

void record_event(game_record& g, const load_event& e)
{
    if (!g.followed || g.finished)
        return;
    close_line(g);
    g.text += "; Position ID " + e.position_id + " loaded, the rest of this game is not recorded\n";
    g.followed = false;
    g.has_turns = true;
}

std::string record_text(const game_record& g)
{
    std::string text = g.text;
    if (g.line_open)
        text += '\n';
    return text;
}
