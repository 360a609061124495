// The pip counts, the match, a game's worth and the note on help beside the
// board.
#include "ui/side_notes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "player/cube.h"
#include "screen/console.h"
#include "ui/layout.h"

namespace {

constexpr int NOTES_WIDTH = SCREEN_COLS - NOTES_COL;

bool help_note_shown = false;
match_state match_shown{};

// One note on its row, over whatever an earlier note left there. A note
// wider than the column (the largest scores) starts further left, where
// the board's frame still leaves room.
void put_note(int row, const char* text)
{
    const int length = static_cast<int>(std::strlen(text));
    const int column = std::min(NOTES_COL, SCREEN_COLS - length);
    char padded[SCREEN_COLS + 1];
    std::snprintf(padded, sizeof padded, "%-*s", NOTES_WIDTH, text);
    put_text(row, column, padded, ATTR_TEXT);
}

void show_match_notes()
{
    if (match_shown.length == 0)
        return;
    char text[48];
    std::snprintf(text, sizeof text, "Match to %d", match_shown.length);
    put_note(MATCH_NOTE_ROW, text);
    std::snprintf(text, sizeof text, "White %d  Black %d", static_cast<int>(match_shown.score[code_of(WHITE)]),
                  static_cast<int>(match_shown.score[code_of(BLACK)]));
    put_note(SCORE_NOTE_ROW, text);
    put_note(CRAWFORD_NOTE_ROW, match_shown.crawford ? "Crawford game" : "");
}

}  // namespace

void set_help_note(bool shown) { help_note_shown = shown; }

void set_match_notes(const match_state& m)
{
    match_shown = m;
    if (screen_drawn())
        show_match_notes();
}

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
    show_match_notes();
    if (help_note_shown)
        put_text(HELP_NOTE_ROW, NOTES_COL, "Type ? for help", ATTR_TEXT);
}

void show_game_worth(colour_code winner, std::int32_t points)
{
    if (!screen_drawn())
        return;
    char text[48];
    std::snprintf(text, sizeof text, "%s won %d point%s", winner == BLACK ? "Black" : "White", static_cast<int>(points),
                  points == 1 ? "" : "s");
    put_note(WORTH_NOTE_ROW, text);
}
