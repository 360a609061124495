// The command line and the start of a run.
#pragma once

#include <cstdint>

using i16 = std::int16_t;

// Settings of the run, made once at start-up.
struct run_settings {
    i16 games_wanted;  // 0: the interactive start
    bool white_is_computer;
    bool black_is_computer;
    bool flip_display;  // when the human plays White
};

// Reads the options in order: -R adds to manual_dice, -D to debug_level,
// -G consumes the next argument as the game count. Returns false on a bad
// command line (any other option, a lone "-", a plain word, or a count that
// is negative or too large), after applying the options that came before.
bool parse_options(int argc, const char* const* argv, i16& games_wanted);

// The start of the run after the options: seeding and who plays what. For a
// count of games the computer plays both colours; otherwise the banner, the
// key wait that seeds the generator, and the colour question.
run_settings start_run(i16 games_wanted);
