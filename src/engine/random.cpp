// The run's random stream.
#include "engine/random.h"

namespace {
random_stream state;
}

random_stream& run_stream() { return state; }

// The 16-bit seed widens to the 32-bit state, so its high half starts at zero, as in
// seeded_stream.
void seed_random(std::uint16_t seed) { state.state = seed; }

int random_number() { return state.number(); }

int random_mod(int n) { return state.mod(n); }

int random_die() { return state.die(); }

std::uint32_t random_state() { return state.state; }

void set_random_state(std::uint32_t s) { state.state = s; }
