// The level-3 player: level 2's network with one ply of lookahead. The
// roll's moves are ranked by the network as level 2 ranks them; the best
// few are then judged by the average, over the opponent's 21 rolls, of the
// position after the reply level 2 would play, and the cube is decided on
// the same one-ply chances.
#pragma once

#include <vector>

#include "player/computer_player.h"
#include "player/net.h"
#include "player/net_player.h"

// The moves that go one ply deeper: at most `candidates` distinct
// positions, each within `window` cubeless equity (points per game) of the
// network's best. The default was chosen by its speed (bench/net_bench.cpp)
// and its strength against level 2 (velk_duplicate; README, "The
// computer's levels"): wider filters played no better and took longer.
constexpr int LOOKAHEAD_MOST_CANDIDATES = 16;
struct lookahead_filter {
    int candidates = 5;  // 1 to LOOKAHEAD_MOST_CANDIDATES
    float window = 0.16f;
};

// The chances of `roller`, on roll in `position` before its roll, one ply
// deep: the average over the 21 rolls of the network's chances after the
// move that `replies` (level 2) chooses for each, all from the roller's
// side. A roll that can not be played leaves the position to the other side.
net_outputs one_ply_chances(const board_array& position, colour_code roller, network_player& replies);

class lookahead_player final : public computer_player {
public:
    explicit lookahead_player(lookahead_filter filter = {});

    // The move of the best one-ply equity among the shortlist; among equal
    // equities the network's better-ranked one. Also written into `text`.
    checker_move choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                             bool first_turn, char* text, const search_hooks& hooks = {}) override;
    // Level 2's cube model (net_cube.h, net_match_cube.h) fed the one-ply
    // chances of the doubler on roll.
    bool wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                      int cube_value, const match_context& match = {}) override;
    bool takes_double(const board_array& position, colour_code colour, int cube_value = 1,
                      const match_context& match = {}) override;
    // Every candidate: the shortlist first, in level 2's order, each with
    // its one-ply equity as the score (ten-thousandths of a point), then the
    // others in the walk's order with level 2's score less LOOKAHEAD_BELOW,
    // so that every one of them ranks below the shortlist. A collector that
    // refuses some candidates (the engine mode's larger-die rule) still
    // finds the best of the rest.
    void walk(const board_array& position, colour_code colour, int die1, int die2, int count,
              candidate_collector& collector) override;
    bool opens_from_book() const override { return false; }

    // How many moves the last walk took one ply deeper.
    int shortlisted() const { return shortlisted_; }

private:
    struct candidate {
        checker_move move;
        int score;  // level 2's
    };

    lookahead_filter filter_;
    network_player network_;
    std::vector<candidate> candidates_;
    std::vector<int> order_;
    int shortlisted_ = 0;
};

// Below any equity in ten-thousandths of a point (at most 3 points).
constexpr int LOOKAHEAD_BELOW = 100000;
