// The random generator: a 32-bit linear congruential state, seeded once a
// run; every die and every orientation of a die's face is drawn from it.
#pragma once

#include <cstdint>

// A stream of random numbers as a value: a game can keep the state it drew
// its dice from and draw them again.
struct random_stream {
    std::uint32_t state = 1;

    // Advances the state and yields its bits 18 to 31: 0 to 16383.
    int number()
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>(state >> 18);
    }
    int mod(int n) { return number() % n; }
    int die() { return mod(6) + 1; }
};

// The run's stream, which the functions below draw from.
random_stream& run_stream();


// Sets the whole state to a 16-bit value (high half zero).
void seed_random(std::uint16_t seed);

// Advances the state and yields its bits 18 to 31: 0 to 16383.
int random_number();

// random_number() % n, and a die of 1 to 6.
int random_mod(int n);
int random_die();

// The raw state, for tests that replay a run.
std::uint32_t random_state();
void set_random_state(std::uint32_t state);
