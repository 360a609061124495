// The in-memory console: drawing, plain output at the cursor, input through
// the backend, and the headless and scripted backends.
#include "screen/console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "screen/attributes.h"
#include "screen/clock.h"
#include "screen/console_testing.h"

namespace {

screen_model blank_model()
{
    screen_model m{};
    for (auto& row : m.cells)
        for (auto& c : row)
            c = cell{' ', PC_LIGHT_GREY};
    return m;
}

// Standard input read as bytes, for the headless backend.
struct byte_input {
    unsigned char bytes[4096];
    ssize_t length = 0;
    ssize_t next = 0;
    bool ended = false;
};

// The keys of the scripted backend.
struct scripted_keys {
    std::string text;
    std::size_t next = 0;
};

// The console of the process: there is one screen and one keyboard. Only
// the routines of this file reach it.
struct console_state {
    screen_model model = blank_model();
    const console_backend* backend = nullptr;  // null until one is chosen: headless
    int pending_key = INPUT_NONE;              // a key seen by key_ready but not yet taken
    bool screen_enabled = true;
    bool model_unseen = false;                 // nobody sees the model (headless): drawing skips it
    unsigned writes = 0;                       // cells written, to present a busy screen now and then
    std::uint64_t last_present_us = 0;
    byte_input standard_input;
    scripted_keys script;
    bool editing = false;    // a line is being typed at a prompt
    int edited_length = 0;   // and this many of its characters are echoed
};

console_state console;

bool drawing() { return console.screen_enabled && !console.model_unseen; }

// Keeps a busy screen (self-play) in step with the terminal about 30 times a
// second without paying for a clock read on every cell written.
void note_write()
{
    const console_backend* b = console.backend;
    if (b == nullptr || b->present == nullptr)
        return;
    if ((++console.writes & 31u) != 0)
        return;
    const std::uint64_t now = monotonic_us();
    if (now - console.last_present_us >= 33000) {
        console.last_present_us = now;
        b->present(false);
    }
}

bool on_screen(int row, int col) { return row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS; }

void write_cell(int row, int col, std::uint8_t ch, std::uint8_t attr)
{
    if (on_screen(row, col))
        console.model.cells[row][col] = cell{ch, attr};
}

void clear_to_end(int row, int col, std::uint8_t attr)
{
    for (int c = col < 0 ? 0 : col; c < SCREEN_COLS; ++c)
        write_cell(row, c, ' ', attr);
}

// The cursor to the start of the next row. Below the last row it stays just
// below it, so that endless output there is dropped and the row number
// never grows round to the top.
void next_row()
{
    if (console.model.row < SCREEN_ROWS)
        ++console.model.row;
    console.model.col = 0;
}

int next_key(int timeout_ms)
{
    if (console.pending_key != INPUT_NONE) {
        const int k = console.pending_key;
        console.pending_key = INPUT_NONE;
        return k;
    }
    const console_backend* b = current_console_backend();
    return b->next_key(timeout_ms);
}

// --- Headless backend: standard input as bytes ------------------------------
// Waits until standard input can be read, at most timeout_ms (-1: without
// limit); false when the time ran out or a signal came first.
bool wait_readable(int timeout_ms)
{
    pollfd pfd{0, POLLIN, 0};
    return poll(&pfd, 1, timeout_ms) > 0;
}

// Only a real end of file (or no usable standard input at all) ends the
// input: interrupted reads and a non-blocking input with nothing in it yet
// are waited through.
int headless_next_key(int timeout_ms)
{
    byte_input& in = console.standard_input;
    while (in.next >= in.length) {
        if (in.ended)
            return INPUT_EOF;
        if (timeout_ms >= 0 && !wait_readable(timeout_ms))
            return INPUT_NONE;
        const ssize_t n = read(0, in.bytes, sizeof in.bytes);
        if (n > 0) {
            in.length = n;
            in.next = 0;
        } else if (n < 0 && errno == EINTR) {
            if (timeout_ms >= 0)
                return INPUT_NONE;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (timeout_ms >= 0)
                return INPUT_NONE;
            wait_readable(-1);
        } else {
            in.ended = true;
        }
    }
    return in.bytes[in.next++];
}

const console_backend headless = {headless_next_key, nullptr, nullptr, nullptr, false};

// --- Scripted backend for tests ---------------------------------------------
int scripted_next_key(int)
{
    scripted_keys& keys = console.script;
    if (keys.next >= keys.text.size())
        return INPUT_EOF;
    return static_cast<unsigned char>(keys.text[keys.next++]);
}

const console_backend scripted_lines = {scripted_next_key, nullptr, nullptr, nullptr, false};
const console_backend scripted_terminal = {scripted_next_key, nullptr, nullptr, nullptr, true};

// --- read_line, two ways ----------------------------------------------------
char* read_raw_line(char* buffer, int size)
{
    int n = 0;
    while (n < size - 1) {
        const int k = next_key(-1);
        if (k == '\n')
            break;
        if (k == INPUT_EOF) {
            if (n == 0)
                throw end_of_input{};
            break;
        }
        if (k < 0)
            continue;
        buffer[n++] = static_cast<char>(k);
    }
    buffer[n] = '\0';
    return n > 0 ? buffer : nullptr;
}

// Steps the cursor back over one echoed character and blanks it.
void erase_echoed()
{
    if (console.model.col > 0) {
        --console.model.col;
    } else if (console.model.row > 0) {
        --console.model.row;
        console.model.col = SCREEN_COLS - 1;
    }
    if (on_screen(console.model.row, console.model.col))
        console.model.cells[console.model.row][console.model.col].ch = ' ';
}

bool is_line_char(int k) { return (k >= 32 && k != 127) && k <= 255; }

void erase_edited_line()
{
    for (; console.edited_length > 0; --console.edited_length)
        erase_echoed();
}

char* read_edited_line(char* buffer, int size)
{
    console.editing = true;
    console.edited_length = 0;
    for (;;) {
        console_present(true);
        const int k = next_key(-1);
        if (k == INPUT_EOF || (k == 4 && console.edited_length == 0)) {
            if (console.edited_length == 0) {
                console.editing = false;
                throw end_of_input{};
            }
            break;
        }
        if (k == '\n' || k == '\r') {
            next_row();
            break;
        }
        if (k == 8 || k == 127) {
            if (console.edited_length > 0) {
                --console.edited_length;
                erase_echoed();
            }
        } else if (k == 21) {  // Ctrl-U: the whole line
            erase_edited_line();
        } else if (is_line_char(k) && console.edited_length < size - 1) {
            buffer[console.edited_length++] = static_cast<char>(k);
            con_putc(static_cast<char>(k));
        }
    }
    console.editing = false;
    buffer[console.edited_length] = '\0';
    console_present(true);
    return console.edited_length > 0 ? buffer : nullptr;
}

}  // namespace

// --- Drawing -----------------------------------------------------------------

void put_text(int row, int col, const char* text, int attr)
{
    if (!drawing())
        return;
    const auto a = static_cast<std::uint8_t>(attr);
    int origin = col;
    for (int i = 0; text[i] != '\0'; ++i) {
        const auto ch = static_cast<std::uint8_t>(text[i]);
        console.model.row = row;
        console.model.col = origin + i;
        if (ch == CLEAR_TO_END) {
            clear_to_end(row, origin + i, a);
            --origin;  // takes up no column
        } else {
            write_cell(row, origin + i, ch, a);
        }
    }
    note_write();
}

void put_char(int row, int col, int ch, int attr)
{
    if (!drawing())
        return;
    const auto a = static_cast<std::uint8_t>(attr);
    const auto c = static_cast<std::uint8_t>(ch);
    console.model.row = row;
    console.model.col = col;
    if (c == CLEAR_TO_END)
        clear_to_end(row, col, a);
    else
        write_cell(row, col, c, a);
    note_write();
}

void clear_screen()
{
    if (!drawing())
        return;
    console.model = blank_model();
    note_write();
}

void set_cursor(int row, int col, int) 
{
    console.model.row = row;
    console.model.col = col;
}

void con_putc(char c)
{
    if (!drawing())
        return;
    if (c == '\n') {
        next_row();
        return;
    }
    if (c == '\r') {
        console.model.col = 0;
        return;
    }
    if (console.model.row < 0 || console.model.row >= SCREEN_ROWS)
        return;  // never scrolls: output past the last row is dropped
    if (console.model.col < 0 || console.model.col >= SCREEN_COLS)
        console.model.col = 0;
    console.model.cells[console.model.row][console.model.col].ch = static_cast<std::uint8_t>(c);
    if (++console.model.col >= SCREEN_COLS) {
        console.model.col = 0;
        ++console.model.row;
    }
    note_write();
}

void con_puts(const char* text)
{
    for (; *text != '\0'; ++text)
        con_putc(*text);
}

void con_printf(const char* format, ...)
{
    if (!drawing())
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    con_puts(text);
}

// --- Input -------------------------------------------------------------------

bool key_ready()
{
    if (console.pending_key != INPUT_NONE)
        return true;
    const int k = current_console_backend()->next_key(0);
    if (k == INPUT_NONE)
        return false;
    if (k == INPUT_EOF)
        throw end_of_input{};
    console.pending_key = k;
    return true;
}

int get_key()
{
    console_present(true);
    const int k = next_key(-1);
    if (k == INPUT_EOF)
        throw end_of_input{};
    return k < 0 ? 0 : k;
}

char* read_line(char* buffer, int size)
{
    if (size <= 0)
        return nullptr;  // no room even for the terminating NUL
    if (current_console_backend()->line_editor)
        return read_edited_line(buffer, size);
    return read_raw_line(buffer, size);
}

std::uint16_t wait_for_key_count()
{
    console_present(true);
    if (key_ready())
        return 0;
    const std::uint64_t start = monotonic_us();
    int k = INPUT_NONE;
    while (k == INPUT_NONE)
        k = current_console_backend()->next_key(-1);
    if (k == INPUT_EOF)
        throw end_of_input{};
    console.pending_key = k;
    return static_cast<std::uint16_t>(monotonic_us() - start);
}

void discard_typed_ahead()
{
    const console_backend* b = current_console_backend();
    if (b->discard_typed == nullptr)
        return;
    b->discard_typed();
    console.pending_key = INPUT_NONE;
}

void drop_typed_line()
{
    if (console.editing)
        erase_edited_line();
}

// --- Backends ----------------------------------------------------------------

void set_console_backend(const console_backend* b)
{
    console.backend = b;
    console.model_unseen = b == &headless;
    if (b == &headless)
        console.standard_input = byte_input{};
    console.pending_key = INPUT_NONE;
}

const console_backend* current_console_backend() { return console.backend != nullptr ? console.backend : &headless; }

const console_backend* headless_backend() { return &headless; }

bool questions_unseen() { return current_console_backend() == &headless && isatty(STDIN_FILENO) == 1; }

void use_scripted_input(const char* input, bool line_editor, std::uint64_t length)
{
    console.script.text.assign(input, length == UINT64_MAX ? std::strlen(input) : static_cast<std::size_t>(length));
    console.script.next = 0;
    set_console_backend(line_editor ? &scripted_terminal : &scripted_lines);
}

std::uint64_t scripted_input_left() { return console.script.text.size() - console.script.next; }

void console_present(bool force)
{
    const console_backend* b = current_console_backend();
    if (b->present != nullptr)
        b->present(force);
}

bool console_pause(int ms, key_in_pause keys)
{
    const console_backend* b = current_console_backend();
    if (!console.screen_enabled || b->present == nullptr || ms <= 0)
        return false;
    b->present(false);  // not awaiting input: no cursor
    const std::uint64_t deadline = monotonic_us() + static_cast<std::uint64_t>(ms) * 1000u;
    for (;;) {
        const std::uint64_t now = monotonic_us();
        if (now >= deadline)
            return false;
        const int k = b->next_key(static_cast<int>((deadline - now + 999) / 1000));
        if (k == INPUT_NONE || k == INPUT_EOF)
            return false;
        if (keys == key_in_pause::ends_it)
            return true;
    }
}

void console_shutdown()
{
    const console_backend* b = current_console_backend();
    if (b->shutdown != nullptr)
        b->shutdown();
}

void set_screen_enabled(bool enabled) { console.screen_enabled = enabled; }

bool screen_drawn() { return drawing(); }

screen_switched_off::screen_switched_off() : was_enabled(console.screen_enabled) { console.screen_enabled = false; }

screen_switched_off::~screen_switched_off() { console.screen_enabled = was_enabled; }

const screen_model& screen() { return console.model; }

void reset_screen()
{
    console.model = blank_model();
    console.pending_key = INPUT_NONE;
    console.screen_enabled = true;
    console.writes = 0;
    console.last_present_us = 0;
}
