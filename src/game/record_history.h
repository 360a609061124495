// A game's record made again from its table: the events of the table's
// history, in the order play tells them, so that a game read back from a
// file is written as play would have written it.
#pragma once

#include "engine/table.h"
#include "game/record.h"

// Begins game `number` in `g` with the table's score before the game and
// records every action of its history; a roll not followed by its move (a
// quit at the move prompt) is left out, as play leaves it out.
void record_history(game_record& g, int number, const table& t);
