// What the callers of a move search may watch, and the record of one
// finished search that its observer is handed.
#pragma once

#include <functional>

#include "engine/board.h"

// What a search does: count the dice a roll lets the side use, or choose a
// move of that many steps. The codes are those the signature hashes.
enum class search_task { count_dice = 0, choose_move = 1 };

// One finished search: the position and dice it was asked about, its task,
// the count (as found by the counting search or read by the choosing one)
// and, for a choice, the move written. The position is as it was asked
// about, unchanged by the search.
struct search_call {
    colour_code colour;
    const board_array& position;
    int die1;
    int die2;
    search_task task;
    int count;
    const char* text;  // null when counting
};

// What a choosing search tells about itself as it runs: it has become long
// (its 81st candidate is being scored), and it has ended.
enum class search_progress { long_search, finished };

// What the callers of a search may watch. Each hook is called only when
// set; a default search_hooks watches nothing.
struct search_hooks {
    // At the end of every search, counting or choosing.
    std::function<void(const search_call& call)> observer;
    // Every candidate scored: its start points in the board's numbering, its
    // dice, its length and its score, in the order of the walk. Each scorer
    // has its own score type; every one of them is exact as a double.
    std::function<void(const int* starts, const int* dice, int length, double score)> candidate_observer;
    // A long search, and the end of every choosing search.
    std::function<void(colour_code colour, search_progress progress)> progress;
    // Every position scored, before it is scored, as a scratch board in the
    // board's numbering (the blots hit counted in `hits`).
    std::function<void(const board_array& scratch)> position_dump;
};
