// What a run keeps for its screen from game to game (the pace of play,
// the debug level and the tutor), and the dumps of a board's counters.
#pragma once

#include "engine/board.h"
#include "ui/pace.h"

// The run makes it from the command line (-W, -D, -T) and lends it to each
// game, which hands on to the screen what it needs: the pace to what holds
// a moment, the level to what draws or reads a move.
struct run_view {
    pacer pace;
    // Each -D adds 1, and the "debug" command cycles it from 0 to 3: 3
    // dumps every position a search scores; 4 and up marks every checker
    // drawn and shows each group of a move read, each waiting for a key.
    int debug_level = 0;
    // -T, and the "tutor" command at either prompt: the tutor questions a
    // person's costly move or cube decision before it is played.
    bool tutor_on = false;
};

// The white, black and hits counters of every point on the dump rows.
void dump_counters(const board_array& b);
