// The terminal backend's input: the typed bytes read and decoded into keys
// (see key_decoder.h), the wait for a key, typed-ahead input thrown away.
#include "screen/terminal_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "screen/terminal_drawing.h"
#include "screen/terminal_signals.h"
#include "screen/terminal_state.h"

// The keys are read here, not by curses. A terminal that hangs up ends the
// program as SIGHUP would, whether or not the signal comes. Keys typed
// while the size notice is up are dropped: nobody can see what they would
// answer.

namespace terminal_detail {

namespace {

// How long an ESC (or a sequence begun) waits for the rest before it counts
// as the Escape key by itself (or is cut short). Long enough for a sequence
// split over a jittery link, as terminal editors wait; short enough that the
// Escape key still answers at once.
constexpr int ESCAPE_PAUSE_MS = 100;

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

// How long the wait for input may last (-1: without limit): until an ESC
// or a sequence begun is cut short, and no longer than the time left.
int wait_limit(const typed_input& in, std::uint64_t now, int timeout_ms, std::uint64_t deadline)
{
    int wait = -1;
    if (decoder_awaits_more(in.decoder))
        wait = static_cast<int>(in.last_byte_ms + ESCAPE_PAUSE_MS - now);
    if (timeout_ms >= 0) {
        const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        wait = wait < 0 || left < wait ? left : wait;
    }
    return wait;
}

}  // namespace

void discard_typed_input()
{
    tcflush(STDIN_FILENO, TCIFLUSH);
    session.typed = typed_input{make_key_decoder(session.unicode)};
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
        if (timeout_ms >= 0 && looked && now >= deadline)
            return INPUT_NONE;
        looked = true;
        wait_for_input(wait_limit(in, now, timeout_ms, deadline));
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

}  // namespace terminal_detail
