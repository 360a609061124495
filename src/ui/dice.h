// The dice: faces in their boxes, rolled or typed, and the announcement.
#pragma once

#include "engine/board.h"
#include "engine/dice_roll.h"

// Box 1 is the upper box; any other number the lower. A value outside 1 to
// 6 draws nothing.
void show_face(int box, die_face face);

// show_face with an orientation drawn from the run's stream, also for a
// value outside 1 to 6.
void draw_die(int box, int value);

// One side's opening die flickering in its box, each face held for a
// watcher; the last stays.
void show_opening_die(int box, const opening_die& die);

// Where the dice of a turn come from: rolled from the random generator, or
// typed in (-R; the opening roll is always rolled).
enum class dice_source { rolled, typed };

// Rolls (or reads) the dice of `colour`, shows them and writes the
// announcement on its message row; message_column is the announcement's
// visible length.
void roll_dice(colour_code colour, dice_source source, int& die1, int& die2, int& message_column);
