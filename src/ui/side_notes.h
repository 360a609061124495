// What stands beside the board for the person at the table: the pip counts
// of both sides, always up to date, and in a game with a person where the
// help is. The board picture draws them with itself and after every checker
// it moves.
#pragma once

#include "engine/board.h"

// Cells right of the board that nothing else uses, within 80 x 24.
constexpr int PIPS_ROW = 0;  // White's count; Black's on the row below
constexpr int NOTES_COL = 61;
constexpr int HELP_NOTE_ROW = 16;

// Whether the note on help shows: in a game with a person, not in self-play.
void set_help_note(bool shown);

// Draws the pip counts of `shown`, the position the board picture shows,
// and the note on help when it shows.
void show_side_notes(const board_array& shown);
