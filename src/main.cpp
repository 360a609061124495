// velk: backgammon for a text terminal.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/engine_mode.h"
#include "game/match.h"
#include "game/options.h"
#include "game/recorder.h"
#include "game/resume.h"
#include "screen/console.h"
#include "screen/ending_signal.h"
#include "screen/terminal.h"

// Writes the help; a help that cannot be written (a full disk, a closed
// output) is said on standard error and gives status 1, as the summary does.
int show_help()
{
    const bool written = std::fputs(usage_line, stdout) >= 0 && std::fputs(option_help, stdout) >= 0;
    if (!written || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velk: cannot write the help: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    // A write past a file size limit fails and is reported, rather than
    // ending the run without its summary.
    ignore_file_size_signal();
    command_options options;
    switch (parse_options(argc, argv, options)) {
    case command_line::help:
        return show_help();
    case command_line::bad:
        std::fputs(usage_line, stdout);
        return 2;
    case command_line::play:
        break;
    }
    if (options.engine)
        return run_engine(options.level_given ? options.level : computer_level::network, stdin, stdout);
    // A game against the computer must be seen: with the keys on a terminal
    // and the screen going elsewhere, the player would type blind. A program
    // that drives velk through pipes has neither a terminal nor the problem.
    const bool human_plays = options.games_wanted == 0;
    if (human_plays && isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 0) {
        std::fputs("velk: standard output is not a terminal, so the game could not be seen; "
                   "for self-play without a screen use -G n\n",
                   stderr);
        return 1;
    }
    run_recorder recorder;
    game_hooks hooks;
    resumed_session resumed;
    const bool resuming = options.resume_path != nullptr;
    if (resuming) {
        std::string message;
        if (!start_resuming(options.resume_path, recorder, resumed, message)) {
            std::fprintf(stderr, "%s\n", message.c_str());
            return 2;
        }
        hooks = recording_hooks(recorder);
    } else if (options.record_path != nullptr) {
        std::string message;
        if (start_recording(recorder, options.record_path, message) != record_check::can_create) {
            std::fprintf(stderr, "%s\n", message.c_str());
            return 2;
        }
        hooks = recording_hooks(recorder);
    }
    const console_backend* terminal = start_terminal(human_plays);
    set_console_backend(terminal != nullptr ? terminal : headless_backend());
    // The terminal's handlers write the game under way when a signal ends
    // the run; without a terminal, these do.
    const bool recording = options.record_path != nullptr || resuming;
    if (terminal == nullptr && recording)
        catch_ending_signals();
    const run_totals totals = resuming ? run_resumed(options, resumed, hooks) : run_match(options, hooks);
    const bool recorded = !recording || stop_recording(recorder);
    int status = end_run(totals);
    if (!recorded) {
        std::fprintf(stderr, "%s\n", recorder.failure.c_str());
        status = 1;
    }
    return status;
}
