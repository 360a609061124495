// The commands typed at the two prompts: at the roll prompt roll, quit,
// double, help, the cube hint, the tutor's switch, the take-back and the
// debugging commands; at the move prompt those words that are not a move.
#pragma once

#include "engine/board.h"
#include "engine/game_codes.h"
#include "engine/table.h"
#include "ui/command_buffer.h"
#include "ui/side_notes.h"

// What play lends the interpreter for one call: the game to read, the line
// typed, and the game's random stream, which the faces "forceroll" shows
// draw their orientations from.
struct turn_context {
    command_buffer& typed_line;
    const table& game;
    random_stream& dice;
    bool flip_display;
    int& debug_level;      // the run's: the "debug" command changes it
    bool& tutor_on;        // the run's: the "tutor" command switches it
    const side_notes& notes;  // the run's notes beside the board, drawn again with it after a load
    board_array loaded{};  // the position a load ended with (command_result::loaded)

    colour_code turn() const { return game.state().on_roll; }
};

enum class command_result {
    go_on,           // on to the roll
    ask_again,       // show the prompt again
    not_understood,  // no command: the answer is on row 18, over what the row held; show the prompt again
    quit,            // the side on roll gives the game up (it said so at the quit question)
    double_offered,  // the side on roll offers a double
    loaded,          // a position was typed in: `loaded` holds it, drawn on the board; the game takes it
    take_back,       // undo or back: the person takes back their last decision
};

// Carries out the command in typed_line (matched without regard to case;
// the text is lowered in place). Text that is no command does nothing but
// answer on row 18: a move, that the roll comes first; anything else, that
// it was not understood. What changes the game (a quit, a double, a
// position loaded) is left to the game, which the answer names.
command_result do_command(turn_context& context);

enum class move_prompt_result {
    a_move,      // not a word of the move prompt: the text is a move
    done,        // a command was carried out: show the prompt again
    quit,        // the side on roll gives the game up
    take_back,   // undo or back: the person takes back their last decision
};

// The words understood at "Your move: " besides a move, matched without
// regard to case (typed_line is left as typed): q or quit opens the quit
// dialogue, a double is refused (it comes before the roll), help or ?
// shows the help, hint shows the judge's best moves for the roll with their
// equities, id shows the position's IDs with the dice of the turn, tutor
// turns the tutor on or off, undo or back asks for a take-back.
move_prompt_result do_move_prompt_command(turn_context& context);
