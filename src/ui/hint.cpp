// The hint's rows: the judge's figures written out, one thing a row.
#include "ui/hint.h"

#include <cstdio>

#include "screen/console.h"
#include "ui/help.h"
#include "ui/layout.h"

namespace {

void show_row(int k, const std::string& text)
{
    put_text(SHOWN_FIRST_ROW + k, 0, text.c_str(), ATTR_TEXT);
}

// Percent with one decimal, as the chances are shown.
double percent(float chance) { return 100.0 * static_cast<double>(chance); }

}  // namespace

std::string equity_text(float equity)
{
    char text[16];
    std::snprintf(text, sizeof text, "%+.3f", static_cast<double>(equity));
    // A loss too small to show is no loss: not "-0.000".
    return std::string(text) == "-0.000" ? "+0.000" : text;
}

std::string chances_text(const net_outputs& o)
{
    char text[64];
    std::snprintf(text, sizeof text, "win %.1f %%, gammon %.1f %% / %.1f %%", percent(o[WIN]), percent(o[WIN_GAMMON]),
                  percent(o[LOSE_GAMMON]));
    return text;
}

const char* advice_name(cube_advice advice)
{
    switch (advice) {
    case cube_advice::double_take:
        return "Double, take";
    case cube_advice::double_pass:
        return "Double, pass";
    case cube_advice::too_good:
        return "Too good to double";
    default:
        return "No double";
    }
}

const char* choice_name(cube_choice choice)
{
    switch (choice) {
    case cube_choice::double_it:
        return "Double";
    case cube_choice::take:
        return "Take";
    case cube_choice::pass:
        return "Pass";
    default:
        return "No double";
    }
}

const char* mark_name(error_mark mark)
{
    switch (mark) {
    case error_mark::very_bad:
        return "very bad";
    case error_mark::bad:
        return "bad";
    case error_mark::doubtful:
        return "doubtful";
    default:
        return "fine";
    }
}

const char* why_no_double_advice(const table_state& s)
{
    switch (double_bar_of(s)) {
    case double_bar::crawford_game:
        return "You may not double: this is the Crawford game, played without the cube.";
    case double_bar::cube_at_limit:
        return "You may not double: the cube is at 64, as high as it goes.";
    case double_bar::not_in_control:
        return s.on_roll == WHITE ? "You may not double: Black owns the cube."
                                  : "You may not double: White owns the cube.";
    case double_bar::none:
        break;
    }
    return nullptr;
}

void show_move_hint(const table_state& s)
{
    clear_shown_rows();
    const judged_moves judged = best_judged_moves(s.points, s.on_roll, s.die1, s.die2);
    if (judged.count == 0) {
        show_row(0, "No move can be played with this roll.");
        return;
    }
    const float best = judged.moves[0].figures.equity;
    for (int k = 0; k < judged.count; ++k) {
        const judged_move& m = judged.moves[k];
        // The longest move is 19 characters, the longest row 76.
        char row[SCREEN_COLS + 1];
        std::snprintf(row, sizeof row, "%d. %-19s %s  %-6s  %s", k + 1, move_text(m.move).c_str(),
                      equity_text(m.figures.equity).c_str(), k == 0 ? "" : equity_text(m.figures.equity - best).c_str(),
                      k == 0 ? chances_text(m.figures.chances).c_str() : "");
        show_row(k, row);
    }
}

void show_cube_hint(const table_state& s)
{
    clear_shown_rows();
    const cube_figures f = judge_cube(s);
    if (const char* why = why_no_double_advice(s)) {
        show_row(0, why);
        show_row(1, "Equity " + equity_text(f.no_double) + ", " + chances_text(f.chances) + ".");
        return;
    }
    show_row(0, std::string("Cube: ") + advice_name(advice_of(f)) + ".  " + chances_text(f.chances) + ".");
    show_row(1, "No double " + equity_text(f.no_double) + "   Double, take " + equity_text(f.double_take) +
                    "   Double, pass " + equity_text(f.double_pass));
}

void show_take_hint(const table_state& s)
{
    clear_shown_rows();
    const cube_figures f = judge_cube(s);
    // The side doubled sees the doubler's figures from the other side.
    show_row(0, std::string("Advice: ") + (take_is_right(f) ? "Take" : "Pass") + ".  Take " +
                    equity_text(-f.double_take) + "   Pass " + equity_text(-f.double_pass));
    show_row(1, "Your chances: " + chances_text(other_side_view(f.chances)) + ".");
}
