// The level-2 player: the move search's candidates scored by the network,
// each distinct position after a move once, and the network's cube.
#pragma once

#include "player/computer_player.h"
#include "player/position_table.h"

class network_player final : public computer_player {
public:
    network_player();

    // The search's candidates of `count` steps, each distinct position after
    // the move scored once by the network, the first of the best, also
    // written into `text`; its first move of a game too (no opening book).
    // The hooks see the search as they see the classic one.
    checker_move choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                             bool first_turn, char* text, const search_hooks& hooks = {}) override;
    // The cube: by Janowski's money-game model in money play (net_cube.h),
    // by the chances of winning the match in a match (net_match_cube.h).
    bool wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                      int cube_value, const match_context& match = {}) override;
    bool takes_double(const board_array& position, colour_code colour, int cube_value = 1,
                      const match_context& match = {}) override;
    void walk(const board_array& position, colour_code colour, int die1, int die2, int count,
              candidate_collector& collector) override;
    bool opens_from_book() const override { return false; }

    // How many distinct positions the last search or walk scored.
    int positions_scored() const { return positions_scored_; }

private:
    // The positions a search has scored, so that a position reached by
    // several moves is scored once: far more slots than the distinct
    // positions of any roll (a few hundred), reused by every search.
    position_table<int> scores_;
    int positions_scored_ = 0;

    friend struct net_scorer;
};
