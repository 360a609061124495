// The codes of a game under way: who owns the doubling cube, and how the
// game stands. Where a colour is meant the code is that colour's code.
#pragma once

#include "engine/board.h"

enum cube_owner_code : i16 { CUBE_WHITE = WHITE, CUBE_BLACK = BLACK, CUBE_CENTRED = 2 };
enum game_result_code : i16 { WON_BY_WHITE = WHITE, WON_BY_BLACK = BLACK, GAME_GOES_ON = 2 };

inline cube_owner_code cube_owned_by(i16 colour) { return colour == BLACK ? CUBE_BLACK : CUBE_WHITE; }
inline game_result_code won_by(i16 colour) { return colour == BLACK ? WON_BY_BLACK : WON_BY_WHITE; }
