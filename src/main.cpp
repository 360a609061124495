// velk: backgammon for a text terminal.
#include <cstdio>

#include "game/match.h"
#include "game/options.h"
#include "screen/console.h"
#include "screen/terminal.h"

int main(int argc, char** argv)
{
    i16 games_wanted = 0;
    if (!parse_options(argc, argv, games_wanted)) {
        std::printf("Usage: velk\n");
        return 2;
    }
    const console_backend* terminal = start_terminal();
    set_console_backend(terminal != nullptr ? terminal : headless_backend());
    end_run(run_match(games_wanted));
    return 0;
}
