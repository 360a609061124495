// The roll-prompt commands: roll, quit, double and the debugging commands.
#pragma once

#include "engine/board.h"
#include "engine/game_codes.h"

// What play lends the interpreter for one call.
struct turn_context {
    char* pre_command;  // 80-character command buffer
    cube_owner_code& cube_owner;
    i16& cube_value;
    bool flip_display;
    i16 turn;
    game_result_code& game_result;
    i16& die1;
    i16& die2;
    bool black_is_computer;
    bool white_is_computer;
};

// 1: go on to the roll (or end the game when game_result is no longer
// GAME_GOES_ON);
// 0: show the prompt again.
i16 do_command(turn_context& context);
