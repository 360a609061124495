// Pacing of the play for a person watching it (-W): the screen is held for a
// moment wherever a watcher follows the game. Only timing changes: nothing
// is drawn, read or rolled differently, so the games stay the same.
#pragma once

enum class pace_moment {
    die_face,       // each face of the flickering dice
    checker,        // each checker step of a move
    double_answer,  // a double and its answer
    turn_end,       // the computer's announced move, before the next roll
    game_end,       // the end message between the games of a counted run
};

// Holds the screen for the moment's time when pacing is on; otherwise, and
// without a terminal, it returns at once.
void pace(pace_moment moment);
