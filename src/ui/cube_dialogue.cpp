// The double's question and answer on the message rows.
#include "ui/cube_dialogue.h"

#include "screen/console.h"
#include "ui/ascii.h"
#include "ui/board_display.h"
#include "ui/hint.h"
#include "ui/pace.h"
#include "ui/settings.h"
#include "ui/tutor.h"

// Puts a double's question on the doubler's message row and turns the key typed there into a take
// or a pass. The answer is printed at the cursor, so it has to follow the question directly. For
// that reason the waiting loop draws the question again whenever the advice or the tutor may have
// moved the cursor.
void show_double_refused(colour_code doubler, const char* why) { put_text(message_row(doubler), 0, why, ATTR_TEXT); }

void show_double_offer(colour_code doubler)
{
    const int row = message_row(doubler);
    put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(row, 0, doubler == BLACK ? "Black doubles. Do you accept? " : "White doubles. Do you accept? ",
             ATTR_TEXT);
}

bool human_accepts(const table_state& s, run_view& view)
{
    view.pace.drop_keys_typed_ahead();
    for (;;) {
        const char key = ascii_upper(get_key());
        if (key == 'H' || key == '?') {
            show_take_hint(s);
            show_double_offer(s.on_roll);
        }
        if (key != 'Y' && key != 'N')
            continue;
        const bool allowed = tutor_allows_cube(s, key == 'Y' ? cube_choice::take : cube_choice::pass, view);
        // The tutor's question moved the cursor: the answer goes after the double's.
        if (view.tutor_on)
            show_double_offer(s.on_roll);
        if (allowed)
            return key == 'Y';
        // Reached only when the tutor did not let the answer stand: keys typed meanwhile must not
        // answer the repeated question.
        view.pace.drop_keys_typed_ahead();
    }
}

void show_double_answer(bool accepted) { con_printf(accepted ? " Yes." : " No."); }
