// The console: an in-memory 80 x 25 screen of (character, attribute) cells
// and a cursor. Every drawing routine and every plain output acts on it; a
// backend mirrors it to a real terminal (or nowhere) and supplies the keys.
#pragma once

#include <cstdint>

#include "screen/input_end.h"

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int CLEAR_TO_END = 24;  // inside put_text/put_char: clear to the end of the row

struct cell {
    std::uint8_t ch;    // code page 437
    std::uint8_t attr;  // PC text attribute: fg bits 0-3, bg bits 4-6, blink bit 7
};

struct screen_model {
    cell cells[SCREEN_ROWS][SCREEN_COLS];
    int row;
    int col;
};

// --- Drawing ---------------------------------------------------------------
void put_text(int row, int col, const char* text, int attr);
void put_char(int row, int col, int ch, int attr);
void clear_screen();

// Plain output at the cursor: keeps each cell's attribute, advances, wraps
// after column 79 and on a newline, never scrolls (past the last row the
// output is dropped).
void con_putc(char c);
void con_puts(const char* text);
void con_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// --- Input -----------------------------------------------------------------
// Each of these throws end_of_input (screen/input_end.h) when input ends.
bool key_ready();                 // true when a key is waiting, without removing it
int get_key();                    // next key 0..255; keys without a character give 0
// Null on an empty line. Input that ends after some text gives that text;
// input that ends before any throws, and leaves the buffer as it was.
char* read_line(char* buffer, int size);

// Drops what has been typed so far of the line being read, if any (a
// backend throws away keys typed where nobody could see them, and so the
// line they belong to).
void drop_typed_line();

// Waits for a key without keeping a core busy and returns how long the wait
// took as a 16-bit count (0 when a key was already waiting).
std::uint16_t wait_for_key_count();

// --- Backends --------------------------------------------------------------
constexpr int INPUT_NONE = -1;  // no key within the timeout
constexpr int INPUT_EOF = -2;   // end of input

struct console_backend {
    // Next key 0..255 (0 for keys without a character), INPUT_NONE when none
    // came within timeout_ms (-1 waits for ever), or INPUT_EOF.
    int (*next_key)(int timeout_ms);
    // Mirrors the model to the real screen; when force is false the backend
    // may skip it to keep the rate bounded.
    void (*present)(bool force);
    // Restores the terminal. Must be safe to call more than once.
    void (*shutdown)();
    // Throws away what has been typed and not yet taken; null where every
    // byte is kept (a pipe, a file, a script).
    void (*discard_typed)();
    // Lines are edited and echoed at the cursor (a terminal) rather than read
    // as raw bytes up to a newline (a pipe or a file).
    bool line_editor;
};

void set_console_backend(const console_backend* backend);
const console_backend* current_console_backend();

// The headless backend: nothing is drawn (the model is not kept up to date
// either, since nobody sees it), keys are bytes of standard input.
const console_backend* headless_backend();

// True when keys come from a terminal but the screen is not shown on it
// (standard output goes elsewhere): nobody can see a question then.
bool questions_unseen();

// Brings the real screen up to date (force) or at a bounded rate.
void console_present(bool force);

// Restores the terminal; safe to call more than once and from any way out.
void console_shutdown();

// Throws away the keys typed and not yet taken, the one held back by
// key_ready among them, where the backend throws keys away (a terminal);
// the headless and scripted backends keep every byte, so that a program
// driving velk through pipes sees every key it sends answered.
void discard_typed_ahead();

// What a key typed during a pause does.
enum class key_in_pause {
    dropped,   // answers nothing; the pause goes on
    ends_it,   // ends the pause at once; the key itself is thrown away
};

// Shows the screen as it is and holds it for `ms` milliseconds, so that a
// person can follow the play. Keys typed meanwhile answer nothing and are
// dropped; with key_in_pause::ends_it the first one also ends the pause.
// The wait goes through the backend's key wait, which keeps handling
// resizes and signals. Without a screen to show (headless, or the screen
// off) it returns at once. True when a key ended the pause.
bool console_pause(int ms, key_in_pause keys = key_in_pause::dropped);

// With the screen off, drawing and plain output do nothing at all (for
// measuring the game without it). On by default.
void set_screen_enabled(bool enabled);

// The screen off for as long as this lives, then as it was before.
struct screen_switched_off {
    screen_switched_off();
    ~screen_switched_off();
    screen_switched_off(const screen_switched_off&) = delete;
    screen_switched_off& operator=(const screen_switched_off&) = delete;
    bool was_enabled;
};

// False when drawing does nothing (the screen is off, or nobody sees it):
// callers may then skip building what would only be drawn.
bool screen_drawn();

// Read-only view of the model.
const screen_model& screen();
