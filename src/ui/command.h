// The roll-prompt commands: roll, quit, double and the debugging commands.
#pragma once

#include "engine/board.h"

// What play lends the interpreter for one call.
struct turn_context {
    char* pre_command;  // 80-character command buffer
    i16& cube_owner;
    i16& cube_value;
    i16 flip_display;
    i16 turn;
    i16& game_result;
    i16& die1;
    i16& die2;
    i16 black_is_computer;
    i16 white_is_computer;
};

// 1: go on to the roll (or end the game when game_result is no longer 2);
// 0: show the prompt again.
i16 do_command(turn_context& context);
