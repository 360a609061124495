// Training of the network by temporal-difference learning from self-play,
// and a measure of its strength against the classic player.
#pragma once

#include <cstdint>

#include "player/net.h"
#include "toolkit/net_moves.h"
#include "player/net_player.h"

// A small deterministic generator for training (splitmix64): the same seed
// gives the same dice and the same starting weights on every machine.
struct net_rng {
    std::uint64_t state;

    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int die() { return static_cast<int>(next() % 6 + 1); }
    // Uniform in [-1, 1).
    float symmetric() { return static_cast<float>(static_cast<double>(next() >> 11) * 0x1.0p-52 - 1.0); }
};

// The weights as C++ source, in the form src/player/net_weights.inc holds:
// a comment line `about`, the checksum and the values as exact hexadecimal
// floats. Reading takes the values back from such a file.
bool write_weights_source(const char* path, const net_weights& w, const char* about);
bool read_weights_source(const char* path, net_weights& w);

// Small random weights in [-scale, scale).
void initial_weights(net_weights& w, std::uint64_t seed, float scale = 0.1f);

// Whether `colour` has a checker left on the board.
bool has_checkers(const board_array& b, colour_code colour);

// Points the winner of a finished game scores with the cube at 1, as velk
// counts them: 1, 2 (gammon) or 3 (backgammon). `winner` has no checkers left.
int points_won(const board_array& b, colour_code winner);

// The outputs a finished game gives its winner (none left on the board).
net_outputs final_outputs(const board_array& b, colour_code winner);

// One step of TD learning: moves the network's outputs for `in` towards
// `target` with learning rate alpha (the gradient of the squared error).
void td_update(net_weights& w, const net_inputs& in, const net_outputs& target, float alpha);

// The move a network makes: the reachable position best for the mover by
// cubeless equity (a finished game counts its points); the first of equals.
// `equity` receives its value for the mover and `after` the network's
// outputs for the side on roll next (unset for a finished game).
struct net_choice {
    const board_array* position;
    float equity;
    bool finished;
    net_outputs after;
};
net_choice choose_by_net(const net_weights& w, const reachable_positions& r, colour_code mover);

// Self-play training: plays `games` games of the network against itself
// with TD(0) updates after every turn, from the dice of `rng`.
struct trainer {
    net_weights& weights;
    net_rng rng;
};
void train_games(trainer& t, long games, float alpha);

// Plays `pairs` pairs of games of the network against the classic player
// (its search and, when it starts a game, its opening book), cubeless: in a
// pair both games have the same dice, the network playing Black in the first
// and White in the second. Answers the network's points per game and its
// standard error (from the spread of the pairs' totals).
struct pair_score {
    double per_game;
    double standard_error;
};

// The points of pairs of games, added a pair at a time, and the score they
// make: the mean per game, and its standard error from the pairs' spread.
struct pair_tally {
    double sum = 0.0;
    double sum_squares = 0.0;
    long pairs = 0;

    void add(double pair_total)
    {
        sum += pair_total;
        sum_squares += pair_total * pair_total;
        ++pairs;
    }
    pair_score score() const;
};
pair_score net_against_classic(const net_weights& w, int pairs, std::uint64_t dice_seed);
