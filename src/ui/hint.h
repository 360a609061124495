// The hint at the move prompt: the move the computer would play for the
// person's roll in the person's position, found as the computer's player
// finds it (level 1: the opening book for the game's first move, the search
// otherwise; level 2: its network's search), and the next best few with
// their scores.
#pragma once

#include "engine/board.h"
#include "player/computer_player.h"
#include "player/search.h"

constexpr int HINT_MOVES = 5;  // the computer's move and up to four more

struct hint_move {
    char text[MOVE_TEXT_SIZE];  // in move notation, as the computer writes it
    int score;      // the level's score, higher is better for the mover (level 2: equity x 10,000)
    bool from_book; // the opening book's move
};

struct hint_list {
    hint_move moves[HINT_MOVES];
    int count;  // 0 when the roll cannot be played at all
};

// The moves of `colour` for the roll in `position`, each leading to a
// different position: first the computer's choice (for the opening move the
// book's), then the search's best others by score; among equal scores the
// one the search reaches first comes first. Nothing changes: not the board,
// not the dice, not the random numbers.
hint_list best_moves(computer_player& player, const board_array& position, colour_code colour, int die1, int die2,
                     bool opening_move = false);

// Shows best_moves on the rows below the prompt.
void show_hint(computer_player& player, const board_array& position, colour_code colour, int die1, int die2,
               bool opening_move = false);
