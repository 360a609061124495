// The terminal backend: ncursesw mirrors the console; keys, signals and
// resizes are handled here.
#include "screen/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "screen/attributes.h"
#include "screen/clock.h"
#include "screen/cp437.h"
#include "screen/ending_signal.h"
#include "screen/escaped.h"
#include "screen/key_decoder.h"

// The terminal backend mirrors the in-memory screen with ncursesw and reads
// the keys itself (see key_decoder.h). No curses call is ever made from a
// signal handler. The handlers of the signals that end the program write a
// precomputed restore sequence and the saved terminal modes with
// async-signal-safe calls only, take the program's last step if the signal
// came from outside (ending_signal.h), then die of the same signal. Ctrl-Z,
// and a SIGTSTP, SIGTTIN or SIGTTOU from outside, restore the terminal the
// same way and stop instead.
// Everything else a signal asks for (a new size, the
// terminal taken back after a stop) is noted in a flag and a byte on a pipe
// that wakes the wait for a key, and done by the main code the next time it
// presents the screen, with those signals blocked while curses works.
// A terminal that hangs up ends the program as SIGHUP would, whether or not
// the signal comes. Below 80 x 24 a notice replaces the screen, and keys
// typed meanwhile are dropped: nobody can see what they would answer.

namespace {

// --- State -------------------------------------------------------------------

// The flags that the signal handlers set and the main code takes up (or, for
// `active`, that the main code sets and the handlers read). They stay plain
// globals: a handler can reach nothing else, and only a volatile
// sig_atomic_t is safe to share with one.
volatile sig_atomic_t active = 0;          // curses owns the terminal
volatile sig_atomic_t resize_pending = 0;  // SIGWINCH seen, size not yet taken up
volatile sig_atomic_t continued = 0;       // SIGCONT seen: the modes may have been changed meanwhile
volatile sig_atomic_t handed_back = 0;     // the stop handler gave the terminal to the shell

// What the signal handlers read: filled in by start_terminal before any of
// them is installed (the restore sequence while they are held back), and
// never changed afterwards, so a handler always sees it whole.
struct handler_data {
    int wake_pipe[2] = {-1, -1};  // a byte here wakes the wait for a key
    termios shell_modes{};        // the modes found at start
    bool have_shell_modes = false;
    char restore_sequence[512]{}; // written to the terminal by the handlers
    std::size_t restore_length = 0;
    sigset_t asynchronous_signals{};  // those handled here that are not faults: blocked while curses works
};
handler_data for_handlers;

// Rows 0 to 23 hold everything the game shows; row 24 is only reached by
// output that runs on past the end of row 23.
constexpr int MIN_ROWS = 24;

// The largest size curses is told of. Only the top left 80 x 25 is drawn,
// and curses keeps whole windows of the size it knows (about 80 bytes a
// cell, and beyond 32767 rows or columns it fails): a larger terminal is
// used as if it were this large. Larger than any real window, so that
// curses never writes the last row or column of one it is told less of.
constexpr int MAX_ROWS = 256;
constexpr int MAX_COLS = 512;

// A size in rows and columns; 0 where it is not known.
struct window_size {
    int rows = 0;
    int cols = 0;
};

// Bytes typed and the keys decoded from them, not yet taken.
struct typed_input {
    key_decoder decoder = make_key_decoder(false);
    unsigned char bytes[256]{};  // read but not yet decoded
    std::size_t length = 0;
    std::size_t next = 0;
    decoded_keys decoded{0, {0, 0}};
    int decoded_next = 0;
    std::uint64_t last_byte_ms = 0;
};

// The terminal as the main code knows it: what it can show, what it shows,
// and what was typed. One object, made afresh by start_terminal; the signal
// handlers never touch it.
struct terminal_session {
    bool unicode = false;     // the locale is UTF-8: glyphs as Unicode
    bool colour = false;      // colours are in use
    bool bright16 = false;    // the terminal has 16 colours: bright ones are colours 8-15
    bool cursor_shown = true;

    screen_model shown{};     // what the terminal shows of the model
    bool shown_valid = false; // false: everything must be drawn again
    bool too_small = false;   // the notice is up instead of the screen
    bool notice_drawn = false;// the notice is drawn for the present size

    short pair_of[16][8]{};   // colour pair per (fg, bg), 0 while not yet made
    short next_pair = 1;

    window_size size;         // as reported, before the bound curses is told of

    sigset_t held_while_drawing{};

    typed_input typed;
};
terminal_session session;

constexpr int pc_to_ansi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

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

// The sequence that undoes what curses set up, for the signal handlers,
// which cannot call endwin.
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

std::uint64_t now_ms() { return monotonic_us() / 1000u; }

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

// Job control: a job in the background does not use the terminal. It stops
// as SIGTTOU would stop it at its first write (SIGTTOU is held while curses
// works, so the kernel would not), until it is the foreground job. With
// SIGTTOU ignored it goes on, as the kernel then lets it write.
void wait_for_the_foreground()
{
    for (;;) {
        const pid_t foreground = tcgetpgrp(STDOUT_FILENO);
        if (foreground <= 0 || foreground == getpgrp() || ignored_by_caller(SIGTTOU))
            return;
        raise(SIGTTOU);
    }
}

// A signal the caller chose to ignore (nohup, a background job of a shell
// without job control) stays ignored.
void install_handler(int sig, void (*handler)(int))
{
    if (!ignored_by_caller(sig))
        set_disposition(sig, handler);
}

void install_handlers()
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
[[noreturn]] void end_as_hung_up()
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

// --- Drawing -----------------------------------------------------------------

short colour_pair(int fg, int bg)
{
    if (!session.bright16)
        fg &= 7;
    short& pair = session.pair_of[fg][bg];
    if (pair == 0 && session.next_pair < COLOR_PAIRS && session.next_pair < 256) {
        const int curses_fg = pc_to_ansi[fg & 7] + ((fg & 8) != 0 ? 8 : 0);
        if (init_pair(session.next_pair, static_cast<short>(curses_fg), static_cast<short>(pc_to_ansi[bg])) == OK)
            pair = session.next_pair++;
    }
    return pair;
}

attr_t cell_attributes(std::uint8_t attr, short& pair)
{
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 7;
    attr_t a = A_NORMAL;
    pair = 0;
    if ((attr & ATTR_BLINK) != 0)
        a |= session.colour ? A_BLINK : (A_BLINK | A_BOLD | A_REVERSE);
    if (session.colour) {
        pair = colour_pair(fg, bg);
        if ((fg & 8) != 0 && !session.bright16)
            a |= A_BOLD;
    } else {
        if ((fg & 8) != 0)
            a |= A_BOLD;
        if (bg != 0 && (attr & ATTR_BLINK) == 0)
            a |= A_REVERSE;
    }
    return a;
}

void draw_cell(int row, int col, cell c)
{
    // Text in its own background colour is invisible on the PC; keep it so
    // where there are no colours to hide it.
    if (((c.attr & 15) == ((c.attr >> 4) & 7)) && !session.colour)
        c = cell{' ', 0};
    short pair = 0;
    const attr_t a = cell_attributes(c.attr, pair);
    if (session.unicode) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(c.ch)), L'\0'};
        if (wcwidth(text[0]) != 1)
            text[0] = static_cast<wchar_t>(cp437_to_ascii(c.ch).ascii);
        cchar_t cc{};
        setcchar(&cc, text, a, pair, nullptr);
        mvadd_wch(row, col, &cc);
        return;
    }
    const ascii_glyph g = cp437_to_ascii(c.ch);
    const chtype glyph = g.acs != 0 ? NCURSES_ACS(g.acs) : static_cast<chtype>(static_cast<unsigned char>(g.ascii));
    mvaddch(row, col, glyph | a | static_cast<chtype>(COLOR_PAIR(pair)));
}

void show_cursor(bool visible)
{
    if (visible != session.cursor_shown) {
        curs_set(visible ? 1 : 0);
        session.cursor_shown = visible;
    }
}

// Words wrapped to the width, as many rows as there are; the last column is
// left free so that nothing scrolls.
void show_size_notice()
{
    erase();
    char text[160];
    std::snprintf(text, sizeof text,
                  "Please make the terminal at least %d x %d (it is %d x %d). Until then, keys are ignored.",
                  SCREEN_COLS, MIN_ROWS, session.size.cols, session.size.rows);
    const int width = COLS > 1 ? COLS - 1 : 1;
    const char* rest = text;
    for (int row = 0; row < LINES && *rest != '\0'; ++row) {
        int take = static_cast<int>(std::strlen(rest));
        if (take > width) {
            take = width;
            while (take > 0 && rest[take] != ' ')
                --take;
            if (take == 0)
                take = width;  // a word longer than the row is cut
        }
        mvaddnstr(row, 0, rest, take);
        rest += take;
        while (*rest == ' ')
            ++rest;
    }
    show_cursor(false);
    refresh();
    session.notice_drawn = true;
}

// One dimension of the terminal: as it reports it; where it reports none,
// as the environment variable (LINES or COLUMNS) gives it; else 0.
int dimension(unsigned short reported, const char* variable)
{
    if (reported > 0)
        return reported;
    const char* text = std::getenv(variable);
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && n > 0 && n <= INT_MAX ? static_cast<int>(n) : 0;
}

window_size reported_size()
{
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0)
        ws = winsize{};
    return window_size{dimension(ws.ws_row, "LINES"), dimension(ws.ws_col, "COLUMNS")};
}

int at_most(int n, int most) { return n < most ? n : most; }

// Takes up each dimension the terminal reports; one that nothing gives
// stays as it was.
void adopt(window_size reported)
{
    if (reported.rows > 0)
        session.size.rows = reported.rows;
    if (reported.cols > 0)
        session.size.cols = reported.cols;
}

void take_up_size()
{
    resize_pending = 0;
    adopt(reported_size());
    resize_term(at_most(session.size.rows, MAX_ROWS), at_most(session.size.cols, MAX_COLS));
    session.shown_valid = false;
    session.notice_drawn = false;
    clearok(curscr, TRUE);
}

// What the signal handlers left to do: take the terminal back after a stop
// (endwin tells curses the shell has it, the next refresh takes it again),
// set the modes again after any continue, take up a new size.
void take_up_signal_notes()
{
    if (handed_back) {
        handed_back = 0;
        endwin();
    }
    if (continued) {
        continued = 0;
        reset_prog_mode();
    }
    if (resize_pending)
        take_up_size();
}

bool signal_notes_waiting() { return handed_back || continued || resize_pending; }

void discard_typed_input();

void draw_model()
{
    const int rows = LINES < SCREEN_ROWS ? LINES : SCREEN_ROWS;
    const screen_model& m = screen();
    if (!session.shown_valid)
        erase();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const cell now = m.cells[r][c];
            const cell was = session.shown.cells[r][c];
            if (!session.shown_valid || now.ch != was.ch || now.attr != was.attr)
                draw_cell(r, c, now);
        }
    session.shown = m;
    session.shown_valid = true;
    const int row = m.row < 0 ? 0 : (m.row >= rows ? rows - 1 : m.row);
    const int col = m.col < 0 ? 0 : (m.col >= SCREEN_COLS ? SCREEN_COLS - 1 : m.col);
    move(row, col);
}

void terminal_present(bool force)
{
    if (!active)
        return;
    wait_for_the_foreground();
    {
        const signals_held held(session.held_while_drawing);
        take_up_signal_notes();
        if (LINES < MIN_ROWS || COLS < SCREEN_COLS) {
            session.too_small = true;
            if (!session.notice_drawn)
                show_size_notice();
        } else {
            if (session.too_small) {
                session.too_small = false;
                discard_typed_input();  // typed blind, under the notice
                drop_typed_line();      // and the rest of the line it belongs to
            }
            draw_model();
            show_cursor(force);  // the cursor shows where input is awaited, not during busy output
            refresh();
        }
    }
    if (output_hung_up())
        end_as_hung_up();
}

// --- Keys --------------------------------------------------------------------

// How long an ESC (or a sequence begun) waits for the rest before it counts
// as the Escape key by itself (or is cut short). Long enough for a sequence
// split over a jittery link, as terminal editors wait; short enough that the
// Escape key still answers at once.
constexpr int ESCAPE_PAUSE_MS = 100;

void discard_typed_input()
{
    tcflush(STDIN_FILENO, TCIFLUSH);
    session.typed = typed_input{make_key_decoder(session.unicode)};
}

// The next key from the bytes already read, or INPUT_NONE.
int decoded_key()
{
    typed_input& in = session.typed;
    while (in.decoded_next >= in.decoded.count) {
        if (in.next >= in.length)
            return INPUT_NONE;
        in.decoded = decode_byte(in.decoder, in.bytes[in.next++]);
        in.decoded_next = 0;
    }
    return in.decoded.keys[in.decoded_next++];
}

void drain_wake_pipe()
{
    char bytes[64];
    while (read(for_handlers.wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

// Reads what standard input holds. Interrupted and spurious wake-ups are
// nothing; only the end of input on a terminal in raw mode, or an error of
// the terminal itself, means it has gone.
void read_typed_bytes()
{
    typed_input& in = session.typed;
    const ssize_t n = read(STDIN_FILENO, in.bytes, sizeof in.bytes);
    if (n > 0) {
        in.length = static_cast<std::size_t>(n);
        in.next = 0;
        in.last_byte_ms = now_ms();
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    // A read of nothing in line mode (Ctrl-D just after a continue, before
    // the modes are set again) is no hang-up.
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    if (n == 0 && !(poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0))
        return;
    end_as_hung_up();
}

// Waits at most wait_ms (-1: without limit) for typed bytes or a note from a
// signal handler.
void wait_for_input(int wait_ms)
{
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {for_handlers.wake_pipe[0], POLLIN, 0}};
    const int r = poll(fds, 2, wait_ms);
    if (r <= 0)
        return;  // the time is up, or a signal came: the caller looks again
    if (fds[1].revents != 0)
        drain_wake_pipe();  // the caller takes up the signal's note before anything is read
    else if (fds[0].revents != 0)
        read_typed_bytes();
}

int terminal_next_key(int timeout_ms)
{
    if (!active)
        return INPUT_EOF;
    const std::uint64_t deadline = timeout_ms >= 0 ? now_ms() + static_cast<std::uint64_t>(timeout_ms) : 0;
    bool looked = false;  // looked at the input at least once
    typed_input& in = session.typed;
    for (;;) {
        if (signal_notes_waiting())
            terminal_present(session.cursor_shown);  // the cursor as it was: a pause keeps it hidden
        int k = decoded_key();
        const std::uint64_t now = now_ms();
        if (k == INPUT_NONE && decoder_awaits_more(in.decoder) && now >= in.last_byte_ms + ESCAPE_PAUSE_MS)
            k = decode_pause(in.decoder);
        if (k >= 0) {
            if (session.too_small)
                continue;  // nobody can see what it would answer
            return k;
        }
        if (in.next < in.length)
            continue;
        int wait = -1;
        if (decoder_awaits_more(in.decoder))
            wait = static_cast<int>(in.last_byte_ms + ESCAPE_PAUSE_MS - now);
        if (timeout_ms >= 0) {
            if (looked && now >= deadline)
                return INPUT_NONE;
            const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
            wait = wait < 0 || left < wait ? left : wait;
        }
        looked = true;
        wait_for_input(wait);
    }
}

// Keys typed ahead of a prompt, thrown away on the game's request. A job in
// the background waits first, as it does before it draws: it does not touch
// the terminal.
void terminal_discard_typed()
{
    if (!active)
        return;
    wait_for_the_foreground();
    discard_typed_input();
}

const console_backend terminal = {terminal_next_key, terminal_present, terminal_shutdown, terminal_discard_typed,
                                  true};

// --- Start -------------------------------------------------------------------

bool env_set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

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

void start_colours()
{
    session.colour = has_colors() && !env_set("NO_COLOR") && start_color() == OK;
    session.bright16 = session.colour && COLORS >= 16;
}

}  // namespace

const console_backend* start_terminal(bool screen_needed)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return nullptr;
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");  // numbers are read and written the same everywhere
    if (!usable_terminal(screen_needed))
        return nullptr;
    wait_for_the_foreground();
    session = terminal_session{};
    session.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    session.typed = typed_input{make_key_decoder(session.unicode)};
    for_handlers.have_shell_modes = tcgetattr(STDIN_FILENO, &for_handlers.shell_modes) == 0;
    if (pipe2(for_handlers.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "velk: cannot set up the terminal: %s\n", std::strerror(errno));
        std::exit(1);
    }
    // Our handlers go in first: curses then leaves these signals alone.
    install_handlers();
    // Curses takes the size from LINES and COLUMNS, set here to the size
    // worked out as take_up_size does, within the bound; where nothing gives
    // a dimension, it takes the terminal type's.
    const window_size reported = reported_size();
    set_size_variable("LINES", at_most(reported.rows, MAX_ROWS));
    set_size_variable("COLUMNS", at_most(reported.cols, MAX_COLS));
    use_env(TRUE);
    use_tioctl(FALSE);
    {
        // A signal waits until the restore sequence is ready: before that its
        // handler could not undo what curses sends to the terminal at start.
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
    session.size = window_size{LINES, COLS};
    adopt(reported);
    std::atexit(shutdown_at_exit);
    curs_set(1);
    return &terminal;
}
