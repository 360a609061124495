// The terminal backend's table of functions, its start-up and its shutdown.
#include "screen/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/escaped.h"
#include "screen/terminal_drawing.h"
#include "screen/terminal_input.h"
#include "screen/terminal_signals.h"
#include "screen/terminal_state.h"

// The terminal backend mirrors the in-memory screen with ncursesw
// (terminal_drawing.cpp) and reads the keys itself (terminal_input.cpp).
// Its signal handlers (terminal_signals.cpp) restore the terminal when a
// signal ends or stops the program, and leave whatever else a signal asks
// for to the main code. The state the files share is in terminal_state.h.

namespace terminal_detail {

namespace {

void terminal_shutdown()
{
    if (!active)
        return;
    wait_for_the_foreground();
    {
        const signals_held held(session.held_while_drawing);
        // Until endwin is done an ending signal still restores the terminal.
        if (!session.cursor_shown)
            curs_set(1);
        endwin();  // leaves the alternate screen and restores the modes
        active = 0;
    }
    std::fflush(stdout);
}

void shutdown_at_exit() { terminal_shutdown(); }

const console_backend terminal = {terminal_next_key, terminal_present, terminal_shutdown, terminal_discard_typed,
                                  true};

// A terminal that cannot be used: the message and status 1 when the screen
// is needed; otherwise it is simply not used.
bool refuse_terminal(bool needed, const std::string& message)
{
    if (!needed)
        return false;
    std::fputs(message.c_str(), stderr);
    std::exit(1);
}

// Checks the terminal type before anything is sent to the terminal.
bool usable_terminal(bool needed)
{
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0')
        return refuse_terminal(needed, "velk: TERM is not set; set it to your terminal type (for example xterm)\n");
    int err = 0;
    if (setupterm(type, STDOUT_FILENO, &err) != OK)
        return refuse_terminal(needed, "velk: unknown terminal type \"" + escaped(type) +
                                            "\"; set TERM to your terminal type\n");
    const char* cup = tigetstr(const_cast<char*>("cup"));
    const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
    del_curterm(cur_term);
    if (!addressable)
        return refuse_terminal(needed, "velk: terminal type \"" + escaped(type) +
                                            "\" cannot move the cursor; a full-screen terminal is needed\n");
    return true;
}

void set_size_variable(const char* name, int value)
{
    if (value <= 0)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setenv(name, text, 1);
}

// The session made afresh for the locale, the shell's modes kept, the wake
// pipe opened and the handlers installed: ours go in before curses starts,
// so that curses leaves these signals alone.
void prepare_session()
{
    session = terminal_session{};
    session.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    session.typed = typed_input{make_key_decoder(session.unicode)};
    for_handlers.have_shell_modes = tcgetattr(STDIN_FILENO, &for_handlers.shell_modes) == 0;
    open_wake_pipe();
    install_handlers();
}

// Starts curses on the terminal. A signal waits until the restore sequence
// is ready: before that its handler could not undo what curses sends to the
// terminal at start.
void start_curses()
{
    const signals_held held(for_handlers.asynchronous_signals);
    if (newterm(nullptr, stdout, stdin) == nullptr) {
        std::fprintf(stderr, "velk: cannot use this terminal\n");
        std::exit(1);
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    typeahead(-1);  // keys waiting unread must not hold back the screen
    start_colours();
    prepare_restore_sequence();
    active = 1;
}

}  // namespace

}  // namespace terminal_detail

const console_backend* start_terminal(bool screen_needed)
{
    using namespace terminal_detail;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return nullptr;
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");  // numbers are read and written the same everywhere
    if (!usable_terminal(screen_needed))
        return nullptr;
    wait_for_the_foreground();
    prepare_session();
    // Curses takes the size from LINES and COLUMNS, set here to the size
    // worked out as a resize takes it up, within the bound; where nothing
    // gives a dimension, it takes the terminal type's.
    const window_size reported = reported_size();
    set_size_variable("LINES", at_most(reported.rows, MAX_ROWS));
    set_size_variable("COLUMNS", at_most(reported.cols, MAX_COLS));
    use_env(TRUE);
    use_tioctl(FALSE);
    start_curses();
    session.size = window_size{LINES, COLS};
    adopt(reported);
    std::atexit(shutdown_at_exit);
    curs_set(1);
    return &terminal;
}
