// The pip counts and the note on help beside the board.
#include "ui/side_notes.h"

#include <cstdio>

#include "player/cube.h"
#include "screen/console.h"
#include "ui/layout.h"

namespace {

bool help_note_shown = false;

}  // namespace

void set_help_note(bool shown) { help_note_shown = shown; }

void show_side_notes(const board_array& shown)
{
    if (!screen_drawn())
        return;
    const pip_totals pips = pip_counts(shown, WHITE);  // the cube decisions' own counts
    char text[32];
    std::snprintf(text, sizeof text, "White pips: %3d", pips.white);
    put_text(PIPS_ROW, NOTES_COL, text, ATTR_TEXT);
    std::snprintf(text, sizeof text, "Black pips: %3d", pips.black);
    put_text(PIPS_ROW + 1, NOTES_COL, text, ATTR_TEXT);
    if (help_note_shown)
        put_text(HELP_NOTE_ROW, NOTES_COL, "Type ? for help", ATTR_TEXT);
}
