// The tutor's verdicts and its question.
#include "ui/tutor.h"

#include "screen/console.h"
#include "ui/ascii.h"
#include "ui/help.h"
#include "ui/hint.h"
#include "ui/layout.h"
#include "ui/pace.h"
#include "ui/settings.h"
#include "ui/table_view.h"

namespace {

std::string with_equity(const std::string& choice, float equity) { return choice + " (" + equity_text(equity) + ")"; }

tutor_verdict verdict_of(float best, float yours, const std::string& best_text, const std::string& your_text)
{
    tutor_verdict v;
    v.loss = best > yours ? best - yours : 0.0f;
    v.mark = mark_of(v.loss);
    v.best = with_equity(best_text, best);
    v.yours = with_equity(your_text, yours);
    return v;
}

// The verdict on the rows below the prompt, the question on the prompt's
// row; the row comes back as it was when the choice is played.
bool ask_anyway(const tutor_verdict& v, const char* what, pacer& pace)
{
    clear_shown_rows();
    const std::string first = std::string("Tutor: a ") + mark_name(v.mark) + " " + what + ", it gives away " +
                              equity_text(v.loss).substr(1) + ".";
    put_text(SHOWN_FIRST_ROW, 0, first.c_str(), ATTR_TEXT);
    put_text(SHOWN_FIRST_ROW + 1, 0, ("Best: " + v.best + "   Yours: " + v.yours).c_str(), ATTR_TEXT);
    const row_copy prompt = copy_of_row(PROMPT_ROW);
    put_char(PROMPT_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(PROMPT_ROW, 0, "Play it anyway? (y/n) ", ATTR_TEXT);
    pace.drop_keys_typed_ahead();
    const bool anyway = ascii_upper(get_key()) == 'Y';
    if (anyway) {
        put_back(prompt);
        clear_shown_rows();
    }
    return anyway;
}

bool answering(cube_choice choice) { return choice == cube_choice::take || choice == cube_choice::pass; }

}  // namespace

tutor_verdict judge_move_choice(const table_state& s, const checker_move& m)
{
    const judged_moves judged = best_judged_moves(s.points, s.on_roll, s.die1, s.die2);
    board_array after = s.points;
    checker_move played = m;
    play_move(after, played);
    const float yours = judge_after_move(after, s.on_roll).equity;
    if (judged.count == 0)
        return verdict_of(yours, yours, move_text(m), move_text(m));
    const judged_move& best = judged.moves[0];
    return verdict_of(best.figures.equity, yours, move_text(best.move), move_text(m));
}

tutor_verdict judge_cube_choice(const table_state& s, cube_choice choice)
{
    const cube_figures f = judge_cube(s);
    const cube_choice best = best_cube_choice(f, answering(choice));
    return verdict_of(choice_equity(f, best), choice_equity(f, choice), choice_name(best), choice_name(choice));
}

bool tutor_questions(const tutor_verdict& v) { return v.loss >= BAD_LOSS; }

bool tutor_allows_move(const table_state& s, const checker_move& m, run_view& view)
{
    if (!view.tutor_on)
        return true;
    const tutor_verdict v = judge_move_choice(s, m);
    return !tutor_questions(v) || ask_anyway(v, "move", view.pace);
}

bool tutor_allows_cube(const table_state& s, cube_choice choice, run_view& view)
{
    if (!view.tutor_on || (!answering(choice) && why_no_double_advice(s) != nullptr))
        return true;
    const tutor_verdict v = judge_cube_choice(s, choice);
    return !tutor_questions(v) || ask_anyway(v, answering(choice) ? "answer" : "cube decision", view.pace);
}
