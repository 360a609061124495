// The board picture: frame, point numbers, dice boxes, the doubling cube and
// single checkers, in either orientation (flip 1 when the human plays White).
#pragma once

#include <cstdint>

using i16 = std::int16_t;

constexpr i16 ATTR_TEXT = 7;
constexpr i16 ATTR_NOTICE = 13;
constexpr i16 ATTR_FRAME = 12;
constexpr i16 ATTR_GREEN = 10;
constexpr i16 ATTR_NUMBERS = 4;
constexpr i16 ATTR_WHITE_CHECKER = 7;
constexpr i16 ATTR_BLACK_CHECKER = 6;
constexpr i16 ATTR_DEBUG_MARK = 1;
constexpr i16 ATTR_BLINK = 128;
constexpr i16 GLYPH_WHITE = 2;  // filled smiling face
constexpr i16 GLYPH_BLACK = 1;  // outlined smiling face

// Clears the screen and draws the empty board and the two dice boxes.
void draw_board(i16 flip);

// Draws the cube for owner 0 (White), 1 (Black) or centred (any other value).
void draw_cube(i16 owner, i16 value, i16 flip);

// Draws one glyph at the place of the topmost checker of `colour` on `point`,
// found from the point's current count of that colour.
void move_piece(i16 point, i16 colour, i16 glyph, i16 attribute, i16 flip);
