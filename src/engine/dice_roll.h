// The dice of a turn as values, with every draw their showing makes: a roll
// flickers through random faces before it settles, and each face shown is
// drawn in one of two orientations. Those draws come from the game's random
// stream in a fixed order, whether or not a screen shows them, so that the
// same stream gives the same games with a screen and without one. (The
// faces' orientations taking numbers from the dice's stream is the way the
// game has always drawn its dice.)
#pragma once

#include <array>

#include "engine/random.h"

// One face as the dice box shows it.
struct die_face {
    int value;        // 1 to 6 (any other value shows nothing but is still drawn)
    int orientation;  // 0 or 1
};

constexpr int MAX_ROLL_PASSES = 30;
constexpr int OPENING_FLICKER = 26;

// A rolled turn: 1 to 30 passes, each a face for the upper box (die 1) and
// one for the lower (die 2); the last pass gives the dice.
struct rolled_dice {
    int passes = 0;
    std::array<die_face, MAX_ROLL_PASSES> upper{};
    std::array<die_face, MAX_ROLL_PASSES> lower{};

    int die1() const { return upper[static_cast<std::size_t>(passes - 1)].value; }
    int die2() const { return lower[static_cast<std::size_t>(passes - 1)].value; }
};
// With `faces_seen` false (nobody sees the boxes), the passes before the
// last are skipped over in the stream rather than drawn: the same dice, the
// stream left in the same state, and only the last pass's faces filled in.
rolled_dice roll_turn_dice(random_stream& s, bool faces_seen = true);

// One side's die of the opening roll: 26 faces, the last its die.
struct opening_die {
    std::array<die_face, OPENING_FLICKER> faces{};

    int value() const { return faces.back().value; }
};
opening_die roll_opening_die(random_stream& s);

// A face shown with a value that was not rolled (typed in, or chosen): only
// its orientation is drawn.
die_face face_of(random_stream& s, int value);
