// The board picture: frame, point numbers, dice boxes, the doubling cube and
// single checkers, in either orientation (flipped when the human plays White).
#pragma once

#include "engine/board.h"
#include "engine/game_codes.h"
#include "engine/move.h"
#include "ui/layout.h"
#include "ui/pace.h"
#include "ui/side_notes.h"

constexpr int ATTR_WHITE_CHECKER = 7;
constexpr int ATTR_BLACK_CHECKER = 6;
constexpr int GLYPH_WHITE = 2;  // filled smiling face
constexpr int GLYPH_BLACK = 1;  // outlined smiling face

// The row of the announcements of `colour`.
inline int message_row(colour_code colour) { return colour == WHITE ? WHITE_MESSAGE_ROW : BLACK_MESSAGE_ROW; }

// Clears the screen and draws the empty board and the two dice boxes, with
// the pip counts of `shown` and the run's notes beside it.
void draw_board(bool flip, const board_array& shown, const side_notes& notes);

// Draws the cube at its owner's place; a code other than a colour's is centred.
void draw_cube(cube_owner_code owner, int value, bool flip);

// Moves one checker on `shown`, the board the picture shows (place_piece),
// and on the screen: the checker is erased from the top of the stack it
// leaves, then drawn on top of the stack it joins. A checker that comes from
// nowhere (from = -1) or is borne off is drawn or erased only where it
// stands. At a debug level above 3 each cell is marked before it is drawn,
// and waits for a key (so do the drawings below).
void move_checker(board_array& shown, int from, int to, colour_code colour, bool flip, int debug_level = 0);

// Shows a move played from the position `before`, step by step, each step
// held for a watcher: a blot hit goes to its side's bar first.
void show_move(const board_array& before, const checker_move& m, bool flip, pacer& pace, int debug_level);

// Changes the checkers the picture shows, and the pip counts beside it, from
// those of `from` to those of `to`, each stack grown or cut at its top. For
// a position being typed in, and back.
void show_checkers(const board_array& from, const board_array& to, bool flip, int debug_level);

// Draws the board anew with the checkers of `b` and the cube, the dice
// boxes empty: for a position loaded, or a game taken back.
void show_board_anew(const board_array& b, cube_owner_code owner, int cube_value, bool flip, int debug_level,
                     const side_notes& notes);

// Lays out the starting position on an empty board, drawing each checker as
// it is placed.
void show_set_up_position(bool flip, int debug_level);
