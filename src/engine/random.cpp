// The random generator: one linear congruential state for the whole run.
#include "engine/random.h"

namespace {
std::uint32_t state = 1;
}

void seed_random(std::uint16_t seed) { state = seed; }

int random_number()
{
    state = state * 1103515245u + 12345u;
    return static_cast<int>(state >> 18);
}

int random_mod(int n) { return random_number() % n; }

int random_die() { return random_mod(6) + 1; }

std::uint32_t random_state() { return state; }

void set_random_state(std::uint32_t s) { state = s; }
