// Feeds arbitrary bytes, as a terminal would send them, through the key
// decoder into the line editor (or the single-key reader), then a pause, an
// Enter and one more byte. Whatever came before it, the Enter ends a line
// and the byte after it is left unread; every key is a code from 0 to 255;
// and no byte between a string's introducer and its terminator gives a key.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/console.h"
#include "screen/console_testing.h"
#include "screen/key_decoder.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

std::vector<std::uint8_t> typed;
std::size_t typed_next = 0;
std::size_t enter = 0;          // where the Enter is, after a pause
bool paused_before_enter = false;
key_decoder decoder = make_key_decoder(true);
decoded_keys decoded{0, {0, 0}};
int decoded_next = 0;

bool inside_string(const key_decoder& d)
{
    return d.state == decode_state::string || d.state == decode_state::string_c2;
}

// When the bytes run out, and before the Enter, a pause ends a sequence
// left open.
int decoded_key(int)
{
    for (;;) {
        if (decoded_next < decoded.count) {
            const int k = decoded.keys[decoded_next++];
            check(k >= 0 && k <= 255);
            return k;
        }
        if (typed_next == enter && !paused_before_enter) {
            paused_before_enter = true;
            const int k = decode_pause(decoder);
            if (k >= 0)
                return k;
        }
        if (typed_next >= typed.size()) {
            const int k = decode_pause(decoder);
            return k >= 0 ? k : INPUT_EOF;
        }
        // Only an ESC that does not end the string (it begins another
        // sequence) lets keys out of one.
        const bool in_string = inside_string(decoder);
        decoded = decode_byte(decoder, typed[typed_next++]);
        decoded_next = 0;
        check(decoded.count >= 0 && decoded.count <= 2);
        check(!in_string || decoded.count == 0);
    }
}

const console_backend terminal_keys = {decoded_key, nullptr, nullptr, nullptr, true};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool utf8 = (data[0] & 1) != 0;
    const bool lines = (data[0] & 2) != 0;
    typed.assign(data + 1, data + size);
    enter = typed.size();
    typed.push_back('\r');
    typed.push_back('Z');
    typed_next = 0;
    paused_before_enter = false;
    decoded = decoded_keys{0, {0, 0}};
    decoded_next = 0;
    decoder = make_key_decoder(utf8);
    set_console_backend(&terminal_keys);
    reset_screen();
    set_cursor(20, 11, 0);

    if (lines) {
        char buffer[79];
        while (typed_next <= enter) {
            try {
                read_line(buffer, 79);
            } catch (const end_of_input&) {
                // Ctrl-D on an empty line; the Enter is still to come
            }
        }
        check(typed_next == enter + 1 && decoded_next >= decoded.count);
    } else {
        try {
            while (typed_next < typed.size() || decoded_next < decoded.count) {
                const int k = get_key();
                check(k >= 0 && k <= 255);
            }
        } catch (const end_of_input&) {
            // the last bytes formed no key
        }
    }
    return 0;
}
