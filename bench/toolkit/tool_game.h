// The tools' games through the game's own loop: each seat with its player,
// the dice from a tool's generator, and no screen. The players the tools
// seat besides the product's: the network over weights of the tool's own
// (the one training changes), and any player with its cube taken away.
#pragma once

#include "engine/table.h"
#include "game/game.h"
#include "player/computer_player.h"
#include "toolkit/net_moves.h"
#include "toolkit/net_train.h"

// One game, White played by `white` and Black by `black` (they may be the
// same player), every die drawn from `dice`, after the games of `totals`
// (the score it starts from). The hooks see it as they see a game of a run,
// its win included. Returns the table at its end.
table tool_game(computer_player& white, computer_player& black, net_rng& dice, const game_hooks& hooks = {},
                const run_totals& totals = {0, 0, 0});

// The points of a finished game for Black (negative: White's).
int points_for_black(const table& end);

// How the weights' player handles the cube: never doubles, or doubles and
// takes by the level-2 player's rule from the network's chances now, or from
// its chances one roll ahead.
enum class tool_cube { none, now, one_roll_ahead };

// The network over `weights`, moving as training plays: the position a roll
// reaches that is best for the mover by cubeless equity (a finished game
// counts its points), the first of equals, in the order the finder reaches
// them. Learning (learn_while_playing) moves the weights towards each
// position's successor after every move it makes.
class weights_player final : public computer_player {
public:
    weights_player(const net_weights& weights, tool_cube cube) : weights_(weights), cube_(cube) {}

    // From now on every move it makes is a step of TD(0) on `weights` (the
    // weights it plays with) at rate `alpha`.
    void learn_while_playing(net_weights& weights, float alpha)
    {
        learning_ = &weights;
        alpha_ = alpha;
    }

    checker_move choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                             bool first_turn, char* text, const search_hooks& hooks = {}) override;
    // The tools' games are money play: the match is not read.
    bool wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                      int cube_value, const match_context& match = {}) override;
    bool takes_double(const board_array& position, colour_code colour, int cube_value = 1,
                      const match_context& match = {}) override;
    // The tools ask for no hint.
    void walk(const board_array&, colour_code, int, int, int, candidate_collector&) override {}
    bool opens_from_book() const override { return false; }

    // The learning step of a turn in which `side` could not move: the
    // position stays as it was and the other side comes on roll.
    void learn_from_no_move(const board_array& position, colour_code side);

private:
    net_outputs chances(const board_array& position, colour_code on_roll);

    const net_weights& weights_;
    tool_cube cube_;
    net_weights* learning_ = nullptr;
    float alpha_ = 0.0f;
    position_finder finder_;
};

// Another player, every question passed on to it: the base of players that
// change one of its answers or watch it.
class forwarding_player : public computer_player {
public:
    explicit forwarding_player(computer_player& to) : to_(to) {}

    checker_move choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                             bool first_turn, char* text, const search_hooks& hooks = {}) override
    {
        return to_.choose_move(position, colour, die1, die2, count, first_turn, text, hooks);
    }
    bool wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                      int cube_value, const match_context& match = {}) override
    {
        return to_.wants_double(position, colour, cube_owner, cube_value, match);
    }
    bool takes_double(const board_array& position, colour_code colour, int cube_value = 1,
                      const match_context& match = {}) override
    {
        return to_.takes_double(position, colour, cube_value, match);
    }
    void walk(const board_array& position, colour_code colour, int die1, int die2, int count,
              candidate_collector& collector) override
    {
        to_.walk(position, colour, die1, die2, count, collector);
    }
    bool opens_from_book() const override { return to_.opens_from_book(); }

private:
    computer_player& to_;
};

// Another player's moves with no cube: it never doubles and takes every
// double.
class cubeless_player final : public forwarding_player {
public:
    using forwarding_player::forwarding_player;

    bool wants_double(const board_array&, colour_code, cube_owner_code, int, const match_context& = {}) override
    {
        return false;
    }
    bool takes_double(const board_array&, colour_code, int = 1, const match_context& = {}) override { return true; }
};
