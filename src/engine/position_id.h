// GNU Backgammon's Position ID and Match ID: a position, and the cube, dice
// and score around it, as short Base64 texts that other programs read.
#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/game_codes.h"

constexpr int POSITION_ID_LENGTH = 14;
constexpr int MATCH_ID_LENGTH = 12;

// The position seen by the side on roll. The key holds first the other
// side's checkers, then those of the side on roll, each side from its own
// 1-point to its 24-point and then its bar (White's own point i is board
// point i, Black's is board point 25 - i).
std::string position_id(const board_array& b, colour_code on_roll);

// True when the text is POSITION_ID_LENGTH Base64 characters and nothing
// more: the shape of a Position ID, whether or not it spells a position.
bool is_position_id_text(const char* text);

enum class position_id_fault {
    none,
    not_an_id,           // not 14 Base64 characters that spell a position
    too_many_checkers,   // more than 15 checkers of a side
    point_held_by_both,  // a point with checkers of both sides
};

// Reads a Position ID for the side on roll into `b` (the `hits` counters
// 0). On a fault `b` is left as it was.
position_id_fault read_position_id(const char* text, colour_code on_roll, board_array& b);

// What the Match ID tells besides the position. White is GNU Backgammon's
// player 0, Black its player 1. velk plays without the Jacoby rule, money
// games (no match length) or matches to 1 to 99 points.
struct match_key {
    int cube_value = 1;
    cube_owner_code cube_owner = CUBE_CENTRED;
    colour_code on_roll = WHITE;
    colour_code to_act = WHITE;           // the side that must act: the opponent while a double is offered
    bool double_offered = false;
    int die1 = 0;                 // 0: not rolled
    int die2 = 0;
    std::int32_t white_score = 0;  // points so far; the key holds at most 32767
    std::int32_t black_score = 0;
    int match_length = 0;  // 0: money play
    bool crawford = false;  // the Crawford game of a match
};

std::string match_id(const match_key& m);

// Reads a Match ID; false when the text is not one (a game not under way,
// dice outside 0 to 6), or not a score that can be played: a score that has
// reached the match length, a Crawford game in money play or with neither
// side one point away.
bool read_match_id(const char* text, match_key& m);
