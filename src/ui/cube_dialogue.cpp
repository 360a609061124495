// The double's question and answer on the message rows.
#include "ui/cube_dialogue.h"

#include "screen/console.h"
#include "ui/ascii.h"
#include "ui/board_display.h"
#include "ui/pace.h"

void show_double_refused(colour_code doubler, const char* why) { put_text(message_row(doubler), 0, why, ATTR_TEXT); }

void show_double_offer(colour_code doubler)
{
    const int row = message_row(doubler);
    put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(row, 0, doubler == BLACK ? "Black doubles. Do you accept? " : "White doubles. Do you accept? ",
             ATTR_TEXT);
}

bool human_accepts(pacer& pace)
{
    pace.drop_keys_typed_ahead();
    for (;;) {
        const char key = ascii_upper(get_key());
        if (key == 'Y' || key == 'N')
            return key == 'Y';
    }
}

void show_double_answer(bool accepted) { con_printf(accepted ? " Yes." : " No."); }
