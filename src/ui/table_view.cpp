// The game's screen around the board.
#include "ui/table_view.h"

#include <cstdio>
#include <cstring>

#include "ui/board_display.h"
#include "ui/cube_dialogue.h"
#include "ui/dice.h"
#include "ui/help.h"
#include "ui/layout.h"
#include "ui/pace.h"

void show_new_game(bool flip, const tally_line& tally, int debug_level, const side_notes& notes)
{
    draw_board(flip, board_array{}, notes);
    draw_cube(CUBE_CENTRED, 1, flip);
    show_set_up_position(flip, debug_level);
    if (tally.text[0] != '\0')
        put_text(TALLY_ROW, 0, tally.text, ATTR_TEXT);
}

void clear_below_prompt(const tally_line& tally)
{
    clear_shown_rows();
    if (tally.text[0] != '\0')
        put_text(TALLY_ROW, 0, tally.text, ATTR_TEXT);
}

void read_at_prompt(const char* prompt, command_buffer& line, const tally_line& tally, pacer& pace)
{
    put_char(PROMPT_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(PROMPT_ROW, 0, prompt, ATTR_TEXT);
    pace.drop_keys_typed_ahead();
    read_command(line);
    const std::size_t typed_from = std::strlen(prompt) - 1;  // the first key replaces the prompt's last blank
    if (typed_from + std::strlen(line) > static_cast<std::size_t>(SCREEN_COLS))
        clear_below_prompt(tally);
}

row_copy copy_of_row(int row)
{
    row_copy copy{row, {}};
    std::memcpy(copy.cells, screen().cells[row], sizeof copy.cells);
    return copy;
}

void put_back(const row_copy& copy)
{
    if (!screen_drawn())
        return;
    const cell* now = screen().cells[copy.row];
    for (int col = 0; col < SCREEN_COLS; ++col) {
        const cell was = copy.cells[col];
        // A cell of code 24 cannot be put back: put_char reads 24 as clear to the end.
        if ((now[col].ch != was.ch || now[col].attr != was.attr) && was.ch != CLEAR_TO_END)
            put_char(copy.row, col, was.ch, was.attr);
    }
}

void announce_opening_die(colour_code side, int die)
{
    char message[80];
    std::snprintf(message, sizeof message, "%s rolls a %d.", colour_name(side), die);
    put_text(message_row(side), 0, message, ATTR_TEXT);
}

int announce_start(colour_code starter, int die1, int die2)
{
    char message[80];
    std::snprintf(message, sizeof message, "%c%s starts with a %d, %d", CLEAR_TO_END, colour_name(starter), die1,
                  die2);
    put_text(message_row(starter), 0, message, ATTR_TEXT);
    return static_cast<int>(std::strlen(message));
}

void announce_shut_out(colour_code side)
{
    const int row = message_row(side);
    put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(row, 0, side == WHITE ? "White can not play." : "Black can not play.", ATTR_NOTICE);
}

void announce_no_move(colour_code side, int column)
{
    put_text(message_row(side), column, " and can not move.", ATTR_NOTICE);
}

void announce_move(colour_code side, int column, const char* move)
{
    if (!screen_drawn())
        return;
    char message[100];
    std::snprintf(message, sizeof message, " and moves %s", move);
    put_text(message_row(side), column, message, ATTR_TEXT);
}

int show_taken_back(const table_state& s, bool flip, const tally_line& tally, int debug_level, const side_notes& notes)
{
    show_board_anew(s.points, s.cube_owner, s.cube_value, flip, debug_level, notes);
    int column = 0;
    if (s.die1 != 0) {
        // The faces' orientations are not kept: the dice show upright.
        show_face(1, die_face{s.die1, 0});
        show_face(0, die_face{s.die2, 0});
        column = s.first_turn ? announce_start(s.on_roll, s.die1, s.die2) : announce_roll(s.on_roll, s.die1, s.die2);
    }
    if (s.double_offered)
        show_double_offer(s.on_roll);
    clear_below_prompt(tally);
    return column;
}

namespace {

void show_below_prompt(const char* notice)
{
    clear_shown_rows();
    put_text(SHOWN_FIRST_ROW, 0, notice, ATTR_TEXT);
}

}  // namespace

void show_taken_back_notice() { show_below_prompt("Taken back."); }

void show_nothing_to_take_back() { show_below_prompt("Nothing to take back."); }
