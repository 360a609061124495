// Code page 437: the glyph of every code as Unicode, an ASCII stand-in for
// terminals that cannot show it, and the way back from a typed character.
#pragma once

#include <cstdint>

// The Unicode character of a code page 437 code (0 shows as a space).
char32_t cp437_to_unicode(std::uint8_t code);

// The code page 437 code of a typed character: printable ASCII as itself,
// other characters by the table's upper half (128-255); -1 when none. The
// glyphs of the control codes (1-31, 127) are not mapped back, so typing one
// never acts as Enter, Backspace or another control key.
int cp437_from_unicode(char32_t u);

// How a code shows without Unicode: `acs` is the letter of the terminal's
// line-drawing set (as in the curses ACS_ names: 'l' upper left corner, 'q'
// horizontal line...) or 0; `ascii` is the plain character to use when there
// is no line-drawing letter, or when the terminal has no such set. Double
// lines become single ones. Both are printable ASCII.
struct ascii_glyph {
    char ascii;
    char acs;
};
ascii_glyph cp437_to_ascii(std::uint8_t code);
