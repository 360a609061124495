// The move search with its evaluator as a parameter, so that tests can walk
// the same candidates with an evaluator of their own. search_black and
// search_white call these with eval_black and eval_white.
#pragma once

#include "engine/board.h"

using evaluator = i16 (*)(const board_array& scratch, i16 evaluated);

void search_black_using(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval);
void search_white_using(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval);
