// The random generator: one linear congruential state for the whole run.
#include "engine/random.h"

namespace {
std::uint32_t state = 1;
}

void seed_random(std::uint16_t seed) { state = seed; }

i16 random_number()
{
    state = state * 1103515245u + 12345u;
    return static_cast<i16>(state >> 18);
}

i16 random_mod(i16 n) { return static_cast<i16>(random_number() % n); }

i16 random_die() { return static_cast<i16>(random_mod(6) + 1); }

std::uint32_t random_state() { return state; }

void set_random_state(std::uint32_t s) { state = s; }
