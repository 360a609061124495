// The level-2 player's neural network: encoding, evaluation and the equity.
#include "player/net.h"

#include <cmath>
#include <cstring>

#include "engine/fnv_hash.h"
#include "engine/side_frame.h"
#include "engine/table.h"
#include "player/net_features.h"

namespace {

template <colour_code Colour>
net_side side_of(const board_array& b)
{
    net_side side{};
    for (int i = 0; i <= 24; ++i)
        side[i] = static_cast<std::int8_t>(side_frame<Colour>::mine(b, i));
    return side;
}

int checkers_on(const net_side& side)
{
    int n = 0;
    for (const std::int8_t c : side)
        n += c;
    return n;
}

void encode_side(const net_side& side, int base, net_inputs& in)
{
    auto add = [&](int index, float value) {
        in.index[in.count] = static_cast<std::int16_t>(base + index);
        in.value[in.count] = value;
        ++in.count;
    };
    for (int i = 1; i <= 24; ++i) {
        const int n = side[i];
        if (n == 0)
            continue;
        const int unit = (i - 1) * NET_POINT_UNITS;
        add(unit, 1.0f);
        if (n >= 2)
            add(unit + 1, 1.0f);
        if (n >= 3)
            add(unit + 2, 1.0f);
        if (n >= 4)
            add(unit + 3, static_cast<float>(n - 3) / 2.0f);
    }
    if (side[0] != 0)
        add(24 * NET_POINT_UNITS, static_cast<float>(side[0]) / 2.0f);
    const int off = 15 - checkers_on(side);
    if (off != 0)
        add(24 * NET_POINT_UNITS + 1, static_cast<float>(off) / 15.0f);
}

// The logistic function on [-SIGMOID_RANGE, SIGMOID_RANGE] in steps of
// 1 / SIGMOID_STEPS, read with linear interpolation; outside it, 0 or 1 to
// within float precision. From a table: the same on every machine that runs
// the same build, and a few times faster than the library's exp.
constexpr int SIGMOID_RANGE = 16;
constexpr int SIGMOID_STEPS = 128;
constexpr int SIGMOID_SIZE = 2 * SIGMOID_RANGE * SIGMOID_STEPS + 2;

struct sigmoid_table {
    std::array<float, SIGMOID_SIZE> value;
    sigmoid_table()
    {
        for (int i = 0; i < SIGMOID_SIZE; ++i) {
            const double x = static_cast<double>(i) / SIGMOID_STEPS - SIGMOID_RANGE;
            value[i] = static_cast<float>(1.0 / (1.0 + std::exp(-x)));
        }
    }

    float at(float x) const
    {
        const float t = (x + static_cast<float>(SIGMOID_RANGE)) * static_cast<float>(SIGMOID_STEPS);
        if (!(t > 0.0f))  // also a NaN
            return value[0];
        if (t >= static_cast<float>(SIGMOID_SIZE - 2))
            return value[SIGMOID_SIZE - 1];
        const int i = static_cast<int>(t);
        const float f = t - static_cast<float>(i);
        return value[i] + f * (value[i + 1] - value[i]);
    }
};

// Made on the first evaluation: a run at level 1 never pays for its 4,098
// calls of exp.
const sigmoid_table& sigmoid()
{
    static const sigmoid_table table;
    return table;
}

}  // namespace

int win_points(const net_side& loser)
{
    bool behind = false;  // on its bar (0) or on its points 1 to 6, the winner's home board
    for (int i = 0; i <= 6; ++i)
        behind = behind || loser[i] != 0;
    return static_cast<int>(win_kind_by(checkers_on(loser), behind));
}

net_position net_position_of(const board_array& b, colour_code side_on_roll)
{
    if (side_on_roll == BLACK)
        return net_position{side_of<BLACK>(b), side_of<WHITE>(b)};
    return net_position{side_of<WHITE>(b), side_of<BLACK>(b)};
}

net_inputs encode(const net_position& p)
{
    net_inputs in{};
    encode_side(p.on_roll, 0, in);
    encode_side(p.other, NET_SIDE_INPUTS, in);
    auto add = [&](int index, float value) {
        if (value == 0.0f)
            return;
        in.index[in.count] = static_cast<std::int16_t>(index);
        in.value[in.count] = value;
        ++in.count;
    };
    if (is_race(p.on_roll, p.other)) {
        add(NET_RACE_INPUT, 1.0f);
    } else {
        add(NET_SHOTS_INPUT, hit_chance(p.on_roll, p.other));
        add(NET_SHOTS_BACK_INPUT, hit_chance(p.other, p.on_roll));
    }
    return in;
}

net_outputs other_side_view(const net_outputs& o)
{
    return net_outputs{1.0f - o[WIN], o[LOSE_GAMMON], o[LOSE_BACKGAMMON], o[WIN_GAMMON], o[WIN_BACKGAMMON]};
}

float cubeless_equity(const net_outputs& o)
{
    return 2.0f * o[WIN] - 1.0f + o[WIN_GAMMON] + o[WIN_BACKGAMMON] - o[LOSE_GAMMON] - o[LOSE_BACKGAMMON];
}

net_activity evaluate_activity(const net_weights& w, const net_inputs& in)
{
    std::array<float, NET_HIDDEN> sum = w.hidden_bias;
    for (int k = 0; k < in.count; ++k) {
        const auto& row = w.input[in.index[k]];
        const float v = in.value[k];
        for (int h = 0; h < NET_HIDDEN; ++h)
            sum[h] += v * row[h];
    }
    const sigmoid_table& squash = sigmoid();
    net_activity a;
    for (int h = 0; h < NET_HIDDEN; ++h)
        a.hidden[h] = squash.at(sum[h]);
    // Eight partial sums per output, added in a fixed order: the compiler may
    // keep them in vector registers without changing the result.
    static_assert(NET_HIDDEN % 8 == 0);
    for (int o = 0; o < NET_OUTPUTS; ++o) {
        std::array<float, 8> part{};
        for (int h = 0; h < NET_HIDDEN; h += 8)
            for (int j = 0; j < 8; ++j)
                part[j] += w.output[o][h + j] * a.hidden[h + j];
        const float s = ((part[0] + part[1]) + (part[2] + part[3])) + ((part[4] + part[5]) + (part[6] + part[7]));
        a.out[o] = squash.at(s + w.output_bias[o]);
    }
    return a;
}

net_outputs evaluate(const net_weights& w, const net_position& p) { return evaluate_activity(w, encode(p)).out; }

std::uint64_t weights_checksum(const net_weights& w)
{
    static_assert(sizeof(net_weights) % sizeof(float) == 0);
    constexpr std::size_t count = sizeof(net_weights) / sizeof(float);
    const auto* values = reinterpret_cast<const float*>(&w);
    fnv_hash hash;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &values[i], sizeof bits);
        hash.mix_word(bits);
    }
    return hash.value;
}
