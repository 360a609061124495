// The terminal backend's signal handling: the handlers, the restore on an
// ending signal, stops and continues, the wake-up pipe, a hang-up.
#include "screen/terminal_signals.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "screen/ending_signal.h"
#include "screen/terminal_state.h"

// No curses call is ever made from a signal handler. The handlers of the
// signals that end the program write a precomputed restore sequence and the
// saved terminal modes with async-signal-safe calls only, take the
// program's last step if the signal came from outside (ending_signal.h),
// then die of the same signal. Ctrl-Z, and a SIGTSTP, SIGTTIN or SIGTTOU
// from outside, restore the terminal the same way and stop instead.
// Everything else a signal asks for (a new size, the terminal taken back
// after a stop) is noted in a flag and a byte on a pipe that wakes the wait
// for a key, and done by the main code the next time it presents the
// screen, with those signals blocked while curses works.

namespace terminal_detail {

namespace {

// --- Restoring ---------------------------------------------------------------

void add_capability(const char* name)
{
    const char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1))
        return;
    const std::size_t n = std::strlen(s);
    if (for_handlers.restore_length + n >= sizeof for_handlers.restore_sequence)
        return;
    std::memcpy(for_handlers.restore_sequence + for_handlers.restore_length, s, n);
    for_handlers.restore_length += n;
}

// How long the restore sequence may take to go out. A terminal that takes
// nothing (frozen, or a link that stalled) must not keep a signal from
// ending the program, nor a stop from stopping it.
constexpr int RESTORE_WAIT_MS = 300;

// Writes the restore sequence without ever blocking for longer than the
// wait: the output is made non-blocking meanwhile, and whatever the
// terminal has not taken by then is left out.
void write_restore_bytes()
{
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags >= 0)
        fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    const std::uint64_t deadline = now_ms() + RESTORE_WAIT_MS;
    std::size_t done = 0;
    while (done < for_handlers.restore_length) {
        const ssize_t n = write(STDOUT_FILENO, for_handlers.restore_sequence + done, for_handlers.restore_length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        const std::uint64_t now = now_ms();
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || now >= deadline)
            break;
        pollfd pfd{STDOUT_FILENO, POLLOUT, 0};
        poll(&pfd, 1, static_cast<int>(deadline - now));
    }
    if (flags >= 0)
        fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// Starts the output again if it was stopped, by Ctrl-S or by tcflow. On
// Linux tcflow(TCOON) restarts only what tcflow stopped; output stopped by
// the STOP character starts again when IXON goes off. Returns the modes as
// they were, for when no saved modes put IXON back.
bool restart_output(termios& modes)
{
    const bool known = tcgetattr(STDOUT_FILENO, &modes) == 0;
    if (known && (modes.c_iflag & IXON) != 0) {
        termios without_flow_control = modes;
        without_flow_control.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(STDOUT_FILENO, TCSANOW, &without_flow_control);
    }
    tcflow(STDOUT_FILENO, TCOON);
    return known;
}

// Async-signal-safe: the precomputed sequence and the saved modes. Output
// stopped by Ctrl-S is started again first; the saved modes then give the
// shell its flow control back as it had it. The modes are set at once, not
// after the output drains, which a terminal that reads nothing never lets
// happen (the sequence was processed for output as it was written).
void write_restore_sequence()
{
    const int saved = errno;
    termios modes{};
    const bool known = restart_output(modes);
    write_restore_bytes();
    if (for_handlers.have_shell_modes)
        tcsetattr(STDIN_FILENO, TCSANOW, &for_handlers.shell_modes);
    else if (known)
        tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
    errno = saved;
}

void restore_from_signal()
{
    if (!active)
        return;
    active = 0;
    if (!handed_back)
        write_restore_sequence();
}

// --- Handlers ----------------------------------------------------------------

void set_disposition(int sig, void (*handler)(int))
{
    struct sigaction sa{};
    sa.sa_handler = handler;
    sa.sa_mask = for_handlers.asynchronous_signals;
    // Restarted calls: a resize must not make a write of the summary fail.
    // The wait for a key does not rely on being interrupted (see the wake pipe).
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

void die_of_signal(int sig)
{
    restore_from_signal();
    raise_with_default_action(sig);
    // A fault comes back here and happens again, now with the default action.
}

// A signal from outside that ends the program: the terminal is restored
// first, then the program's last step is taken (see ending_signal.h).
void end_of_signal(int sig)
{
    restore_from_signal();
    take_ending_step();
    die_of_signal(sig);
}

void wake_main_code()
{
    const int saved = errno;
    const char byte = 0;
    if (for_handlers.wake_pipe[1] >= 0 && write(for_handlers.wake_pipe[1], &byte, 1) < 0) {
        // a full pipe already holds a wake-up
    }
    errno = saved;
}

void note_resize(int)
{
    resize_pending = 1;
    wake_main_code();
}

void note_continue(int)
{
    continued = 1;
    resize_pending = 1;  // the size may have changed while stopped
    wake_main_code();
}

// Ctrl-Z and the other stops: give the terminal back to the shell, stop, and
// on the way back leave a note for the main code to take the terminal again.
void stop_for_the_shell(int sig)
{
    const int saved = errno;
    if (active && !handed_back) {
        write_restore_sequence();
        handed_back = 1;
    }
    // A continue that came while this handler ran would be discarded by the
    // stop; it has already cancelled it.
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGCONT) == 0) {
        raise_with_default_action(sig);  // stops here until continued
    }
    set_disposition(sig, stop_for_the_shell);
    note_continue(sig);
    errno = saved;
}

// A signal the caller chose to ignore (nohup, a background job of a shell
// without job control) stays ignored.
void install_handler(int sig, void (*handler)(int))
{
    if (!ignored_by_caller(sig))
        set_disposition(sig, handler);
}

// The signals whose handlers run with the others held: every one handled
// here that is not a fault. Those whose handlers come back are also held
// while curses draws.
void fill_signal_sets()
{
    sigemptyset(&for_handlers.asynchronous_signals);
    for (const ending_signal& s : ending_signals())
        if (!s.fault)
            sigaddset(&for_handlers.asynchronous_signals, s.sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        sigaddset(&for_handlers.asynchronous_signals, sig);
    sigemptyset(&session.held_while_drawing);
    for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH, SIGCONT}) {
        sigaddset(&for_handlers.asynchronous_signals, sig);
        sigaddset(&session.held_while_drawing, sig);
    }
}

}  // namespace

void prepare_restore_sequence()
{
    for_handlers.restore_length = 0;
    add_capability("sgr0");
    add_capability("op");
    add_capability("cnorm");
    add_capability("rmkx");
    const char* rmcup = tigetstr(const_cast<char*>("rmcup"));
    if (rmcup != nullptr && rmcup != reinterpret_cast<const char*>(-1) && *rmcup != '\0')
        add_capability("rmcup");
    else if (for_handlers.restore_length + 2 < sizeof for_handlers.restore_sequence) {
        for_handlers.restore_sequence[for_handlers.restore_length++] = '\r';
        for_handlers.restore_sequence[for_handlers.restore_length++] = '\n';
    }
}

void open_wake_pipe()
{
    if (pipe2(for_handlers.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "velk: cannot set up the terminal: %s\n", std::strerror(errno));
        std::exit(1);
    }
}

void drain_wake_pipe()
{
    char bytes[64];
    while (read(for_handlers.wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

void install_handlers()
{
    fill_signal_sets();
    for (const ending_signal& s : ending_signals())
        install_handler(s.sig, s.fault ? die_of_signal : end_of_signal);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        install_handler(sig, end_of_signal);
    // A stop from outside (kill -TSTP, or -TTIN and -TTOU, which a shell's
    // job control sends too) gives the terminal back as Ctrl-Z does.
    for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU})
        install_handler(sig, stop_for_the_shell);
    install_handler(SIGWINCH, note_resize);
    install_handler(SIGCONT, note_continue);
}

bool signal_notes_waiting() { return handed_back || continued || resize_pending; }

void wait_for_the_foreground()
{
    for (;;) {
        const pid_t foreground = tcgetpgrp(STDOUT_FILENO);
        if (foreground <= 0 || foreground == getpgrp() || ignored_by_caller(SIGTTOU))
            return;
        raise(SIGTTOU);
    }
}

void end_as_hung_up()
{
    active = 0;  // nothing more goes to the terminal
    take_ending_step();
    raise_with_default_action(SIGHUP);
    std::_Exit(128 + SIGHUP);
}

bool output_hung_up()
{
    pollfd pfd{STDOUT_FILENO, POLLOUT, 0};
    return poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace terminal_detail
