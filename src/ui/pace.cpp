// How long the screen is held at each moment of a paced (-W) game, and of
// the computer's turn in a game against a person; and when the keys typed
// meanwhile are to be dropped.
#include "ui/pace.h"

#include "screen/console.h"

namespace {

// Milliseconds each moment is held: with -W, and in the computer's turn
// against a person. With -W a roll flickers through 1 to 30 faces (16 on
// average) and a move takes about two checker steps; a game was measured at
// 11 to 62 seconds, 48 as a rule. Against a person the computer's turn of an
// average roll and two steps takes about a second, less for a short move,
// and a double's answer stays long enough to be read.
struct hold_ms {
    int watched;
    int person;
};
constexpr hold_ms holds[] = {
    {25, 20},      // die_face
    {120, 150},    // checker
    {1000, 1200},  // double_answer
    {350, 300},    // turn_end
    {2000, 0},     // game_end: only between the games of a counted run
};

const hold_ms& hold_of(pace_moment moment) { return holds[static_cast<int>(moment)]; }

}  // namespace

void pacer::start_turn(bool person_plays, bool computer_moves)
{
    person_at_table_ = person_plays;
    computer_turn_ = computer_moves;
    turn_skipped_ = false;
    if (person_plays && computer_moves)
        typed_unseen_ = true;
}

void pacer::drop_keys_typed_ahead()
{
    if (!typed_unseen_)
        return;
    typed_unseen_ = false;
    discard_typed_ahead();
}

void pacer::hold(pace_moment moment)
{
    if (watched_) {
        typed_unseen_ = true;
        console_pause(hold_of(moment).watched);
        return;
    }
    const bool held = person_at_table_ && (computer_turn_ || moment == pace_moment::double_answer);
    if (!held)
        return;
    typed_unseen_ = true;
    if (!turn_skipped_)
        turn_skipped_ = console_pause(hold_of(moment).person, key_in_pause::ends_it);
}
