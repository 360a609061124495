// The game's screen around the board: the set-up of a game, the
// announcements of its turns on the message rows, the prompt row and the
// rows below it, and the tally of the games before.
#pragma once

#include "engine/board.h"
#include "engine/table.h"
#include "screen/console.h"
#include "ui/command_buffer.h"
#include "ui/pace.h"
#include "ui/side_notes.h"

// The tally before the second and later games ("" for the first), shown on
// its row and put back whenever the rows below the prompt are cleared.
struct tally_line {
    char text[96] = "";
};

// Draws the board anew for a game: the frame, the cube centred at 1, the
// starting position laid out checker by checker, and the tally.
void show_new_game(bool flip, const tally_line& tally, int debug_level, const side_notes& notes);

// The rows below the prompt: what a command showed there (help, a hint, a
// dump) and the wrapped tail of a long typed line go once the prompt is
// left, and at the latest when the next turn starts; the tally on one of
// them comes back.
void clear_below_prompt(const tally_line& tally);

// Shows the prompt on row 20 and reads a line there; what was typed while
// the computer played goes unread. A line too long for the row has wrapped
// into the rows below: its tail goes as soon as it is read.
void read_at_prompt(const char* prompt, command_buffer& line, const tally_line& tally, pacer& pace);

// A message row as it was, to be put back once what was written over it no
// longer applies.
struct row_copy {
    int row;
    cell cells[SCREEN_COLS];
};
row_copy copy_of_row(int row);
void put_back(const row_copy& copy);

// The opening roll: each side's die on its row, then who starts with
// which dice on the starter's row. Answers the announcement's length, where
// the first move is added to it.
void announce_opening_die(colour_code side, int die);
int announce_start(colour_code starter, int die1, int die2);

// A side shut out on the bar: "White can not play." on its row.
void announce_shut_out(colour_code side);

// After the roll's announcement, from `column`: " and can not move.", and
// the computer's move " and moves 13/5 13/4".
void announce_no_move(colour_code side, int column);
void announce_move(colour_code side, int column, const char* move);

// The table as a take-back left it: the board drawn anew with its checkers,
// the cube and the pips; the dice of the turn, if rolled, in their boxes and
// announced (answers the announcement's length, as announce_roll); a
// double waiting for its answer asked again; the tally.
int show_taken_back(const table_state& s, bool flip, const tally_line& tally, int debug_level, const side_notes& notes);

// "Taken back." and "Nothing to take back." below the prompt.
void show_taken_back_notice();
void show_nothing_to_take_back();
