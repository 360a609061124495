// The dice: faces in their boxes, rolled or typed, and the announcement.
#pragma once

#include "engine/board.h"
#include "engine/dice_roll.h"
#include "ui/pace.h"

// Box 1 is the upper box; any other number the lower. A value outside 1 to
// 6 draws nothing.
void show_face(int box, die_face face);

// A face with its orientation drawn from `dice`, also for a value outside
// 1 to 6 (which is drawn as nothing).
void draw_die(random_stream& dice, int box, int value);

// A rolled turn's dice flickering in their boxes, each pass held for a
// watcher; the last pass stays.
void show_roll(const rolled_dice& roll, pacer& pace);

// One side's opening die flickering in its box, each face held for a
// watcher; the last stays.
void show_opening_die(int box, const opening_die& die, pacer& pace);

// Where the dice of a turn come from: rolled from the random generator, or
// typed in (-R; the opening roll is always rolled).
enum class dice_source { rolled, typed };

// Asks for the dice on row 18 until two numbers from 1 to 6 are typed.
void read_typed_dice(int& die1, int& die2);

// The announcement of `colour`'s roll on its message row; answers its
// visible length, where the move is added to it.
int announce_roll(colour_code colour, int die1, int die2);
