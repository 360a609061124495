// The random generator: a 32-bit linear congruential state. A run seeds
// one stream and its games draw every die and every orientation of a die's
// face from it, in order.
#pragma once

#include <cstdint>
#include <utility>

// A stream of random numbers as a value: a game keeps the state it drew
// its dice from, so that they can be drawn again.
struct random_stream {
    std::uint32_t state = 1;

    // Advances the state and yields its bits 18 to 31: 0 to 16383.
    int number()
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>(state >> 18);
    }
    // number() % n, and a die of 1 to 6.
    int mod(int n) { return number() % n; }
    int die() { return mod(6) + 1; }

    // The state after `draws` more draws, in one multiply-add: a^n and
    // c(a^(n-1) + ... + 1), worked out at compile time.
    template <int draws>
    void skip()
    {
        constexpr auto jump = [] {
            std::uint32_t mul = 1;
            std::uint32_t add = 0;
            for (int k = 0; k < draws; ++k) {
                mul *= 1103515245u;
                add = add * 1103515245u + 12345u;
            }
            return std::pair<std::uint32_t, std::uint32_t>{mul, add};
        }();
        state = state * jump.first + jump.second;
    }

    bool operator==(const random_stream&) const = default;
};

// A stream seeded with a 16-bit value (the high half of the state zero).
constexpr random_stream seeded_stream(std::uint16_t seed) { return random_stream{seed}; }
