// The debugging switch of the process, and the dumps of a board's counters.
#pragma once

#include "engine/board.h"

// The switch is process-wide on purpose, and read-only outside this file.
// The debug level is read deep down, by the move parser and the board
// picture (every checker it draws) as they work, and changed by the "debug"
// command in the middle of a game. Passing it through every move and draw
// would thread a setting through code that otherwise knows nothing of it.
// It is set from the command line at start-up and by the "debug" command.
extern const int& debug_level;  // each -D adds 1; 3 dumps evaluations, 4+ pauses displays

// Sets debug_level; at level 3 every position the move search scores is
// dumped first (see ui/search_display.h).
void set_debug_level(int level);

// The white, black and hits counters of every point on the dump rows.
void dump_counters(const board_array& b);
