// The terminal backend's signal handling, for its other files: the
// handlers, the restore sequence they write, stops and continues, the
// wake-up pipe, and the end of a terminal that hung up.
#pragma once

#include <signal.h>

namespace terminal_detail {

// The sequence that undoes what curses set up, for the signal handlers,
// which cannot call endwin. Needs the terminal type set up.
void prepare_restore_sequence();

// The pipe whose byte wakes the wait for a key; the program ends with a
// message when it cannot be made.
void open_wake_pipe();
// Empties it, once the wait has woken.
void drain_wake_pipe();

// Installs the handlers (the ending signals, the stops, a resize, a
// continue) and fills in the signal sets that are held while curses works.
void install_handlers();

// True when a handler has left the main code something to take up.
bool signal_notes_waiting();

// Job control: a job in the background does not use the terminal. It stops
// as SIGTTOU would stop it at its first write (SIGTTOU is held while curses
// works, so the kernel would not), until it is the foreground job. With
// SIGTTOU ignored it goes on, as the kernel then lets it write.
void wait_for_the_foreground();

// Holds signals back while curses works: at start all the asynchronous ones,
// until the restore sequence is ready; while it draws, those whose handlers
// come back (the stops, a resize, a continue), so that a stop never leaves
// the shell an escape sequence cut in two, nor the game a screen half
// drawn. The signals that end the program are not held while it draws: a
// draw can block for as long as the terminal takes no output, and their
// handlers begin the restore sequence with an ESC, which ends any sequence
// curses had begun.
struct signals_held {
    sigset_t before;
    explicit signals_held(const sigset_t& held) { sigprocmask(SIG_BLOCK, &held, &before); }
    ~signals_held() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    signals_held(const signals_held&) = delete;
    signals_held& operator=(const signals_held&) = delete;
};

// The terminal hung up, whether or not a SIGHUP came: end as that signal
// would have ended the program.
[[noreturn]] void end_as_hung_up();

// True when the terminal's output has hung up.
bool output_hung_up();

}  // namespace terminal_detail
