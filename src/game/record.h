// The match record: the games of a run as the plain-text match file (.mat)
// that GNU Backgammon and other analysers import, in the layout that GNU
// Backgammon's own export writes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/move.h"

// White is the left column (GNU Backgammon's player 0), Black the right.
// Each column holds its side's records in turn: a roll with its move, a
// double, an answer to one; the turns are numbered by line. Moves are single
// checker steps "from/to" in the mover's own numbering (24 down to 1, its
// bar 25, off 0), a hit marked with '*'.

// The events of a game, in the order they happen.
struct game_start_event {
    std::int32_t white_points;  // won in the run (in a match: in the match) before this game
    std::int32_t black_points;
    bool starts_match = false;  // the first game of a match
};
struct roll_event {
    colour_code side;
    int die1;
    int die2;
    checker_move move;  // as played, with its hits; no steps when the roll can not be used
};
// The opening roll: the side with the higher die starts, and the two dice
// are its first roll. The roll goes in with the starter's first move; only a
// game that ends before that move (a quit at it) writes it on its own, with
// no move, since GNU Backgammon reads no game from a lone "Wins" line.
struct opening_roll_event {
    colour_code side;  // the starter
    int die1;
    int die2;
};
// A side with a checker on its bar and all six entry points closed: velk
// rolls no dice for it, so the record gives it the roll 66 that no side
// could have played (GNU Backgammon then reads the turn as a dance).
struct shut_out_event {
    colour_code side;
};
struct double_event {
    colour_code side;  // the side that doubles
};
struct answer_event {
    colour_code side;  // the side that answers
    bool taken;
};
// The end of a game: the last checker borne off, a quit, or a declined
// double; the points as velk scores them.
struct win_event {
    colour_code winner;
    std::int32_t points;
};
// A position typed in with "load": the game no longer follows from its
// record, which ends with a comment holding the new position's ID.
struct load_event {
    std::string position_id;
};

// The record of the game under way.
struct game_record {
    std::string text;      // the game's lines so far
    int slot = 0;          // records so far: an even slot is White's column, an odd one Black's
    bool line_open = false;
    int cube_value = 1;
    bool dropped = false;  // the last record was a declined double
    bool followed = true;  // false after a load: the rest of the game is not recorded
    bool finished = false;
    bool has_turns = false;
    opening_roll_event opening{WHITE, 0, 0};  // no dice until the opening roll is told
    int number = 0;              // the game's number in its file
    game_start_event start{0, 0};  // how the game began, to begin it again after a take-back
};

// The comment lines that open a match file (the date as YYYY.MM.DD, and who
// plays which side), then the match length line: " 0 point match" for
// money play, " 7 point match" for a match to 7.
std::string record_header(const std::string& date, bool white_is_human, bool black_is_human, int match_length = 0);

// The match length line (" 0 point match" for money play) and the empty
// line after it: the end of every header, and the whole of one without
// comments.
std::string match_length_line(int match_length);

// Begins game `number` (1 for the first in the file) from the starting
// position.
void record_event(game_record& g, int number, const game_start_event& e);
void record_event(game_record& g, const opening_roll_event& e);
void record_event(game_record& g, const roll_event& e);
void record_event(game_record& g, const shut_out_event& e);
void record_event(game_record& g, const double_event& e);
void record_event(game_record& g, const answer_event& e);
void record_event(game_record& g, const win_event& e);
void record_event(game_record& g, const load_event& e);

// The game's text as it stands, with its last line closed: the whole game
// once finished, or an unfinished one (without a "Wins" line) at the end of
// a run.
std::string record_text(const game_record& g);
