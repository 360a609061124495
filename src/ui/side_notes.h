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

// The notes a run shows beside the board besides the pip counts; the run
// keeps them (in its view) from game to game.
struct side_notes {
    bool help = false;     // "Type ? for help": in a game with a person, not in self-play
    match_state match{};   // length 0: money play, no match notes; `crawford`: "Crawford game"
};

// Draws the pip counts of `shown`, the position the board picture shows.
void show_pip_counts(const board_array& shown);

// Draws the match's notes and the note on help, where they show, if the
// board is on the screen.
void show_notes(const side_notes& notes);

// At a game's end: "White won 4 points".
void show_game_worth(colour_code winner, std::int32_t points);
