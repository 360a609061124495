// The terminal backend's state, shared by its files (terminal*.cpp) and by
// nothing else: the flags and data of the signal handlers, and the session
// of the main code.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>

#include "screen/clock.h"
#include "screen/console.h"
#include "screen/key_decoder.h"

namespace terminal_detail {

// The flags that the signal handlers set and the main code takes up (or, for
// `active`, that the main code sets and the handlers read). They stay plain
// globals: a handler can reach nothing else, and only a volatile
// sig_atomic_t is safe to share with one.
inline volatile sig_atomic_t active = 0;          // curses owns the terminal
inline volatile sig_atomic_t resize_pending = 0;  // SIGWINCH seen, size not yet taken up
inline volatile sig_atomic_t continued = 0;       // SIGCONT seen: the modes may have been changed meanwhile
inline volatile sig_atomic_t handed_back = 0;     // the stop handler gave the terminal to the shell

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
inline handler_data for_handlers;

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
inline terminal_session session;

// The clock of the terminal's waits, in milliseconds. Async-signal-safe.
inline std::uint64_t now_ms() { return monotonic_us() / 1000u; }

}  // namespace terminal_detail
