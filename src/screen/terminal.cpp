#include "screen/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>

#include "screen/cp437.h"

// The terminal backend mirrors the in-memory screen with ncursesw and reads
// keys through it. The terminal is restored on every way out: shutdown(),
// atexit, and the handlers of the signals that end the program, which write
// a precomputed restore sequence and the saved terminal modes with
// async-signal-safe calls only, then die of the same signal. SIGWINCH only
// sets a flag; the size is taken up while waiting for a key and on the next
// present. Ctrl-Z is left to ncurses, which restores the terminal before the
// stop and repaints after `fg`.

namespace {

// --- State -------------------------------------------------------------------

volatile sig_atomic_t active = 0;          // curses owns the terminal
volatile sig_atomic_t resize_pending = 0;  // SIGWINCH seen, size not yet taken up

termios shell_modes{};                     // the modes found at start
bool have_shell_modes = false;
char restore_sequence[512];                // written by the signal handlers
std::size_t restore_length = 0;

bool unicode = false;     // the locale is UTF-8: glyphs as Unicode
bool colour = false;      // colours are in use
bool bright16 = false;    // the terminal has 16 colours: bright ones are colours 8-15
bool cursor_shown = true;

screen_model shown{};     // what the terminal shows of the model
bool shown_valid = false; // false: everything must be drawn again
bool too_small = false;   // the notice is up instead of the screen

short pair_of[16][8];     // colour pair per (fg, bg), 0 while not yet made
short next_pair = 1;

constexpr int pc_to_ansi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// --- Restoring ---------------------------------------------------------------

void add_capability(const char* name)
{
    const char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<const char*>(-1))
        return;
    const std::size_t n = std::strlen(s);
    if (restore_length + n >= sizeof restore_sequence)
        return;
    std::memcpy(restore_sequence + restore_length, s, n);
    restore_length += n;
}

// The sequence that undoes what curses set up, for the signal handlers,
// which cannot call endwin.
void prepare_restore_sequence()
{
    restore_length = 0;
    add_capability("sgr0");
    add_capability("op");
    add_capability("cnorm");
    add_capability("rmkx");
    const char* rmcup = tigetstr(const_cast<char*>("rmcup"));
    if (rmcup != nullptr && rmcup != reinterpret_cast<const char*>(-1) && *rmcup != '\0')
        add_capability("rmcup");
    else if (restore_length + 2 < sizeof restore_sequence) {
        restore_sequence[restore_length++] = '\r';
        restore_sequence[restore_length++] = '\n';
    }
}

// Async-signal-safe restore: the precomputed sequence and the saved modes.
void restore_from_signal()
{
    if (!active)
        return;
    active = 0;
    std::size_t done = 0;
    while (done < restore_length) {
        const ssize_t n = write(STDOUT_FILENO, restore_sequence + done, restore_length - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (have_shell_modes)
        tcsetattr(STDIN_FILENO, TCSADRAIN, &shell_modes);
}

void die_of_signal(int sig)
{
    restore_from_signal();
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

// A resize, or a continue after a stop: take up the size and repaint all.
void note_resize(int) { resize_pending = 1; }

void install_handler(int sig, void (*handler)(int))
{
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a wait in poll() wakes up on a resize
    sigaction(sig, &sa, nullptr);
}

void install_handlers()
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE})
        install_handler(sig, die_of_signal);
    install_handler(SIGWINCH, note_resize);
    install_handler(SIGCONT, note_resize);
}

void terminal_shutdown()
{
    if (!active)
        return;
    active = 0;
    if (!cursor_shown)
        curs_set(1);
    endwin();  // leaves the alternate screen and restores the modes
    std::fflush(stdout);
}

void shutdown_at_exit() { terminal_shutdown(); }

// --- Drawing -----------------------------------------------------------------

short colour_pair(int fg, int bg)
{
    if (!bright16)
        fg &= 7;
    short& pair = pair_of[fg][bg];
    if (pair == 0 && next_pair < COLOR_PAIRS && next_pair < 256) {
        const int curses_fg = pc_to_ansi[fg & 7] + ((fg & 8) != 0 ? 8 : 0);
        if (init_pair(next_pair, static_cast<short>(curses_fg), static_cast<short>(pc_to_ansi[bg])) == OK)
            pair = next_pair++;
    }
    return pair;
}

attr_t cell_attributes(std::uint8_t attr, short& pair)
{
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 7;
    attr_t a = A_NORMAL;
    pair = 0;
    if ((attr & 128) != 0)
        a |= colour ? A_BLINK : (A_BLINK | A_BOLD | A_REVERSE);
    if (colour) {
        pair = colour_pair(fg, bg);
        if ((fg & 8) != 0 && !bright16)
            a |= A_BOLD;
    } else {
        if ((fg & 8) != 0)
            a |= A_BOLD;
        if (bg != 0 && (attr & 128) == 0)
            a |= A_REVERSE;
    }
    return a;
}

void draw_cell(int row, int col, cell c)
{
    // Text in its own background colour is invisible on the PC; keep it so
    // where there are no colours to hide it.
    if (((c.attr & 15) == ((c.attr >> 4) & 7)) && !colour)
        c = cell{' ', 0};
    short pair = 0;
    const attr_t a = cell_attributes(c.attr, pair);
    if (unicode) {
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
    if (visible != cursor_shown) {
        curs_set(visible ? 1 : 0);
        cursor_shown = visible;
    }
}

void show_size_notice()
{
    erase();
    char text[128];
    std::snprintf(text, sizeof text, "Please make the terminal at least 80 x 25 (it is %d x %d).", COLS, LINES);
    mvaddnstr(0, 0, text, COLS > 1 ? COLS - 1 : 1);
    show_cursor(false);
    refresh();
}

void take_up_size()
{
    resize_pending = 0;
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resize_term(ws.ws_row, ws.ws_col);
    shown_valid = false;
    too_small = false;
    clearok(curscr, TRUE);
}

void terminal_present(bool force)
{
    if (!active)
        return;
    if (resize_pending)
        take_up_size();
    if (LINES < SCREEN_ROWS || COLS < SCREEN_COLS) {
        if (!too_small) {
            too_small = true;
            show_size_notice();
        }
        return;
    }
    const screen_model& m = screen();
    if (!shown_valid) {
        erase();
        for (int r = 0; r < SCREEN_ROWS; ++r)
            for (int c = 0; c < SCREEN_COLS; ++c)
                draw_cell(r, c, m.cells[r][c]);
    } else {
        for (int r = 0; r < SCREEN_ROWS; ++r)
            for (int c = 0; c < SCREEN_COLS; ++c) {
                const cell now = m.cells[r][c];
                const cell was = shown.cells[r][c];
                if (now.ch != was.ch || now.attr != was.attr)
                    draw_cell(r, c, now);
            }
    }
    shown = m;
    shown_valid = true;
    const int row = m.row < 0 ? 0 : (m.row >= SCREEN_ROWS ? SCREEN_ROWS - 1 : m.row);
    const int col = m.col < 0 ? 0 : (m.col >= SCREEN_COLS ? SCREEN_COLS - 1 : m.col);
    move(row, col);
    show_cursor(force);  // the cursor shows where input is awaited, not during busy output
    refresh();
}

// --- Keys --------------------------------------------------------------------

std::uint64_t now_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

// One key from curses without waiting: a key 0..255, INPUT_NONE when there is
// none, or -3 for input that gives no key (ignored characters, resizes).
constexpr int NOTHING_TYPED = -3;

int take_key()
{
    wint_t wc = 0;
    wtimeout(stdscr, 0);
    const int r = wget_wch(stdscr, &wc);
    if (r == ERR)
        return INPUT_NONE;
    if (r == KEY_CODE_YES) {
        switch (wc) {
        case KEY_RESIZE:
            resize_pending = 1;
            return NOTHING_TYPED;
        case KEY_ENTER:
            return '\n';
        case KEY_BACKSPACE:
            return 8;
        default:
            return 0;  // arrows, function keys and the like
        }
    }
    if (wc == '\r')
        return '\n';
    if (wc == 127)
        return 8;
    if (wc < 128)
        return static_cast<int>(wc);
    const int code = cp437_from_unicode(static_cast<char32_t>(wc));
    return code >= 0 ? code : NOTHING_TYPED;
}

int terminal_next_key(int timeout_ms)
{
    if (!active)
        return INPUT_EOF;
    const std::uint64_t deadline = timeout_ms >= 0 ? now_ms() + static_cast<std::uint64_t>(timeout_ms) : 0;
    int idle_reads = 0;  // readable input that curses turned into nothing
    for (;;) {
        if (resize_pending)
            terminal_present(true);
        const int k = take_key();
        if (k >= 0)
            return k;
        if (k == NOTHING_TYPED) {
            if (resize_pending)
                terminal_present(true);
            continue;
        }
        int wait = -1;
        if (timeout_ms >= 0) {
            const std::uint64_t now = now_ms();
            if (now >= deadline)
                return INPUT_NONE;
            wait = static_cast<int>(deadline - now);
        }
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        const int r = poll(&pfd, 1, wait);
        if (r < 0) {
            if (errno == EINTR)
                continue;  // a resize, or back from a stop
            return INPUT_EOF;
        }
        if (r == 0)
            continue;  // the deadline check above ends the wait
        if ((pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (pfd.revents & POLLIN) == 0)
            return INPUT_EOF;  // the terminal went away
        // Readable with nothing to read, again and again: the terminal hung up.
        int waiting = 0;
        if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0)
            idle_reads = 0;
        else if (++idle_reads > 3)
            return INPUT_EOF;
    }
}

const console_backend terminal = {terminal_next_key, terminal_present, terminal_shutdown, true};

// --- Start -------------------------------------------------------------------

bool env_set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

// Checks the terminal type before anything is sent to the terminal.
void require_usable_terminal()
{
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        std::fprintf(stderr, "velk: TERM is not set; set it to your terminal type (for example xterm)\n");
        std::exit(1);
    }
    int err = 0;
    if (setupterm(type, STDOUT_FILENO, &err) != OK) {
        std::fprintf(stderr, "velk: unknown terminal type \"%s\"; set TERM to your terminal type\n", type);
        std::exit(1);
    }
    const char* cup = tigetstr(const_cast<char*>("cup"));
    const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
    del_curterm(cur_term);
    if (!addressable) {
        std::fprintf(stderr, "velk: terminal type \"%s\" cannot move the cursor; a full-screen terminal is needed\n",
                     type);
        std::exit(1);
    }
}

void start_colours()
{
    colour = has_colors() && !env_set("NO_COLOR") && start_color() == OK;
    bright16 = colour && COLORS >= 16;
}

}  // namespace

const console_backend* start_terminal()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return nullptr;
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");  // numbers are read and written the same everywhere
    require_usable_terminal();
    unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    have_shell_modes = tcgetattr(STDIN_FILENO, &shell_modes) == 0;
    // Our handlers go in first: curses then leaves these signals alone.
    install_handlers();
    set_escdelay(25);
    if (newterm(nullptr, stdout, stdin) == nullptr) {
        std::fprintf(stderr, "velk: cannot use this terminal\n");
        std::exit(1);
    }
    active = 1;
    std::atexit(shutdown_at_exit);
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    start_colours();
    prepare_restore_sequence();
    shown_valid = false;
    too_small = false;
    cursor_shown = true;
    curs_set(1);
    return &terminal;
}
