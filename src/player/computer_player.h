// The computer's players behind one interface: the classic player (level 1)
// and the network's (level 2). Each seat the computer plays has a player of
// its own; a player keeps whatever it needs between its moves.
#pragma once

#include <memory>

#include "engine/board.h"
#include "engine/game_codes.h"
#include "engine/move.h"
#include "player/match_context.h"
#include "player/search.h"

// Level 1 is the classic player (its evaluation, its opening book, pip
// count cube decisions); level 2 the network; level 3 the network with one
// ply of lookahead.
enum class computer_level { classic = 1, network = 2, lookahead = 3 };

// A collector (as candidate_walk.h describes one) reached through virtual
// calls, for walks that are not hot, such as the hint's.
struct candidate_collector {
    virtual ~candidate_collector() = default;
    virtual bool wants(int score) const = 0;
    virtual void keep(const int* starts, const int* dice, int length, int score) = 0;
};

// The walk's collector interface over a candidate_collector.
struct collector_reference {
    candidate_collector& target;
    bool wants(int score) const { return target.wants(score); }
    void keep(const int* starts, const int* dice, int length, int score) { target.keep(starts, dice, length, score); }
};

class computer_player {
public:
    virtual ~computer_player() = default;

    // The move of `count` steps (count as the counting search found it) for
    // the roll in `position`, also written into `text`. A move with no
    // steps is an opening book's move, only text: the game reads it as a
    // typed move is.
    virtual checker_move choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                                     bool first_turn, char* text, const search_hooks& hooks = {}) = 0;

    // Whether `colour` doubles before its roll (only when it may), and
    // whether it takes a double offered to it with the cube at `cube_value`
    // before the double; in the match `match` (money play by default).
    virtual bool wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                              int cube_value, const match_context& match = {}) = 0;
    virtual bool takes_double(const board_array& position, colour_code colour, int cube_value = 1,
                              const match_context& match = {}) = 0;

    // Every candidate of the roll with this player's score, handed to
    // `collector` in the walk's order (for the hint).
    virtual void walk(const board_array& position, colour_code colour, int die1, int die2, int count,
                      candidate_collector& collector) = 0;

    // Whether the game's first move comes from an opening book.
    virtual bool opens_from_book() const = 0;
};

// A new player of the level.
std::unique_ptr<computer_player> make_player(computer_level level);

// The classic player: its opening book on the first turn of a game, its
// search after, and the pip count's cube decisions, whatever the score,
// except that it never doubles in the Crawford game.
class classic_player final : public computer_player {
public:
    checker_move choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                             bool first_turn, char* text, const search_hooks& hooks = {}) override;
    bool wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                      int cube_value, const match_context& match = {}) override;
    bool takes_double(const board_array& position, colour_code colour, int cube_value = 1,
                      const match_context& match = {}) override;
    void walk(const board_array& position, colour_code colour, int die1, int die2, int count,
              candidate_collector& collector) override;
    bool opens_from_book() const override { return true; }
};
