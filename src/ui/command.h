// The commands typed at the two prompts: at the roll prompt roll, quit,
// double, help and the debugging commands; at the move prompt those words
// that are not a move.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/game_codes.h"
#include "ui/command_buffer.h"

// What play lends the interpreter for one call.
struct turn_context {
    command_buffer& pre_command;
    cube_owner_code& cube_owner;
    int& cube_value;
    bool flip_display;
    colour_code turn;
    game_result_code& game_result;
    int& die1;
    int& die2;
    bool black_is_computer;
    bool white_is_computer;
    std::int32_t white_points = 0;  // won in the run so far, for the Match ID
    std::int32_t black_points = 0;
    bool opening_move = false;  // the game's first move, which the computer takes from its book
};

enum class command_result {
    go_on,          // on to the roll, or the game ends when game_result is no longer GAME_GOES_ON
    ask_again,      // show the prompt again
    not_understood, // no command: the answer is on row 18, over what the row held; show the prompt again
};

// Carries out the command in pre_command (matched without regard to case;
// the text is lowered in place). Text that is no command does nothing but
// answer on row 18: a move, that the roll comes first; anything else, that
// it was not understood.
command_result do_command(turn_context& context);

enum class move_prompt_result {
    a_move,      // not a word of the move prompt: the text is a move
    done,        // a command was carried out: show the prompt again
    game_ended,  // a quit ended the game (game_result says who won)
};

// The words understood at "Your move: " besides a move, matched without
// regard to case (pre_command is left as typed): q or quit opens the quit
// dialogue, a double is refused (it comes before the roll), help or ?
// shows the help, hint shows the computer's move for the roll and the next
// best few, id shows the position's IDs with the dice of the turn.
move_prompt_result do_move_prompt_command(turn_context& context);

// The side to move offers a double: refused with a message on its row when
// the cube is at its limit or the opponent holds it (ask again); otherwise
// the opponent answers, by key or as the computer, and the cube is turned
// or the game ends for the doubler (go on).
command_result offer_double(turn_context& context);
