// The one random generator: a 32-bit linear congruential state, seeded once.
#pragma once

#include <cstdint>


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
