// The debugging and pacing switches of the process, and the dumps of a
// board's counters.
#pragma once

#include "engine/board.h"

// The switches are process-wide on purpose, and read-only outside this
// file. The debug level is read deep down, by the move parser and the board
// picture as they work, and changed by the "debug" command in the middle of
// a game; pacing holds the screen at every moment a watcher follows, from
// the dice to the checker steps. Passing either through every move, draw
// and roll would thread a setting through code that otherwise knows nothing
// of it. Both are set from the command line at start-up; the debug level
// also by the "debug" command.
extern const int& debug_level;  // each -D adds 1; 3 dumps evaluations, 4+ pauses displays
extern const bool& paced_play;  // -W: the play is paced for a watcher in a terminal
// The tutor (-T, and the "tutor" command at either prompt) questions a
// person's costly move or cube decision before it is played.
extern const bool& tutor_on;

// Sets debug_level; at level 3 every position the move search scores is
// dumped first (see ui/search_display.h).
void set_debug_level(int level);
void set_paced_play(bool paced);
void set_tutor(bool on);

// The white, black and hits counters of every point on the dump rows.
void dump_counters(const board_array& b);
