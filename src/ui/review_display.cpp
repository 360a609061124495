// The review's rows, its costly decisions on the board, and its line.
#include "ui/review_display.h"

#include <algorithm>

#include "screen/console.h"
#include "ui/board_display.h"
#include "ui/dice.h"
#include "ui/formatted.h"
#include "ui/help.h"
#include "ui/hint.h"
#include "ui/layout.h"

namespace {

constexpr int REVIEW_FIRST_ROW = ID_ROW;  // rows 17 to 19, above the prompt row
constexpr int REVIEW_TEXT_WIDTH = 60;    // row 17 holds the game's worth from column 61

void put_row(int row, const std::string& text)
{
    put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(row, 0, text.c_str(), ATTR_TEXT);
}

int marked(const play_figures& f, error_mark mark) { return f.marks[static_cast<std::size_t>(mark)]; }

// "1 move", "2 moves".
std::string counted(int n, const char* thing) { return formatted("%d %s%s", n, thing, n == 1 ? "" : "s"); }

// "40 moves (33 unforced), 1 cube decision"
std::string decisions_text(const play_figures& f)
{
    return counted(f.moves, "move") + formatted(" (%d unforced), ", f.unforced_moves) +
           counted(f.cube_decisions, "cube decision");
}

}  // namespace

std::string rate_text(const play_figures& f)
{
    if (f.decisions_counted() == 0)
        return "no decision counted";
    return formatted("%.1f mEMG, %s", f.error_rate(), rating_of(f.error_rate()));
}

std::string figures_line(const char* whose, const play_figures& f)
{
    return formatted("%s: %s; %d doubtful, %d bad, %d very bad; %s", whose, decisions_text(f).c_str(),
                     marked(f, error_mark::doubtful), marked(f, error_mark::bad), marked(f, error_mark::very_bad),
                     rate_text(f).c_str());
}

void show_game_review(const play_figures& person, const play_figures* opponent)
{
    std::string game = "Your game: " + decisions_text(person) + ".";
    game.resize(REVIEW_TEXT_WIDTH, ' ');  // the game's worth stays beside it
    put_text(REVIEW_FIRST_ROW, 0, game.c_str(), ATTR_TEXT);
    std::string errors = formatted("Errors: %d doubtful, %d bad, %d very bad. Per decision: %s",
                                   marked(person, error_mark::doubtful), marked(person, error_mark::bad),
                                   marked(person, error_mark::very_bad), rate_text(person).c_str());
    put_row(REVIEW_FIRST_ROW + 1, errors);
    std::string last = "r: your costliest decisions";
    if (opponent != nullptr)
        last = "The computer: " + rate_text(*opponent) + "   " + last;
    put_row(REVIEW_FIRST_ROW + 2, last);
}

void show_costly_decision(const judged_decision& d, int number, int count, bool flip, const side_notes& notes)
{
    const table_state& s = d.before;
    show_board_anew(s.points, s.cube_owner, s.cube_value, flip, 0, notes);
    const char* side = s.on_roll == WHITE ? "White" : "Black";
    std::string what;
    std::string best;
    if (d.is_move) {
        show_face(1, die_face{s.die1, 0});
        show_face(0, die_face{s.die2, 0});
        what = formatted("%s to play %d-%d: you played %s", side, s.die1, s.die2, move_text(d.played).c_str());
        best = move_text(d.best);
    } else {
        const bool answering = d.chosen == cube_choice::take || d.chosen == cube_choice::pass;
        what = formatted("%s %s: your choice, %s", side, answering ? "doubles" : "on roll, before the roll",
                         choice_name(d.chosen));
        best = choice_name(d.best_choice);
    }
    put_row(REVIEW_FIRST_ROW, formatted("Costly decision %d of %d.", number, count));
    put_row(REVIEW_FIRST_ROW + 1, what);
    put_row(REVIEW_FIRST_ROW + 2,
            formatted("Best: %s. Yours gave away %.3f (%s).", best.c_str(), d.loss, mark_name(mark_of(d.loss))));
    put_row(PROMPT_ROW, number < count ? "Press a key for the next one." : "Press a key.");
    for (int row = PROMPT_ROW + 1; row <= RESULT_ROW; ++row)
        put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
    get_key();
}
