#include "ui/dice.h"

#include "engine/random.h"

// Placeholder until the dice land.
void draw_die(i16, i16) { random_mod(2); }
void roll_dice(i16& die1, i16& die2, i16& message_column) { die1 = random_die(); die2 = random_die(); message_column = 0; }
