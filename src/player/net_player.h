// The computer's level, and the level-2 player: its move by the network over
// the move search's candidates, and its cube decisions.
#pragma once

#include "engine/board.h"
#include "engine/game_codes.h"
#include "player/search.h"

// Level 1 is the classic player (its evaluation, its opening book, pip
// count cube decisions); level 2 the network. A process-wide switch, set
// once from the command line; level 1 until then.
enum class computer_level { classic = 1, network = 2 };
void set_computer_level(computer_level level);
computer_level current_computer_level();

// Level 2's move: the search's candidates of `count` steps (count as the
// COUNT_DICE search found it), each distinct position after the move scored
// once by the network, the first of the best, also written into `text`. The
// hooks see the search as they see the classic one.
checker_move net_search(const board_array& position, colour_code colour, int die1, int die2, int count, char* text,
                        const search_hooks& hooks = {});

// A collector (as candidate_walk.h describes one) reached through virtual
// calls, for walks that are not hot, such as the hint's.
struct candidate_collector {
    virtual ~candidate_collector() = default;
    virtual bool wants(int score) const = 0;
    virtual void keep(const int* starts, const int* dice, int length, int score) = 0;
};

// The candidates net_search walks, with the scores it gives them, handed to
// `collector` instead of its own choice of the first best.
void net_walk(const board_array& position, colour_code colour, int die1, int die2, int count,
              candidate_collector& collector);

// How many distinct positions the last net_search scored.
int net_positions_scored();

// The computer's move in `position` at a level, written into `text`:
// level 1 takes its opening book on the first turn of a game and its search
// after; level 2 searches always. Answers the move searched; the book's
// move is only its text (the answer has no steps then).
checker_move level_choose_move(computer_level level, const board_array& position, colour_code colour, int die1,
                               int die2, int count, bool first_turn, char* text, const search_hooks& hooks = {});

// A level's cube decisions in `position`.
bool level_wants_double(computer_level level, const board_array& position, colour_code colour,
                        cube_owner_code cube_owner, int cube_value);
bool level_takes_double(computer_level level, const board_array& position, colour_code colour);

// The same at the level in force.
checker_move computer_choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                                  bool first_turn, char* text, const search_hooks& hooks = {});
bool computer_wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                           int cube_value);
bool computer_takes_double(const board_array& position, colour_code colour);
