// The network's fast paths against the plain ones, bit for bit: the inputs
// built from tables and bit masks against the plain encoding, and the AVX2
// layers against the portable ones, over many random positions and at the
// edges of the sigmoid.
#include "player/net.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "player/net_features.h"
#include "random_positions.h"
#include "reference_net.h"
#include "toolkit/net_train.h"

namespace {

template <typename T>
bool same_bits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The inputs up to their count.
bool same_inputs(const net_inputs& a, const net_inputs& b)
{
    if (a.count != b.count)
        return false;
    const auto n = static_cast<std::size_t>(a.count);
    return std::memcmp(a.index.data(), b.index.data(), n * sizeof a.index[0]) == 0 &&
           std::memcmp(a.value.data(), b.value.data(), n * sizeof a.value[0]) == 0;
}

// Random positions, each seen by both sides: hits, entries, races and
// bear-offs all come up.
std::vector<net_position> random_net_positions(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<net_position> out;
    for (int i = 0; i < count; ++i) {
        const board_array b = random_position(rng);
        out.push_back(net_position_of(b, BLACK));
        out.push_back(net_position_of(b, WHITE));
    }
    return out;
}

TEST(NetPaths, InputsAreThePlainEncodingsBits)
{
    int races = 0;
    int shots = 0;
    int from_the_bar = 0;
    for (const net_position& p : random_net_positions(40000, 26)) {
        ASSERT_EQ(hit_chance(p.on_roll, p.other), reference_hit_chance(p.on_roll, p.other));
        ASSERT_EQ(is_race(p.on_roll, p.other), reference_is_race(p.on_roll, p.other));
        ASSERT_TRUE(same_inputs(encode(p), reference_encode(p)));
        races += reference_is_race(p.on_roll, p.other);
        shots += reference_hit_chance(p.on_roll, p.other) > 0.0f;
        from_the_bar += p.on_roll[0] > 0 && reference_hit_chance(p.on_roll, p.other) > 0.0f;
    }
    EXPECT_GT(races, 1000);
    EXPECT_GT(shots, 10000);
    EXPECT_GT(from_the_bar, 1000);
}

// The layers' outputs on the portable path and the AVX2 path.
void expect_same_layers(const net_weights& w, const net_inputs& in)
{
    const net_activity portable = evaluate_activity(w, in, net_path::portable);
    const net_activity fast = evaluate_activity(w, in, net_path::avx2);
    ASSERT_TRUE(same_bits(portable.hidden, fast.hidden));
    ASSERT_TRUE(same_bits(portable.out, fast.out));
}

class NetLayers : public testing::Test {
protected:
    void SetUp() override
    {
        if (!net_path_available(net_path::avx2))
            GTEST_SKIP() << "this processor has no AVX2: only the portable path runs";
    }
};

TEST_F(NetLayers, AvxGivesThePortableBitsOnRandomPositions)
{
    // The shipped weights, and random ones from small to large enough that
    // many hidden sums fall beyond the sigmoid's table.
    std::vector<std::unique_ptr<net_weights>> weights;
    for (const float scale : {0.1f, 0.5f, 3.0f}) {
        weights.push_back(std::make_unique<net_weights>());
        initial_weights(*weights.back(), 40 + weights.size(), scale);
    }
    const std::vector<net_position> positions = random_net_positions(10000, 62);
    for (const net_position& p : positions) {
        const net_inputs in = encode(p);
        expect_same_layers(shipped_weights(), in);
        for (const auto& w : weights)
            expect_same_layers(*w, in);
    }
    EXPECT_TRUE(same_bits(evaluate(shipped_weights(), positions[0], net_path::portable),
                          evaluate(shipped_weights(), positions[0], net_path::avx2)));
}

TEST_F(NetLayers, AvxGivesThePortableBitsAtTheSigmoidsEdges)
{
    // With no inputs each hidden sum is its bias: the biases run through
    // the edges of the table (-16 and 16), the points between its entries,
    // and what lies beyond it.
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> edges = {
        -inf, -1e30f, -16.5f, std::nextafter(-16.0f, -inf), -16.0f, std::nextafter(-16.0f, inf), -15.99f,
        -1.0f / 256.0f, -0.0f, 0.0f, 1e-40f, 1.0f / 256.0f, 0.3f, 15.99f, std::nextafter(16.0f, -inf), 16.0f,
        std::nextafter(16.0f, inf), 16.5f, 1e30f, inf, std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN()};
    auto w = std::make_unique<net_weights>();
    initial_weights(*w, 5, 0.5f);
    for (std::size_t offset = 0; offset < edges.size(); ++offset) {
        for (int h = 0; h < NET_HIDDEN; ++h)
            w->hidden_bias[h] = edges[(offset + static_cast<std::size_t>(h)) % edges.size()];
        expect_same_layers(*w, net_inputs{});
    }
    // Inputs of every value the encoding gives and beyond it, on all rows.
    std::mt19937 rng(9);
    initial_weights(*w, 6, 2.0f);
    const std::vector<float> values = {1.0f, 0.5f, 1.0f / 15.0f, 6.0f, 0.25f, -1.0f, 100.0f, 1e-3f};
    for (int i = 0; i < 2000; ++i) {
        net_inputs in{};
        in.count = static_cast<int>(rng() % 40);
        for (int k = 0; k < in.count; ++k) {
            in.index[k] = static_cast<std::int16_t>(rng() % NET_INPUTS);
            in.value[k] = values[rng() % values.size()];
        }
        expect_same_layers(*w, in);
    }
}

TEST(NetPaths, APathTheProcessorLacksIsThePortableOne)
{
    EXPECT_TRUE(net_path_available(net_path::portable));
    EXPECT_EQ(fastest_net_path(), net_path_available(net_path::avx2) ? net_path::avx2 : net_path::portable);
}

}  // namespace
