// What stands beside the board for the person at the table: the pip counts
// of both sides, always up to date; in a game with a person where the help
// is; in a match its length, the score and the Crawford game; and at a
// game's end what it was worth. The board picture draws them with itself and
// after every checker it moves.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/match_state.h"

// Cells right of the board that nothing else uses, within 80 x 24.
constexpr int PIPS_ROW = 0;  // White's count; Black's on the row below
constexpr int NOTES_COL = 61;
constexpr int HELP_NOTE_ROW = 16;
constexpr int MATCH_NOTE_ROW = 2;      // "Match to 7", under the pip counts
constexpr int SCORE_NOTE_ROW = 8;      // "White 6  Black 2", between the dice boxes
constexpr int CRAWFORD_NOTE_ROW = 14;  // "Crawford game", under the lower dice box
constexpr int WORTH_NOTE_ROW = 17;     // "White won 4 points", below the board's edge

// Whether the note on help shows: in a game with a person, not in self-play.
void set_help_note(bool shown);

// The match the notes show from now on (its length 0: money play, no match
// notes), drawn at once where the board is on the screen. Its `crawford`
// says whether "Crawford game" shows.
void set_match_notes(const match_state& m);

// Draws the pip counts of `shown`, the position the board picture shows,
// the match's notes and the note on help when they show.
void show_side_notes(const board_array& shown);

// At a game's end: "White won 4 points".
void show_game_worth(colour_code winner, std::int32_t points);
