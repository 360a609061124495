#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "screen/console.h"
#include "screen/console_testing.h"
#include "test_support.h"

namespace {

// Fills a row with '#' in attribute 0x1F so that what a routine clears or
// leaves alone shows.
void scribble_row(int row)
{
    for (int c = 0; c < SCREEN_COLS; ++c)
        put_char(row, c, '#', 0x1F);
}

std::string padded(const std::string& text, char fill = ' ')
{
    std::string s = text;
    s.resize(SCREEN_COLS, fill);
    return s;
}

void expect_cursor(int row, int col)
{
    EXPECT_EQ(screen().row, row);
    EXPECT_EQ(screen().col, col);
}

// A keyboard that holds some keys and then has none waiting (rather than
// ending input), as a real keyboard does. use_keyboard gives a fresh console
// with these keys typed.
std::deque<int> typed_keys;
int typed_next_key(int)
{
    if (typed_keys.empty())
        return INPUT_NONE;
    const int k = typed_keys.front();
    typed_keys.pop_front();
    return k;
}
const console_backend keyboard = {typed_next_key, nullptr, nullptr, nullptr, false};

void use_keyboard(std::deque<int> keys)
{
    fresh_console();
    typed_keys = std::move(keys);
    set_console_backend(&keyboard);
}

}  // namespace

// --- put_text ------------------------------------------------------------------

struct put_text_case {
    const char* name;
    int row, col;
    std::string text;
    std::string row_after;  // the whole row, padded with the rest of the old row
    int cleared_from;       // first column cleared to attribute 7, or -1
    int cursor_row, cursor_col;
};

TEST(Console, PutTextClearsWithCode24AndPlacesTheCursor)
{
    const std::string hashes(SCREEN_COLS, '#');
    const put_text_case cases[] = {
        {"leading 24", 18, 0, "\x18White starts with a 5, 3", padded("White starts with a 5, 3"), 0, 18, 23},
        {"trailing 24", 19, 0, "Black rolls a 6 and a 2\x18", padded("Black rolls a 6 and a 2"), 23, 19, 23},
        {"24 inside", 3, 10, "ab\x18" "cd", padded("##########abcd"), 12, 3, 13},
        {"24 at the last column", 4, 76, "xyz\x18", hashes.substr(0, 76) + "xyz ", 79, 4, 79},
        {"only 24", 5, 40, "\x18", padded(hashes.substr(0, 40)), 40, 5, 40},
        {"prompt: the cursor on its final space", 20, 0, "Your move: ", "Your move: " + hashes.substr(11), -1, 20, 10},
        {"no 24", 6, 2, "Your move: ", "##Your move: " + hashes.substr(13), -1, 6, 12},
        {"control codes drawn as glyphs", 7, 0, "\n\x01\x02\x1b", "\n\x01\x02\x1b" + hashes.substr(4), -1, 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_console();
        scribble_row(c.row);
        put_text(c.row, c.col, c.text.c_str(), 7);
        EXPECT_EQ(row_text(c.row), c.row_after);
        if (c.cleared_from >= 0) {
            for (int col = c.cleared_from; col < SCREEN_COLS; ++col)
                ASSERT_EQ(cell_attr(c.row, col), 7) << col;
        }
        expect_cursor(c.cursor_row, c.cursor_col);
    }
}

TEST(Console, PutTextWithEmptyTextChangesNothing)
{
    fresh_console();
    scribble_row(9);
    set_cursor(12, 34, 0);
    const screen_model before = screen();
    put_text(9, 5, "", 7);
    EXPECT_EQ(std::memcmp(&before, &screen(), sizeof before), 0);
    expect_cursor(12, 34);
}

TEST(Console, PutTextUsesTheLowByteOfTheAttribute)
{
    fresh_console();
    put_text(0, 0, "a", 0x10A);
    EXPECT_EQ(cell_attr(0, 0), 0x0A);
}

// --- put_char, clear_screen, set_cursor ----------------------------------------------

struct put_char_case {
    const char* name;
    int row, col, ch, attr;
    std::string row_after;
    int attr_at_col;  // attribute expected at the written column
};

TEST(Console, PutCharWritesOneCellOrClearsTheRow)
{
    const std::string hashes(SCREEN_COLS, '#');
    const put_char_case cases[] = {
        {"blank a row", 20, 0, 24, 7, padded(""), 7},
        {"clear from a column", 20, 30, 24, 7, padded(hashes.substr(0, 30)), 7},
        {"blinking smiley", 5, 29, 2, 135, hashes.substr(0, 29) + "\x02" + hashes.substr(30), 135},
        {"low bytes only", 1, 1, 0x141, 0x10C, "#A" + hashes.substr(2), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_console();
        scribble_row(c.row);
        scribble_row(c.row + 1);
        put_char(c.row, c.col, c.ch, c.attr);
        EXPECT_EQ(row_text(c.row), c.row_after);
        EXPECT_EQ(cell_attr(c.row, c.col), c.attr_at_col);
        EXPECT_EQ(row_text(c.row + 1), hashes) << "the next row is left alone";
        if (c.col > 0) {
            EXPECT_EQ(cell_attr(c.row, c.col - 1), 0x1F) << "the cell before is left alone";
        }
        expect_cursor(c.row, c.col);
    }
}

TEST(Console, ClearScreenBlanksEveryCellAndHomesTheCursor)
{
    fresh_console();
    for (int r = 0; r < SCREEN_ROWS; ++r)
        scribble_row(r);
    set_cursor(17, 44, 0);
    clear_screen();
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLS; ++c) {
            ASSERT_EQ(cell_char(r, c), ' ');
            ASSERT_EQ(cell_attr(r, c), 7);
        }
    expect_cursor(0, 0);
}

TEST(Console, SetCursorMovesOnlyTheCursor)
{
    fresh_console();
    scribble_row(3);
    set_cursor(3, 7, 0);
    expect_cursor(3, 7);
    EXPECT_EQ(row_text(3), std::string(SCREEN_COLS, '#'));
}

// --- Plain output ----------------------------------------------------------------------

struct output_case {
    const char* name;
    int row, col;  // cursor before
    std::string text;
    int cursor_row, cursor_col;
    std::string first_row, second_row;  // the cursor's row and the one below, trimmed
};

TEST(Console, PlainOutputAdvancesWrapsAndBreaksLines)
{
    const output_case cases[] = {
        {"text at the cursor", 20, 0, "Do you really want to quit? ", 20, 28, "Do you really want to quit?", ""},
        {"wraps after column 79", 3, 75, "abcdefgh", 4, 3, std::string(75, ' ') + "abcde", "fgh"},
        {"newline goes to column 0 of the next row", 10, 5, "ab\ncd", 11, 2, "     ab", "cd"},
        {"carriage return", 10, 5, "ab\rc", 10, 1, "c    ab", ""},
        {"exactly 80 characters", 12, 0, std::string(80, 'x'), 13, 0, std::string(80, 'x'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_console();
        set_cursor(c.row, c.col, 0);
        con_puts(c.text.c_str());
        expect_cursor(c.cursor_row, c.cursor_col);
        EXPECT_EQ(row_trimmed(c.row), c.first_row);
        EXPECT_EQ(row_trimmed(c.row + 1), c.second_row);
    }
}

TEST(Console, PlainOutputKeepsTheAttributeOfEachCell)
{
    fresh_console();
    put_char(20, 0, 24, 13);
    put_char(20, 3, ' ', 10);
    set_cursor(20, 0, 0);
    con_printf("%s %d", "load", 42);
    EXPECT_EQ(row_trimmed(20), "load 42");
    const int expected[] = {13, 13, 13, 10, 13, 13, 13};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cell_attr(20, c), expected[c]) << c;
}

TEST(Console, OutputPastTheLastRowIsDropped)
{
    fresh_console();
    scribble_row(0);
    set_cursor(24, 78, 0);
    con_puts("xyz\nmore\n\n");
    EXPECT_EQ(cell_char(24, 78), 'x');
    EXPECT_EQ(cell_char(24, 79), 'y');
    EXPECT_EQ(row_text(0), std::string(SCREEN_COLS, '#')) << "nothing scrolls or wraps to the top";
    // However many newlines follow, the row never comes back round to the
    // top: this many would bring a row kept in 16 bits to row 1.
    const int newlines = 65536 - screen().row + 1;
    for (int i = 0; i < newlines; ++i)
        con_putc('\n');
    con_puts("late");
    EXPECT_EQ(row_text(0), std::string(SCREEN_COLS, '#'));
    EXPECT_EQ(row_trimmed(1), "");
}

// --- Keys --------------------------------------------------------------------------------

TEST(Console, KeyReadyDoesNotTakeTheKey)
{
    use_keyboard({'y'});
    EXPECT_TRUE(key_ready());
    EXPECT_TRUE(key_ready());
    EXPECT_EQ(get_key(), 'y');
    EXPECT_FALSE(key_ready());
}

TEST(Console, WaitForKeyCountIsZeroWhenAKeyIsWaitingAndKeepsTheKey)
{
    use_keyboard({'q'});
    EXPECT_EQ(wait_for_key_count(), 0);
    EXPECT_EQ(get_key(), 'q');
}

TEST(Console, GetKeyReturnsCodesAndZeroForKeysWithoutOne)
{
    use_keyboard({'a', 0, 200, '\n'});
    EXPECT_EQ(get_key(), 'a');
    EXPECT_EQ(get_key(), 0);
    EXPECT_EQ(get_key(), 200);
    EXPECT_EQ(get_key(), '\n');
}

TEST(Console, EndOfInputThrowsFromEveryRoutineThatWaits)
{
    for (const bool line_editor : {false, true}) {
        SCOPED_TRACE(line_editor ? "line editor" : "raw lines");
        fresh_console("", line_editor);
        EXPECT_THROW(get_key(), end_of_input);
        EXPECT_THROW(key_ready(), end_of_input);
        EXPECT_THROW(wait_for_key_count(), end_of_input);
        char buffer[79] = "kept";
        EXPECT_THROW(read_line(buffer, 79), end_of_input);
        EXPECT_STREQ(buffer, "kept");
        EXPECT_THROW(read_line(buffer, 79), end_of_input) << "it stays ended";
    }
    fresh_console("k");
    EXPECT_TRUE(key_ready());
    EXPECT_EQ(get_key(), 'k') << "a key seen before the end still comes";
    EXPECT_THROW(get_key(), end_of_input);
}

// Standard input replaced by a pipe that a thread writes after a while, with
// a timer interrupting every wait meanwhile.
struct late_input {
    int saved_stdin = dup(0);
    int pipe_fds[2] = {-1, -1};
    std::thread writer;
    struct sigaction saved_alarm{};

    late_input(bool non_blocking, const char* text)
    {
        EXPECT_EQ(pipe(pipe_fds), 0);
        if (non_blocking)
            fcntl(pipe_fds[0], F_SETFL, fcntl(pipe_fds[0], F_GETFL) | O_NONBLOCK);
        dup2(pipe_fds[0], 0);
        close(pipe_fds[0]);
        struct sigaction sa{};
        sa.sa_handler = [](int) {};  // no SA_RESTART: waits and reads are interrupted
        sigaction(SIGALRM, &sa, &saved_alarm);
        const itimerval every_5ms{{0, 5000}, {0, 5000}};
        setitimer(ITIMER_REAL, &every_5ms, nullptr);
        writer = std::thread([fd = pipe_fds[1], text] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_GT(write(fd, text, std::strlen(text)), 0);
            close(fd);
        });
    }
    ~late_input()
    {
        writer.join();
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &saved_alarm, nullptr);
        dup2(saved_stdin, 0);
        close(saved_stdin);
    }
    late_input(const late_input&) = delete;
    late_input& operator=(const late_input&) = delete;
};

TEST(Console, HeadlessInputWaitsThroughInterruptionsAndANonBlockingInput)
{
    for (const bool non_blocking : {false, true}) {
        SCOPED_TRACE(non_blocking ? "non-blocking" : "blocking");
        fresh_console();
        late_input input(non_blocking, "y");
        set_console_backend(headless_backend());
        EXPECT_EQ(get_key(), 'y');
        EXPECT_THROW(get_key(), end_of_input) << "the real end of the input still ends it";
    }
}

// --- read_line from a pipe ---------------------------------------------------------------

struct raw_line_case {
    const char* name;
    std::string input;
    int size;
    bool returns_buffer;  // the first call returns the buffer (else null)
    std::string buffer;   // the buffer after the first call
    std::string second;   // what a second call reads, when not empty
};

TEST(Console, ReadLineFromAPipe)
{
    const std::string hundred = std::string(78, 'a') + std::string(22, 'b');
    const raw_line_case cases[] = {
        {"a move", "12/5 12/4\n", 79, true, "12/5 12/4", ""},
        {"empty line", "\n", 79, false, "", ""},
        {"end of input after text", "13/6", 79, true, "13/6", ""},
        {"two lines", "roll\nq\n", 79, true, "roll", "q"},
        {"100 characters: 78, then 22", hundred + "\n", 79, true, std::string(78, 'a'), std::string(22, 'b')},
        {"size 1 reads nothing", "abc\n", 1, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_console(c.input.c_str());
        char buffer[100] = "untouched";
        EXPECT_EQ(read_line(buffer, c.size), c.returns_buffer ? buffer : nullptr);
        EXPECT_EQ(std::string(buffer), c.buffer);
        if (!c.second.empty()) {
            ASSERT_EQ(read_line(buffer, 79), buffer);
            EXPECT_EQ(std::string(buffer), c.second);
        }
    }
}

TEST(Console, ReadLineWithNoRoomReadsNothing)
{
    fresh_console("abc\n");
    char buffer[1] = {'x'};
    EXPECT_EQ(read_line(buffer, 0), nullptr);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(scripted_input_left(), 4u);
}

// --- read_line on a terminal: the line editor -------------------------------------------

struct editor_case {
    const char* name;
    std::string keys;
    int size;
    const char* result;     // null for a null result
    std::string buffer;     // buffer afterwards
    std::string row20;      // row 20, trimmed
    int cursor_row, cursor_col;
    bool ended;             // end of input was reported (thrown)
};

TEST(Console, LineEditorEchoesAndEditsAtTheCursor)
{
    const editor_case cases[] = {
        {"echo from column 10", "13/7\n", 79, "13/7", "13/7", "Your move:13/7", 21, 0, false},
        {"carriage return ends the line", "13/7\r", 79, "13/7", "13/7", "Your move:13/7", 21, 0, false},
        {"backspace", "13/x\b7\n", 79, "13/7", "13/7", "Your move:13/7", 21, 0, false},
        {"delete key", "13/xy\x7f\x7f" "7\n", 79, "13/7", "13/7", "Your move:13/7", 21, 0, false},
        {"backspace on an empty line", "\b\bx\n", 79, "x", "x", "Your move:x", 21, 0, false},
        {"ctrl-u", "junk\x15" "8/2\n", 79, "8/2", "8/2", "Your move:8/2", 21, 0, false},
        {"key without a character", std::string("1\0" "3\n", 4), 79, "13", "13", "Your move:13", 21, 0, false},
        {"controls ignored", "1\x1b\t3\n", 79, "13", "13", "Your move:13", 21, 0, false},
        {"empty line", "\n", 79, nullptr, "", "Your move:", 21, 0, false},
        {"ctrl-d on an empty line", "\x04", 79, nullptr, "untouched", "Your move:", 20, 10, true},
        {"ctrl-d after text is ignored", "ab\x04" "c\n", 79, "abc", "abc", "Your move:abc", 21, 0, false},
        {"end of input after text", "13/6", 79, "13/6", "13/6", "Your move:13/6", 20, 14, false},
        {"more than size - 1 characters", "abcdefg\n", 5, "abcd", "abcd", "Your move:abcd", 21, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_console("", true);
        put_text(20, 0, "Your move: ", 7);
        use_scripted_input(c.keys.data(), true, c.keys.size());
        char buffer[100] = "untouched";
        char* r = buffer;
        bool ended = false;
        try {
            r = read_line(buffer, c.size);
        } catch (const end_of_input&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ended);
        if (c.result == nullptr) {
            EXPECT_EQ(r, c.ended ? buffer : nullptr);
        } else {
            ASSERT_EQ(r, buffer);
        }
        EXPECT_EQ(std::string(buffer), c.buffer);
        EXPECT_EQ(row_trimmed(20), c.row20);
        expect_cursor(c.cursor_row, c.cursor_col);
    }
}

TEST(Console, LineEditorEchoKeepsTheCellAttributes)
{
    fresh_console("", true);
    put_char(18, 0, 24, 13);
    set_cursor(18, 0, 0);
    use_scripted_input("ok\n", true);
    char buffer[79];
    ASSERT_EQ(read_line(buffer, 79), buffer);
    EXPECT_EQ(cell_attr(18, 0), 13);
    EXPECT_EQ(cell_attr(18, 1), 13);
}

TEST(Console, LineEditorErasesBackAcrossARowEnd)
{
    fresh_console("", true);
    set_cursor(5, 78, 0);
    use_scripted_input("abc\b\b\n", true);
    char buffer[79];
    ASSERT_EQ(read_line(buffer, 79), buffer);
    EXPECT_STREQ(buffer, "a");
    EXPECT_EQ(cell_char(5, 78), 'a');
    EXPECT_EQ(cell_char(5, 79), ' ');
    EXPECT_EQ(cell_char(6, 0), ' ');
}

TEST(Console, EnterOnTheLastRowKeepsTheCursorJustBelowIt)
{
    fresh_console("", true);
    set_cursor(24, 0, 0);
    use_scripted_input("x\n", true);
    char buffer[79];
    ASSERT_EQ(read_line(buffer, 79), buffer);
    expect_cursor(25, 0);
    con_puts("dropped");
    EXPECT_EQ(row_trimmed(24), "x");
}

namespace {

// A keyboard that throws its keys away when asked, as a terminal does.
void forget_typed_keys() { typed_keys.clear(); }
const console_backend discarding_keyboard = {typed_next_key, nullptr, nullptr, forget_typed_keys, false};

}  // namespace

TEST(Console, DiscardTypedAheadDropsAKeyboardsKeysAndKeepsEveryScriptedByte)
{
    use_keyboard({'i', 'd', '\r'});
    set_console_backend(&discarding_keyboard);
    EXPECT_TRUE(key_ready());  // the i held back
    discard_typed_ahead();
    EXPECT_FALSE(key_ready()) << "the key held back went too";
    typed_keys = {'y'};
    EXPECT_EQ(get_key(), 'y') << "keys typed afterwards are answers again";

    // Pipes and scripts: every byte stays, the key held back too.
    for (bool line_editor : {false, true}) {
        fresh_console("id\n", line_editor);
        EXPECT_TRUE(key_ready());
        discard_typed_ahead();
        EXPECT_EQ(get_key(), 'i');
        EXPECT_EQ(get_key(), 'd');
    }
}

// --- Pauses ----------------------------------------------------------------------------

namespace {

// A terminal for pauses: it records what the pause asks of it. Its keys come
// from typed_keys; an empty queue stands for a wait that ran its time out.
std::vector<bool> presents;
std::vector<int> key_timeouts;
int recording_next_key(int timeout_ms)
{
    key_timeouts.push_back(timeout_ms);
    return typed_next_key(timeout_ms);
}
void recording_present(bool force) { presents.push_back(force); }
const console_backend watched_terminal = {recording_next_key, recording_present, nullptr, nullptr, true};

void start_watched_terminal(std::deque<int> keys)
{
    use_keyboard(std::move(keys));
    presents.clear();
    key_timeouts.clear();
    set_console_backend(&watched_terminal);
}

}  // namespace

TEST(Console, PauseShowsTheScreenAndDropsKeysTypedMeanwhile)
{
    start_watched_terminal({'y', 'n'});
    console_pause(2000);
    EXPECT_EQ(presents, std::vector<bool>{false}) << "shown once, without the cursor of a prompt";
    ASSERT_EQ(key_timeouts.size(), 3u) << "two keys dropped, then the time ran out";
    for (int t : key_timeouts) {
        EXPECT_GT(t, 0);
        EXPECT_LE(t, 2000);
    }
    typed_keys = {'b'};
    EXPECT_EQ(get_key(), 'b') << "keys typed after the pause are answers again";
}

TEST(Console, PauseThatAKeyEndsThrowsTheKeyAway)
{
    start_watched_terminal({'y', 'n'});
    EXPECT_TRUE(console_pause(2000, key_in_pause::ends_it));
    EXPECT_EQ(key_timeouts.size(), 1u) << "the first key ended the pause";
    EXPECT_EQ(get_key(), 'n') << "the key that ended it answers nothing";

    start_watched_terminal({});
    EXPECT_FALSE(console_pause(50, key_in_pause::ends_it)) << "the time ran out";
    start_watched_terminal({'y'});
    EXPECT_FALSE(console_pause(50)) << "a dropped key does not end it";
}

TEST(Console, PauseEndsWithTheInput)
{
    start_watched_terminal({'x', INPUT_EOF, 'z'});
    // It returns rather than throws: the end is left for the next read to report.
    EXPECT_NO_THROW(console_pause(60000));
    EXPECT_EQ(key_timeouts.size(), 2u);
}

TEST(Console, PauseWithoutAScreenReturnsAtOnce)
{
    start_watched_terminal({});
    console_pause(0);
    EXPECT_TRUE(presents.empty() && key_timeouts.empty());

    start_watched_terminal({});
    {
        const screen_switched_off off;
        console_pause(60000);
    }
    EXPECT_TRUE(presents.empty() && key_timeouts.empty());

    fresh_console("k");  // headless: no screen to show, keys stay for the game
    console_pause(60000);
    EXPECT_EQ(get_key(), 'k');
}
