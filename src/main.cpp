// velk: backgammon for a text terminal.
#include <cstdio>

#include "game/match.h"
#include "game/options.h"
#include "screen/console.h"
#include "screen/terminal.h"

int main(int argc, char** argv)
{
    i16 games_wanted = 0;
    switch (parse_options(argc, argv, games_wanted)) {
    case command_line::help:
        std::fputs(usage_line, stdout);
        std::fputs(option_help, stdout);
        return 0;
    case command_line::bad:
        std::fputs(usage_line, stdout);
        return 2;
    case command_line::play:
        break;
    }
    const console_backend* terminal = start_terminal();
    set_console_backend(terminal != nullptr ? terminal : headless_backend());
    return end_run(run_match(games_wanted));
}
