// The move search and the evaluation written plainly, as the rules read,
// on a scratch board: the reference the program's search is checked
// against. Slow, and shares nothing with the program but the legality
// primitives and write_move_text.
#pragma once

#include <functional>

#include "engine/board.h"
#include "player/i16.h"
#include "player/search_hooks.h"

// The evaluation of a scratch position just after a move of `colour`, step
// by step, in the mover's own numbering (point i is i for Black, 25 - i for
// White).
int reference_eval(colour_code colour, const board_array& scratch);

// Scores a candidate: the scratch board after its steps, and how many
// candidates the search scored before it.
using reference_evaluator = std::function<i16(const board_array& scratch, int evaluated)>;

// The plain walk of every sequence of legal steps with the primitives,
// finished sequences checked with bar_rule_ok, in `position`, on a scratch
// copy of it. Counting sets `count`; choosing writes the first best move of
// `count` steps by `eval` into `text`.
void reference_search(const board_array& position, colour_code colour, int die1, int die2, search_task task,
                      int& count, char* text, const reference_evaluator& eval);

// reference_search with reference_eval.
void reference_search(const board_array& position, colour_code colour, int die1, int die2, search_task task,
                      int& count, char* text);
