// The help texts of the two prompts, for either colour.
#include "ui/help.h"

#include "screen/console.h"

namespace {

using help_rows = const char* const[SHOWN_ROWS];

// Examples use points where the side has checkers at the start: Black on 1,
// 12, 17 and 19 moving up, White on 24, 13, 8 and 6 moving down.
constexpr help_rows roll_help[2] = {
    {"Enter or roll: roll. d or double: offer the cube. q or quit: give up. id: IDs.",
     "hint: advice. tutor: on/off. undo or back: take back. help or ?: this. Tests:",
     "load dump debug forceroll. 13/5 moves your checker on 13 by 5, to 8. velk -L 2"},
    {"Enter or roll: roll. d or double: offer the cube. q or quit: give up. id: IDs.",
     "hint: advice. tutor: on/off. undo or back: take back. help or ?: this. Tests:",
     "load dump debug forceroll. 12/5 moves your checker on 12 by 5, to 17. velk -L 2"},
};

constexpr help_rows move_help[2] = {
    {"A move names each checker's start point and die, not where it lands:",
     "13/5 13/4 moves two checkers from 13 (to 8 and 9); 24/6/5 moves one twice;",
     "b/3 enters (bar), 3/3 bears off. hint, tutor, undo, id, q or quit, help or ?."},
    {"A move names each checker's start point and die, not where it lands:",
     "12/5 12/4 moves two checkers from 12 (to 17 and 16); 1/6/5 moves one twice;",
     "b/3 enters (bar), 22/3 bears off. hint, tutor, undo, id, q or quit, help or ?."},
};

}  // namespace

void show_help(prompt_kind prompt, colour_code colour)
{
    const help_rows& rows = (prompt == prompt_kind::roll ? roll_help : move_help)[colour == BLACK ? 1 : 0];
    for (int i = 0; i < SHOWN_ROWS; ++i) {
        const int row = SHOWN_FIRST_ROW + i;
        put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
        put_text(row, 0, rows[i], ATTR_TEXT);
    }
}

void clear_shown_rows()
{
    for (int i = 0; i < SHOWN_ROWS; ++i)
        put_char(SHOWN_FIRST_ROW + i, 0, CLEAR_TO_END, ATTR_TEXT);
    put_char(ID_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
}
