// Taking back a person's decisions: the table walked back to the last
// decision the person made, and the game's events told again from what
// stands, for the record.
#pragma once

#include "engine/board.h"
#include "engine/table.h"
#include "game/game.h"

// Whether action k of the table's history is a decision of the person
// playing `person`: a roll they chose at the roll prompt (not the one after
// a double of theirs was taken, nor a shut-out turn), a double they
// offered, a move they typed (not one the dice left no choice of), or their
// answer to a double.
bool is_decision_of(const table& t, std::size_t k, colour_code person);

// Walks the table back to just before the person's last decision (the
// computer's actions after it go too), so that the person makes that
// decision again; the random stream comes back with each roll undone, so
// the same dice come again. A position typed in is as far as a take-back
// goes. False, with the table unchanged, when there is nothing to take
// back.
bool take_back(table& t, colour_code person);

// Tells the hooks the game's events from the table's history, as they were
// told when they happened: the opening roll, each roll with its move, each
// shut-out turn, each double with its answer, each position typed in.
void tell_history(const table& t, const game_hooks& hooks);
