// The network's two layers, from the sparse inputs to the outputs, in two
// forms that give the same bits: plain code that any processor runs, and
// AVX2 code (eight hidden units at a time) for processors that have it.
// Both multiply and add the same numbers in the same order, each operation
// rounded to float on its own (no fused multiply-add).
#pragma once

#include <array>
#include <cmath>

#include "player/net.h"

// The logistic function on [-SIGMOID_RANGE, SIGMOID_RANGE] in steps of
// 1 / SIGMOID_STEPS, read with linear interpolation; outside it, 0 or 1 to
// within float precision. From a table: the same on every machine that runs
// the same build, and a few times faster than the library's exp.
constexpr int SIGMOID_RANGE = 16;
constexpr int SIGMOID_STEPS = 128;
constexpr int SIGMOID_SIZE = 2 * SIGMOID_RANGE * SIGMOID_STEPS + 2;
// The table position at and beyond which the function reads 1.
constexpr int SIGMOID_TOP = SIGMOID_SIZE - 2;

struct sigmoid_table {
    std::array<float, SIGMOID_SIZE> value;
    // Each entry with the step to the next, value[i + 1] - value[i] as at()
    // works it out: the vector code reads both with one 64-bit load.
    struct entry_and_step {
        float entry;
        float step;
    };
    static_assert(sizeof(entry_and_step) == 8);
    std::array<entry_and_step, SIGMOID_SIZE - 1> steps;

    sigmoid_table()
    {
        for (int i = 0; i < SIGMOID_SIZE; ++i) {
            const double x = static_cast<double>(i) / SIGMOID_STEPS - SIGMOID_RANGE;
            value[i] = static_cast<float>(1.0 / (1.0 + std::exp(-x)));
        }
        for (int i = 0; i + 1 < SIGMOID_SIZE; ++i)
            steps[i] = entry_and_step{value[i], value[i + 1] - value[i]};
    }

    float at(float x) const
    {
        const float t = (x + static_cast<float>(SIGMOID_RANGE)) * static_cast<float>(SIGMOID_STEPS);
        if (!(t > 0.0f))  // also a NaN
            return value[0];
        if (t >= static_cast<float>(SIGMOID_TOP))
            return value[SIGMOID_SIZE - 1];
        const int i = static_cast<int>(t);
        const float f = t - static_cast<float>(i);
        return value[i] + f * (value[i + 1] - value[i]);
    }
};

// Made on the first evaluation: a run at level 1 never pays for its 4,098
// calls of exp.
const sigmoid_table& sigmoid();

// The output layer's sum for one output: eight partial sums, each over every
// eighth hidden unit, added in a fixed order.
inline float output_sum(const std::array<float, 8>& part)
{
    return ((part[0] + part[1]) + (part[2] + part[3])) + ((part[4] + part[5]) + (part[6] + part[7]));
}

void layers_portable(const net_weights& w, const net_inputs& in, net_activity& a);

// True on a processor with AVX2; layers_avx2 may only be called then.
bool avx2_available();
void layers_avx2(const net_weights& w, const net_inputs& in, net_activity& a);
