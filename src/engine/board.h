// A position's numbering and checkers, and the starting position.
#pragma once

#include <array>
#include <cstdint>


// The two sides. Their numeric codes (White 0, Black 1) show only where a
// code is written out: the cube owner and the game result.
enum class colour_code : std::uint8_t { white = 0, black = 1 };
constexpr colour_code WHITE = colour_code::white;
constexpr colour_code BLACK = colour_code::black;

constexpr colour_code opponent(colour_code c) { return c == WHITE ? BLACK : WHITE; }

// One point: checkers of each colour, and opponent blots hit there by the
// move being built (scratch boards only; always 0 on a position in play).
struct point_counts {
    int white;
    int black;
    int hits;

    bool operator==(const point_counts&) const = default;
};

// Index 0 is Black's bar, 25 White's bar. Black moves up from 1 to 24 and
// bears off above 24; White moves down from 24 to 1 and bears off below 1.
// Borne-off checkers are not stored.
using board_array = std::array<point_counts, 26>;

constexpr int BOARD_POINTS = 26;
constexpr int BLACK_BAR = 0;
constexpr int WHITE_BAR = 25;

// The counter of one colour on a point: WHITE selects `white`, BLACK `black`.
inline int& count_of(point_counts& p, colour_code colour) { return colour == WHITE ? p.white : p.black; }
inline int count_of(const point_counts& p, colour_code colour) { return colour == WHITE ? p.white : p.black; }

inline const char* colour_name(colour_code colour) { return colour == BLACK ? "Black" : "White"; }

// One checker of the starting position.
struct placement {
    int point;
    colour_code colour;
};
constexpr int STARTING_CHECKERS = 30;

// The 30 checkers of the starting position in the order they are laid out:
// five passes over the eight stacks, so that the stacks grow side by side.
const std::array<placement, STARTING_CHECKERS>& starting_order();

// The starting position, as a board of its own.
board_array starting_position();

// Moves one checker of `colour` from `from` to `to` on `b`. from = -1 is a
// new checker; a `to` beyond the colour's home end is a checker borne off.
// Checks no rule and draws nothing: whoever shows the board draws around
// the move.
void place_piece(board_array& b, int from, int to, colour_code colour);
