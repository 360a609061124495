// The command line and the start of a run.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/random.h"
#include "player/computer_player.h"
#include "ui/dice.h"

// Settings of the run, made once at start-up.
struct run_settings {
    int games_wanted;  // 0: the interactive start
    bool white_is_computer;
    bool black_is_computer;
    bool flip_display;  // when the human plays White
    dice_source dice = dice_source::rolled;
    random_stream dice_stream{};  // seeded at the start of the run; every game draws from it in turn
    // The players of the seats the computer plays (none for the person's),
    // kept for the whole run.
    std::shared_ptr<computer_player> white_player{};
    std::shared_ptr<computer_player> black_player{};
    int match_length = 0;  // 0: a money session; otherwise matches to this many points

    computer_player* player_of(colour_code colour) const
    {
        return colour == WHITE ? white_player.get() : black_player.get();
    }
};

// The settings with a player of `level` in each seat the computer plays.
run_settings with_players(run_settings settings, computer_level level);

// What the command line asks for.
struct command_options {
    int games_wanted = 0;                    // -G n; 0: the interactive start
    int match_length = 0;                    // -m N or --match N: matches to N points; 0: money play
    int debug_level = 0;                     // one per -D
    dice_source dice = dice_source::rolled;  // -R: typed
    bool paced = false;                      // -W: the run's pace holds every moment for a watcher
    computer_level level = computer_level::classic;  // -L n
    bool level_given = false;                // -L was given (the engine mode's default is 2)
    const char* record_path = nullptr;       // -o FILE or --record FILE: where the games are recorded
    bool engine = false;                     // --engine: requests on standard input, answers on standard output
    bool tutor = false;                      // -T or --tutor: the tutor is on from the start
    const char* resume_path = nullptr;       // --resume FILE: go on with the session recorded in FILE
    bool count_given = false;                // -G was given, with a count or not
};

enum class command_line { play, help, bad };

// Reads the options in order into `options`: -R types the dice, -D adds a
// debug level, -W paces the play, -G consumes the next argument as the game
// count, -L the next as the computer's level (1 or 2), -m (or --match) the
// next as the match length, -o (or --record) the next as the record file;
// -T (or --tutor) turns the tutor on; --engine asks for the engine mode.
// The first -h or --help asks for the help; the first bad argument (any
// other option, a lone "-", a plain word, a count that is negative or too
// large, a level other than 1 or 2, -L with nothing after it, a match length
// other than 1 to 99 or none, or -o without a file) makes the command line
// bad, and so does --engine with -G, -m, -o, -R, -W or -T, and --resume
// FILE (the session to go on with) with -G, -m, -o or --engine. Either
// stops the reading, with the options that came before read. Sets nothing
// else.
command_line parse_options(int argc, const char* const* argv, command_options& options);

// The usage line: the whole answer to a bad command line, and the first line
// of the help for -h and --help, whose other lines, a line per option and
// where the manual is, follow in option_help.
extern const char* const usage_line;
extern const char* const option_help;

// A run of `games` games the computer plays against itself at `level`,
// with the random stream seeded from the count.
run_settings self_play_settings(int games, computer_level level = computer_level::classic);

// The start of the run after the options: seeding and who plays what. For a
// count of games the computer plays both colours; otherwise the banner, the
// key wait that seeds the random stream, and the colour question.
run_settings start_run(int games_wanted, computer_level level = computer_level::classic);
