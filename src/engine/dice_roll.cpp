// The draws of the dice, in the order the game has always made them.
#include "engine/dice_roll.h"

namespace {

die_face rolled_face(random_stream& s)
{
    const int value = s.die();
    return die_face{value, s.mod(2)};
}

}  // namespace

rolled_dice roll_turn_dice(random_stream& s, bool faces_seen)
{
    // A pass draws four numbers: a die and its orientation for each box.
    constexpr int DRAWS_PER_PASS = 4;
    rolled_dice r;
    r.passes = s.mod(MAX_ROLL_PASSES) + 1;
    int k = 0;
    if (!faces_seen) {
        for (; k < r.passes - 1; ++k)
            s.skip<DRAWS_PER_PASS>();
    }
    for (; k < r.passes; ++k) {
        r.upper[static_cast<std::size_t>(k)] = rolled_face(s);
        r.lower[static_cast<std::size_t>(k)] = rolled_face(s);
    }
    return r;
}

opening_die roll_opening_die(random_stream& s)
{
    opening_die d;
    for (die_face& f : d.faces)
        f = rolled_face(s);
    return d;
}

die_face face_of(random_stream& s, int value) { return die_face{value, s.mod(2)}; }
