// Pacing of the play for a person: with -W the screen is held for a moment
// wherever a watcher follows the game, and in a game against a person the
// computer's turn is held likewise, more briefly, so that its dice, its
// checker steps and its answers to doubles can be seen. Only timing
// changes, and keys typed meanwhile answer no prompt shown after them:
// nothing is drawn or rolled differently, so the games stay the same.
#pragma once

enum class pace_moment {
    die_face,       // each face of the flickering dice
    checker,        // each checker step of a move
    double_answer,  // a double and its answer
    turn_end,       // the computer's announced move, before the next roll
    game_end,       // the end message between the games of a counted run
};

// The pace of a run: whether a watcher follows it (-W), who is at the table
// for the turn under way, and whether keys typed ahead wait to be dropped.
// The run owns one and lends it to each game and to what shows its moments.
class pacer {
public:
    explicit pacer(bool watched = false) : watched_(watched) {}

    // Who is at the table for the turn that starts: whether a person plays
    // in this game, and whether the computer has the turn. Called by play
    // at the start of every turn; a new turn has its holds again.
    void start_turn(bool person_plays, bool computer_moves);

    // Holds the screen for the moment's time where the moment is held;
    // without a terminal it returns at once. With -W every moment is held
    // and keys typed meanwhile are dropped. Without it, in a game with a
    // person, the moments of the computer's turn and every double's answer
    // are held, and no others; the first key typed during those holds ends
    // the rest of the turn's holds and is thrown away; the others wait for
    // drop_keys_typed_ahead.
    void hold(pace_moment moment);

    // Called where a prompt or a question appears for a person (the roll
    // and move prompts, "Do you accept?", "Another game?"): throws away the
    // keys typed ahead since the computer's turn began in a game with a
    // person, or since a moment was held, so that they answer nothing the
    // person has not seen. Keys typed in the person's own turn, outside the
    // holds, are kept; so is everything when no terminal is used
    // (console.h).
    void drop_keys_typed_ahead();

private:
    bool watched_;
    bool person_at_table_ = false;
    bool computer_turn_ = false;
    bool turn_skipped_ = false;  // a key ended this turn's holds
    bool typed_unseen_ = false;  // keys typed since the computer's turn or a hold began wait to be dropped
};
