// The level-2 player's neural network: the board seen from the side on roll,
// its encoding as inputs, one hidden layer, five outcome probabilities and the
// cubeless equity they give.
#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"
#include "player/net_features.h"

// A position seen from the side on roll. Each side is counted in its own
// frame: index 0 is its bar, 1 to 24 the points from its bar towards its home
// (19 to 24), and borne-off checkers are what is missing from 15. A position
// and its mirror (colours exchanged, the other side on roll) look the same.
struct net_position {
    net_side on_roll;
    net_side other;

    bool operator==(const net_position&) const = default;
};

// The points a side wins by bearing off its last checker, with the cube at
// 1, as velk scores them, from the loser's checkers: 3 (a backgammon) while
// one is on its bar or in the winner's home board (its own points 1 to 6),
// else 2 (a gammon) while all fifteen are on the board, else 1.
int win_points(const net_side& loser);

// A position in play (no hits pending) with `side_on_roll` to play.
net_position net_position_of(const board_array& b, colour_code side_on_roll);

// Inputs, per side (the side on roll first): for each of the 24 points four
// units, n >= 1, n >= 2, n >= 3 and (n - 3) / 2 beyond three; the bar (n / 2);
// checkers off (n / 15). Which side is on roll is told by the order of the
// two halves. Then three worked out: the chance that the side on roll hits
// next roll, the chance the other side would have, and 1 in a race.
constexpr int NET_POINT_UNITS = 4;
constexpr int NET_SIDE_INPUTS = 24 * NET_POINT_UNITS + 2;
constexpr int NET_SHOTS_INPUT = 2 * NET_SIDE_INPUTS;
constexpr int NET_SHOTS_BACK_INPUT = NET_SHOTS_INPUT + 1;
constexpr int NET_RACE_INPUT = NET_SHOTS_INPUT + 2;
constexpr int NET_INPUTS = NET_RACE_INPUT + 1;
constexpr int NET_HIDDEN = 80;
constexpr int NET_OUTPUTS = 5;

// The non-zero inputs of a position: their indices and values. At most four
// units per occupied point, a bar and an off unit per side.
struct net_inputs {
    int count;
    std::array<std::int16_t, 64> index;
    std::array<float, 64> value;
};

net_inputs encode(const net_position& p);

// The outputs, for the side on roll, as velk scores a game: the chances of
// winning, of winning at least a gammon (two points) and a backgammon (three),
// and of losing at least a gammon and a backgammon.
enum net_output : int { WIN = 0, WIN_GAMMON, WIN_BACKGAMMON, LOSE_GAMMON, LOSE_BACKGAMMON };
using net_outputs = std::array<float, NET_OUTPUTS>;

// The same chances for the other side.
net_outputs other_side_view(const net_outputs& o);

// Points per game the side expects, without the cube: -3 to 3.
float cubeless_equity(const net_outputs& o);

// The weights: input to hidden (one row of NET_HIDDEN per input, so that a
// sparse input adds one contiguous row), hidden biases, hidden to output (one
// row per output) and output biases.
struct net_weights {
    std::array<std::array<float, NET_HIDDEN>, NET_INPUTS> input;
    std::array<float, NET_HIDDEN> hidden_bias;
    std::array<std::array<float, NET_HIDDEN>, NET_OUTPUTS> output;
    std::array<float, NET_OUTPUTS> output_bias;
};

// The hidden layer's activations with the outputs, kept for training.
struct net_activity {
    std::array<float, NET_HIDDEN> hidden;
    net_outputs out;
};

// Where the layers are worked out: plain code that any processor runs, or
// AVX2 vectors where the processor has them. Both give the same bits.
enum class net_path { portable, avx2 };
bool net_path_available(net_path path);
// AVX2 where the processor has it: the path taken unless one is named.
net_path fastest_net_path();

// A path this processor lacks is taken as the portable one.
net_activity evaluate_activity(const net_weights& w, const net_inputs& in, net_path path = fastest_net_path());
net_outputs evaluate(const net_weights& w, const net_position& p, net_path path = fastest_net_path());

// FNV-1a over the bits of every weight, in the order of the struct.
std::uint64_t weights_checksum(const net_weights& w);

// The weights built into the program, and the checksum the trainer wrote
// beside them.
const net_weights& shipped_weights();
std::uint64_t shipped_checksum();
