// The network's layers with AVX2, chosen at run time: only the functions
// marked for AVX2 use it, so the program still runs on any x86-64 (and
// elsewhere this file gives the plain code). The build compiles this file
// with -ffp-contract=off: a multiply and the add after it stay two
// operations, each rounded, as in the plain code.
#include "player/net_layers.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int LANES = 8;
constexpr int HIDDEN_VECTORS = NET_HIDDEN / LANES;
static_assert(NET_HIDDEN % LANES == 0);

// sigmoid_table::at on eight values: the same operations, lane by lane.
[[gnu::target("avx2")]] __m256 squash(__m256 x, const sigmoid_table& table)
{
    const __m256 t = _mm256_mul_ps(_mm256_add_ps(x, _mm256_set1_ps(static_cast<float>(SIGMOID_RANGE))),
                                   _mm256_set1_ps(static_cast<float>(SIGMOID_STEPS)));
    const __m256 above_bottom = _mm256_cmp_ps(t, _mm256_setzero_ps(), _CMP_GT_OQ);  // false for a NaN
    const __m256 at_top = _mm256_cmp_ps(t, _mm256_set1_ps(static_cast<float>(SIGMOID_TOP)), _CMP_GE_OQ);
    const __m256 between = _mm256_andnot_ps(at_top, above_bottom);
    // Lanes outside the table read entry 0: their result is replaced below.
    const __m256i i = _mm256_and_si256(_mm256_cvttps_epi32(t), _mm256_castps_si256(between));
    const __m256 f = _mm256_sub_ps(t, _mm256_cvtepi32_ps(i));
    // Each lane's entry and step are one 64-bit load (plain loads: a gather
    // is slow on many processors). Lanes 0, 1 and 4, 5 go into one register,
    // 2, 3 and 6, 7 into the other, so that the shuffles below put every
    // lane back in its place.
    alignas(32) std::int32_t at[LANES];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), i);
    auto pair = [&](int lane) {
        std::int64_t bits;
        std::memcpy(&bits, &table.steps[static_cast<std::size_t>(at[lane])], sizeof bits);
        return bits;
    };
    auto two = [&](int first) { return _mm_set_epi64x(pair(first + 1), pair(first)); };
    const __m256 a = _mm256_castsi256_ps(_mm256_set_m128i(two(4), two(0)));
    const __m256 b = _mm256_castsi256_ps(_mm256_set_m128i(two(6), two(2)));
    const __m256 entry = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    const __m256 step = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
    const __m256 read = _mm256_add_ps(entry, _mm256_mul_ps(f, step));
    const __m256 bottom_or_read = _mm256_blendv_ps(_mm256_set1_ps(table.value[0]), read, above_bottom);
    return _mm256_blendv_ps(bottom_or_read, _mm256_set1_ps(table.value[SIGMOID_SIZE - 1]), at_top);
}

}  // namespace

bool avx2_available()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

[[gnu::target("avx2")]] void layers_avx2(const net_weights& w, const net_inputs& in, net_activity& a)
{
    // The hidden sums stay in ten registers while every input row is added.
    __m256 sum[HIDDEN_VECTORS];
    for (int j = 0; j < HIDDEN_VECTORS; ++j)
        sum[j] = _mm256_loadu_ps(w.hidden_bias.data() + LANES * j);
    for (int k = 0; k < in.count; ++k) {
        const float* row = w.input[in.index[k]].data();
        if (in.value[k] == 1.0f) {
            // Most inputs are 1, and 1 times a weight is the weight, exactly.
            for (int j = 0; j < HIDDEN_VECTORS; ++j)
                sum[j] = _mm256_add_ps(sum[j], _mm256_loadu_ps(row + LANES * j));
            continue;
        }
        const __m256 v = _mm256_set1_ps(in.value[k]);
        for (int j = 0; j < HIDDEN_VECTORS; ++j)
            sum[j] = _mm256_add_ps(sum[j], _mm256_mul_ps(v, _mm256_loadu_ps(row + LANES * j)));
    }
    const sigmoid_table& table = sigmoid();
    __m256 hidden[HIDDEN_VECTORS];
    for (int j = 0; j < HIDDEN_VECTORS; ++j) {
        hidden[j] = squash(sum[j], table);
        _mm256_storeu_ps(a.hidden.data() + LANES * j, hidden[j]);
    }
    for (int o = 0; o < NET_OUTPUTS; ++o) {
        __m256 part = _mm256_setzero_ps();
        for (int j = 0; j < HIDDEN_VECTORS; ++j)
            part = _mm256_add_ps(part, _mm256_mul_ps(_mm256_loadu_ps(w.output[o].data() + LANES * j), hidden[j]));
        std::array<float, LANES> parts;
        _mm256_storeu_ps(parts.data(), part);
        a.out[o] = table.at(output_sum(parts) + w.output_bias[o]);
    }
}

#else

bool avx2_available() { return false; }

void layers_avx2(const net_weights& w, const net_inputs& in, net_activity& a) { layers_portable(w, in, a); }

#endif
