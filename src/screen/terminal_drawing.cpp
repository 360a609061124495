// The terminal backend's drawing: the console model mirrored to the
// terminal with ncursesw, colours and glyphs, the size notice, and the
// terminal's size taken up.
#include "screen/terminal_drawing.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "screen/attributes.h"
#include "screen/cp437.h"
#include "screen/terminal_input.h"
#include "screen/terminal_signals.h"

// Only the top left 80 x 25 of the terminal is drawn. Below 80 x 24 a notice
// replaces the screen, and keys typed meanwhile are dropped (see
// terminal_input.cpp): nobody can see what they would answer.

namespace terminal_detail {

namespace {

// Rows 0 to 23 hold everything the game shows; row 24 is only reached by
// output that runs on past the end of row 23.
constexpr int MIN_ROWS = 24;

constexpr int pc_to_ansi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// --- Cells -------------------------------------------------------------------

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

// --- Size --------------------------------------------------------------------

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

// --- The model ---------------------------------------------------------------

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

bool env_set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

}  // namespace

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

void start_colours()
{
    session.colour = has_colors() && !env_set("NO_COLOR") && start_color() == OK;
    session.bright16 = session.colour && COLORS >= 16;
}

window_size reported_size()
{
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0)
        ws = winsize{};
    return window_size{dimension(ws.ws_row, "LINES"), dimension(ws.ws_col, "COLUMNS")};
}

void adopt(window_size reported)
{
    if (reported.rows > 0)
        session.size.rows = reported.rows;
    if (reported.cols > 0)
        session.size.cols = reported.cols;
}

}  // namespace terminal_detail
