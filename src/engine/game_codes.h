// The codes of a game under way: who owns the doubling cube, and how the
// game stands (where a colour is meant the code is that colour's code,
// White 0, Black 1, and the third state is 2); and the cube's rules.
#pragma once

#include "engine/board.h"

enum class cube_owner_code : std::uint8_t { white = 0, black = 1, centred = 2 };
enum class game_result_code : std::uint8_t { won_by_white = 0, won_by_black = 1, goes_on = 2 };

constexpr cube_owner_code CUBE_WHITE = cube_owner_code::white;
constexpr cube_owner_code CUBE_BLACK = cube_owner_code::black;
constexpr cube_owner_code CUBE_CENTRED = cube_owner_code::centred;
constexpr game_result_code WON_BY_WHITE = game_result_code::won_by_white;
constexpr game_result_code WON_BY_BLACK = game_result_code::won_by_black;
constexpr game_result_code GAME_GOES_ON = game_result_code::goes_on;

constexpr cube_owner_code cube_owned_by(colour_code colour) { return colour == BLACK ? CUBE_BLACK : CUBE_WHITE; }
constexpr game_result_code won_by(colour_code colour) { return colour == BLACK ? WON_BY_BLACK : WON_BY_WHITE; }

// The winner of a finished game.
constexpr colour_code winner_of(game_result_code result) { return result == WON_BY_BLACK ? BLACK : WHITE; }

// The cube is turned from 1 up to this value and no higher.
constexpr int MAX_CUBE_VALUE = 64;

constexpr bool cube_at_limit(int cube_value) { return cube_value >= MAX_CUBE_VALUE; }

// A side controls the cube while it owns it or the cube is centred.
constexpr bool controls_cube(colour_code colour, cube_owner_code cube_owner)
{
    return cube_owner == cube_owned_by(colour) || cube_owner == CUBE_CENTRED;
}

// A side may double when the cube can still go up and the side controls it.
constexpr bool may_double(colour_code colour, cube_owner_code cube_owner, int cube_value)
{
    return !cube_at_limit(cube_value) && controls_cube(colour, cube_owner);
}

// Why a side may not double before its roll, if it may not: the Crawford
// game is played without the cube, the cube goes no higher than its limit,
// and only the side that controls it turns it.
enum class double_bar { none, crawford_game, cube_at_limit, not_in_control };
constexpr double_bar double_bar_of(colour_code colour, cube_owner_code cube_owner, int cube_value, bool crawford)
{
    if (crawford)
        return double_bar::crawford_game;
    if (cube_at_limit(cube_value))
        return double_bar::cube_at_limit;
    if (!controls_cube(colour, cube_owner))
        return double_bar::not_in_control;
    return double_bar::none;
}

// The numeric code, where one is written out.
constexpr int code_of(colour_code c) { return static_cast<int>(c); }
constexpr int code_of(cube_owner_code c) { return static_cast<int>(c); }
