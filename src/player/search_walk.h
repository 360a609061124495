// The move search written plainly on a scratch board, with its evaluator as a
// parameter, so that tests can walk the same candidates with an evaluator of
// their own. search_black and search_white walk the same candidates in the
// same order on a mover_board, and use this walk with eval_black and
// eval_white at debug level 3, where every scored position is shown.
#pragma once

#include "engine/board.h"

using evaluator = i16 (*)(const board_array& scratch, i16 evaluated);

void search_black_using(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval);
void search_white_using(i16 die1, i16 die2, i16 mode, i16& count, char* text, evaluator eval);

// The best candidate so far. Only a strictly greater score replaces it, so
// among equal scores the first candidate stays; the first candidate is kept
// whatever it scores, so a move is always named.
struct best_candidate {
    bool found;
    i16 score;
    i16 starts[4];
    i16 dice[4];
};

inline void keep_if_better(best_candidate& best, i16 score, const i16* starts, const i16* dice, int length)
{
    if (best.found && score <= best.score)
        return;
    best.found = true;
    best.score = score;
    for (int i = 0; i < length; ++i) {
        best.starts[i] = starts[i];
        best.dice[i] = dice[i];
    }
}

// The dice slots of a pass: die1, die2, die1, die2, the first two exchanged
// in pass 1 of a non-double.
inline void fill_dice_slots(i16* dice, i16 die1, i16 die2, int pass)
{
    dice[0] = pass == 0 ? die1 : die2;
    dice[1] = pass == 0 ? die2 : die1;
    dice[2] = die1;
    dice[3] = die2;
}

// The chosen move in move notation, from its start points (board numbering)
// and dice; count is its number of steps.
void write_move_text(const i16* starts, const i16* dice, i16 count, char* text);

// Called for every candidate that search_black and search_white score, when
// set (for tests): its start points in the board's numbering, its dice and
// length, and its score.
extern void (*candidate_observer)(const i16* starts, const i16* dice, int length, i16 score);
