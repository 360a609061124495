// Doubling-cube decisions from the pip counts of the live board.
#pragma once

#include "engine/board.h"
#include "engine/game_codes.h"

void pip_counts(i16 colour, i16& black_pips, i16& white_pips, i16& lead, i16& own);

// Writes "double" or the empty text into pre_command.
void want_double(i16 colour, char* pre_command, cube_owner_code cube_owner, i16 cube_value);

// 'Y' to accept a double offered to `colour`, 'N' to decline.
char take_double(i16 colour);
