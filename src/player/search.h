// The exhaustive move search: COUNT_DICE sets `count` to how many dice the
// roll lets the side use; CHOOSE_MOVE writes the best move of `count` steps,
// in move notation, into `text`.
#pragma once

#include <functional>

#include "engine/board.h"
#include "engine/move.h"
#include "player/i16.h"

enum search_mode { COUNT_DICE = 0, CHOOSE_MOVE = 1 };

// How many dice the roll lets `colour` use in `position`: what a
// COUNT_DICE search stores, without telling any hooks.
int count_dice(const board_array& position, colour_code colour, int die1, int die2);

// One finished search: the position and dice it was asked about, the mode,
// the count (as stored by mode 0 or read by mode 1) and, in mode 1, the move
// written. The position is as it was asked about, unchanged by the search.
struct search_call {
    colour_code colour;
    const board_array& position;
    int die1;
    int die2;
    search_mode mode;
    int count;
    const char* text;  // null in mode 0
};

// What a choosing search tells about itself as it runs: it has become long
// (its 81st candidate is being scored), and it has ended.
enum class search_progress { long_search, finished };

// What the callers of a search may watch. Each hook is called only when
// set; a default search_hooks watches nothing.
struct search_hooks {
    // At the end of every search (mode 0 and mode 1).
    std::function<void(const search_call& call)> observer;
    // Every candidate scored: its start points in the board's numbering, its
    // dice, its length and its score, in the order of the walk.
    std::function<void(const int* starts, const int* dice, int length, i16 score)> candidate_observer;
    // A long search, and the end of every choosing search.
    std::function<void(colour_code colour, search_progress progress)> progress;
    // Every position scored, before it is scored, as a scratch board in the
    // board's numbering (the blots hit counted in `hits`).
    std::function<void(const board_array& scratch)> position_dump;
};

// The classic player's choice of a move of `count` steps (count as a
// COUNT_DICE search found it), also written into `text`.
checker_move classic_search(const board_array& position, colour_code colour, int die1, int die2, int count, char* text,
                            const search_hooks& hooks = {});

// Either mode for one colour in `position`.
void search_black(const board_array& position, int die1, int die2, search_mode mode, int& count, char* text,
                  const search_hooks& hooks = {});
void search_white(const board_array& position, int die1, int die2, search_mode mode, int& count, char* text,
                  const search_hooks& hooks = {});

// The room a move text needs: four steps of "ss/d" with the blanks between
// them, and the end. Every text a search or the book writes fits.
constexpr int MOVE_TEXT_SIZE = 20;

// The chosen move in move notation, from its start points (board numbering)
// and dice; count is its number of steps. `text` has MOVE_TEXT_SIZE chars.
void write_move_text(const int* starts, const int* dice, int count, char* text);
