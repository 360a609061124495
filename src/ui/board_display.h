// The board picture: frame, point numbers, dice boxes, the doubling cube and
// single checkers, in either orientation (flip 1 when the human plays White).
#pragma once

#include "engine/board.h"
#include "screen/layout.h"

constexpr i16 ATTR_WHITE_CHECKER = 7;
constexpr i16 ATTR_BLACK_CHECKER = 6;
constexpr i16 GLYPH_WHITE = 2;  // filled smiling face
constexpr i16 GLYPH_BLACK = 1;  // outlined smiling face

// The row of the announcements of `colour`.
inline i16 message_row(i16 colour) { return colour == WHITE ? WHITE_MESSAGE_ROW : BLACK_MESSAGE_ROW; }

// Clears the screen and draws the empty board and the two dice boxes.
void draw_board(i16 flip);

// Draws the cube for owner 0 (White), 1 (Black) or centred (any other value).
void draw_cube(i16 owner, i16 value, i16 flip);

// Draws one glyph at the place of the topmost checker of `colour` on `point`,
// found from the point's current count of that colour.
void move_piece(i16 point, i16 colour, i16 glyph, i16 attribute, i16 flip);

// The checker drawer of the live board (see set_checker_drawer): a checker
// shown is drawn in its colour's glyph, one not shown is erased.
void draw_checker(i16 point, i16 colour, bool shown, i16 flip);
