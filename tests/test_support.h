// Helpers shared by the unit tests: a fresh console, scripted input, and
// readable views of the in-memory screen.
#pragma once

#include <ostream>
#include <string>

#include "engine/board.h"
#include "screen/console.h"
#include "screen/console_testing.h"

// Colours print by name in test messages.
inline std::ostream& operator<<(std::ostream& out, colour_code c) { return out << colour_name(c); }

// The position a test sets up and hands to the code under test.
extern board_array board;

// Blank screen, cursor at (0, 0), empty board, scripted input (nothing left).
void fresh_console(const char* input = "", bool line_editor = false);

// The characters of one row, or of part of it.
std::string row_text(int row, int from = 0, int length = SCREEN_COLS);

// The row with trailing spaces removed.
std::string row_trimmed(int row);

int cell_char(int row, int col);
int cell_attr(int row, int col);

// A board from a list of (point, white, black) triples; everything else empty.
struct point_setup {
    int point;
    int white;
    int black;
};
board_array make_board(std::initializer_list<point_setup> points);

// The board mirrored through the point numbering: point i takes point 25 - i
// with the colours exchanged.
board_array mirror(const board_array& b);

// A move in notation seen from the other side: the start point p of each
// group ("p/d" or "p/d/e") becomes 25 - p; the dice stay.
std::string mirrored_move(const std::string& text);

// The starting position.
board_array starting_board();

// A readable name for a parameterized case: its number, then the letters
// and digits of `text` (anything else becomes an underscore).
std::string case_name(std::size_t index, const std::string& text);

// The opening roll that play will make from the given generator state, and
// the book move of the side that starts.
struct opening_roll {
    int die1, die2;
    colour_code starter;
};
opening_roll predict_opening(std::uint32_t state);

// The state of a stream after `draws` draws from `state`, and the number the
// next draw from `state` gives.
std::uint32_t state_after_draws(std::uint32_t state, int draws);
int next_draw(std::uint32_t state);
std::string opening_book_move(const opening_roll& opening);
