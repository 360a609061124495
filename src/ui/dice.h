// The dice: faces in their boxes, rolled or typed, and the announcement.
#pragma once

#include "engine/board.h"

// Box 1 is the upper box; any other number the lower. Draws a random
// orientation on every call, also for a value outside 1 to 6 (drawn as nothing).
void draw_die(int box, int value);

// Where the dice of a turn come from: rolled from the random generator, or
// typed in (-R; the opening roll is always rolled).
enum class dice_source { rolled, typed };

// Rolls (or reads) the dice of `colour`, shows them and writes the
// announcement on its message row; message_column is the announcement's
// visible length.
void roll_dice(colour_code colour, dice_source source, int& die1, int& die2, int& message_column);
