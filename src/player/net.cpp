// The level-2 player's neural network: encoding, evaluation and the equity.
#include "player/net.h"

#include <bit>
#include <cstring>
#include <tuple>

#include "engine/fnv_hash.h"
#include "engine/side_frame.h"
#include "engine/table.h"
#include "player/net_features.h"
#include "player/net_layers.h"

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

// The units of a point by its count: n >= 1, n >= 2, n >= 3, (n - 3) / 2
// beyond three; how many of them are not zero. A side has at most fifteen
// checkers on a point; a larger count is worked out.
struct point_units {
    int count;
    std::array<float, NET_POINT_UNITS> value;
};

constexpr int COUNTS_IN_TABLE = 16;

constexpr point_units units_of(int n)
{
    point_units u{0, {0.0f, 0.0f, 0.0f, 0.0f}};
    if (n >= 1)
        u.value[u.count++] = 1.0f;
    if (n >= 2)
        u.value[u.count++] = 1.0f;
    if (n >= 3)
        u.value[u.count++] = 1.0f;
    if (n >= 4)
        u.value[u.count++] = static_cast<float>(n - 3) / 2.0f;
    return u;
}

constexpr std::array<point_units, COUNTS_IN_TABLE> UNITS = [] {
    std::array<point_units, COUNTS_IN_TABLE> table{};
    for (int n = 0; n < COUNTS_IN_TABLE; ++n)
        table[n] = units_of(n);
    return table;
}();

// The indices of a point's units, for each half of the inputs: four
// stored at once.
using unit_indices = std::array<std::int16_t, NET_POINT_UNITS>;
constexpr std::array<std::array<unit_indices, 25>, 2> UNIT_INDICES = [] {
    std::array<std::array<unit_indices, 25>, 2> table{};
    for (int half = 0; half < 2; ++half)
        for (int i = 1; i <= 24; ++i)
            for (int j = 0; j < NET_POINT_UNITS; ++j)
                table[half][i][j] = static_cast<std::int16_t>(half * NET_SIDE_INPUTS + (i - 1) * NET_POINT_UNITS + j);
    return table;
}();

// Room for the four units of a point whatever its count: a side adds at
// most 17 inputs (one per checker up to the fourth on a point, the bar, the
// off), two sides and the worked-out inputs 36.
static_assert(2 * 17 + 2 + NET_POINT_UNITS <= std::tuple_size_v<decltype(net_inputs::index)>);

// The units of one side's points, its bar and its checkers off: `half` 0
// for the side on roll, 1 for the other.
void encode_side(const net_side& side, const side_points& points, int half, net_inputs& in)
{
    // All four units of a point are written, and the count moves past the
    // ones that are not zero.
    for (std::uint32_t held = points.held & ~1u; held != 0; held &= held - 1) {
        const int i = std::countr_zero(held);
        const int n = side[i];
        const point_units u = n < COUNTS_IN_TABLE ? UNITS[n] : units_of(n);
        std::memcpy(&in.index[in.count], UNIT_INDICES[half][i].data(), sizeof(unit_indices));
        std::memcpy(&in.value[in.count], u.value.data(), sizeof u.value);
        in.count += u.count;
    }
    const int base = half * NET_SIDE_INPUTS;
    auto add = [&](int index, float value) {
        in.index[in.count] = static_cast<std::int16_t>(base + index);
        in.value[in.count] = value;
        ++in.count;
    };
    if (side[0] != 0)
        add(24 * NET_POINT_UNITS, static_cast<float>(side[0]) / 2.0f);
    const int off = 15 - points.checkers;
    if (off != 0)
        add(24 * NET_POINT_UNITS + 1, static_cast<float>(off) / 15.0f);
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
    const side_points on_roll = points_of(p.on_roll);
    const side_points other = points_of(p.other);
    encode_side(p.on_roll, on_roll, 0, in);
    encode_side(p.other, other, 1, in);
    auto add = [&](int index, float value) {
        if (value == 0.0f)
            return;
        in.index[in.count] = static_cast<std::int16_t>(index);
        in.value[in.count] = value;
        ++in.count;
    };
    if (is_race(on_roll, other)) {
        add(NET_RACE_INPUT, 1.0f);
    } else {
        add(NET_SHOTS_INPUT, hit_chance(on_roll, p.on_roll[0], other));
        add(NET_SHOTS_BACK_INPUT, hit_chance(other, p.other[0], on_roll));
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

const sigmoid_table& sigmoid()
{
    static const sigmoid_table table;
    return table;
}

void layers_portable(const net_weights& w, const net_inputs& in, net_activity& a)
{
    std::array<float, NET_HIDDEN> sum = w.hidden_bias;
    for (int k = 0; k < in.count; ++k) {
        const auto& row = w.input[in.index[k]];
        const float v = in.value[k];
        for (int h = 0; h < NET_HIDDEN; ++h)
            sum[h] += v * row[h];
    }
    const sigmoid_table& squash = sigmoid();
    for (int h = 0; h < NET_HIDDEN; ++h)
        a.hidden[h] = squash.at(sum[h]);
    // Eight partial sums per output: the compiler may keep them in vector
    // registers without changing the result.
    static_assert(NET_HIDDEN % 8 == 0);
    for (int o = 0; o < NET_OUTPUTS; ++o) {
        std::array<float, 8> part{};
        for (int h = 0; h < NET_HIDDEN; h += 8)
            for (int j = 0; j < 8; ++j)
                part[j] += w.output[o][h + j] * a.hidden[h + j];
        a.out[o] = squash.at(output_sum(part) + w.output_bias[o]);
    }
}

bool net_path_available(net_path path) { return path == net_path::portable || avx2_available(); }

net_path fastest_net_path() { return avx2_available() ? net_path::avx2 : net_path::portable; }

net_activity evaluate_activity(const net_weights& w, const net_inputs& in, net_path path)
{
    net_activity a;
    if (path == net_path::avx2 && avx2_available())
        layers_avx2(w, in, a);
    else
        layers_portable(w, in, a);
    return a;
}

net_outputs evaluate(const net_weights& w, const net_position& p, net_path path)
{
    return evaluate_activity(w, encode(p), path).out;
}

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
