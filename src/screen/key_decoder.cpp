// Turning the bytes typed at a terminal into keys: UTF-8, escape sequences, Alt-keys.
#include "screen/key_decoder.h"

#include <cwchar>

#include "screen/cp437.h"

namespace {

constexpr std::uint8_t ESC = 0x1b;
constexpr int NO_KEY = -1;

decoded_keys none() { return decoded_keys{0, {0, 0}}; }
decoded_keys one(int key) { return decoded_keys{1, {key, 0}}; }

decoded_keys with_key_first(int key, decoded_keys rest)
{
    decoded_keys out{1, {key, 0}};
    if (rest.count > 0)
        out.keys[out.count++] = rest.keys[0];
    return out;
}

bool is_final_byte(std::uint8_t b) { return b >= 0x40 && b <= 0x7e; }
bool is_parameter_byte(std::uint8_t b) { return b >= 0x20 && b <= 0x3f; }

// The application keypad (SS3 with a final byte from this table) still types
// its characters: Enter, the digits and the signs.
int keypad_key(std::uint8_t final)
{
    if (final >= 'p' && final <= 'y')
        return '0' + (final - 'p');
    switch (final) {
    case 'M': return '\n';
    case 'X': return '=';
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    default: return 0;
    }
}

// A whole character typed: its code page 437 code, or no key when the code
// page has none; after an ESC it is an Alt-key, which has no character.
decoded_keys finish_character(key_decoder& d, char32_t c)
{
    const bool alt = d.alt;
    d.state = decode_state::ground;
    d.alt = false;
    if (alt)
        return one(0);
    const int code = cp437_from_unicode(c);
    return code >= 0 ? one(code) : none();
}

// The first bytes of multibyte characters: how many bytes follow, the bits
// the first byte gives, and the range of the next byte (which rules out
// overlong forms, surrogates and characters beyond U+10FFFF).
struct utf8_lead {
    std::uint8_t first, last;
    std::uint8_t needed;
    std::uint8_t bits;
    std::uint8_t lowest, highest;
};
constexpr utf8_lead utf8_leads[] = {
    {0xc2, 0xdf, 1, 0x1f, 0x80, 0xbf}, {0xe0, 0xe0, 2, 0x0f, 0xa0, 0xbf}, {0xe1, 0xec, 2, 0x0f, 0x80, 0xbf},
    {0xed, 0xed, 2, 0x0f, 0x80, 0x9f}, {0xee, 0xef, 2, 0x0f, 0x80, 0xbf}, {0xf0, 0xf0, 3, 0x07, 0x90, 0xbf},
    {0xf1, 0xf3, 3, 0x07, 0x80, 0xbf}, {0xf4, 0xf4, 3, 0x07, 0x80, 0x8f},
};

decoded_keys start_utf8(key_decoder& d, std::uint8_t b)
{
    for (const utf8_lead& lead : utf8_leads) {
        if (b < lead.first || b > lead.last)
            continue;
        d.needed = lead.needed;
        d.code = b & lead.bits;
        d.lowest = lead.lowest;
        d.highest = lead.highest;
        d.state = decode_state::utf8;
        return none();
    }
    d.alt = false;  // not the start of any character: dropped
    d.state = decode_state::ground;
    return none();
}

decoded_keys high_byte(key_decoder& d, std::uint8_t b)
{
    if (d.utf8_locale)
        return start_utf8(d, b);
    const wint_t c = std::btowc(b);
    if (c == WEOF) {
        d.alt = false;
        d.state = decode_state::ground;
        return none();
    }
    return finish_character(d, static_cast<char32_t>(c));
}

decoded_keys ground(key_decoder& d, std::uint8_t b)
{
    d.state = decode_state::ground;
    if (b == ESC) {
        d.state = decode_state::escape;
        return none();
    }
    if (b == '\r' || b == '\n')
        return one('\n');
    if (b == 0x7f || b == 0x08)
        return one(8);
    if (b < 0x80)
        return one(b);
    return high_byte(d, b);
}

decoded_keys after_escape(key_decoder& d, std::uint8_t b)
{
    if (b == '[') {
        d.state = decode_state::csi;
        d.fresh = true;
        return none();
    }
    if (b == 'O') {
        d.state = decode_state::ss3;
        d.fresh = true;
        return none();
    }
    if (b == ESC)
        return none();  // ESC ESC ...: Alt with an escape sequence
    if (b >= 0x20 && b < 0x7f) {
        d.state = decode_state::ground;
        return one(0);  // Alt and a printable key
    }
    if (b >= 0x80) {
        d.alt = true;
        return high_byte(d, b);
    }
    // A control key (Enter among them) after a lone ESC: both count.
    return with_key_first(ESC, ground(d, b));
}

decoded_keys in_csi(key_decoder& d, std::uint8_t b)
{
    const bool first = d.fresh;
    d.fresh = false;
    if (first && b == '[') {
        d.state = decode_state::csi_f;
        return none();
    }
    if (is_parameter_byte(b))
        return none();
    if (is_final_byte(b)) {
        d.state = decode_state::ground;
        return one(0);
    }
    return with_key_first(0, ground(d, b));  // cut short by a byte no sequence holds
}

decoded_keys in_ss3(key_decoder& d, std::uint8_t b)
{
    const bool plain = d.fresh;
    d.fresh = false;
    if (is_parameter_byte(b))
        return none();
    if (is_final_byte(b)) {
        d.state = decode_state::ground;
        return one(plain ? keypad_key(b) : 0);
    }
    return with_key_first(0, ground(d, b));
}

decoded_keys in_utf8(key_decoder& d, std::uint8_t b)
{
    if (b < d.lowest || b > d.highest) {
        d.alt = false;
        return ground(d, b);  // the broken character is dropped, this byte still counts
    }
    d.code = (d.code << 6) | (b & 0x3fu);
    d.lowest = 0x80;
    d.highest = 0xbf;
    if (--d.needed > 0)
        return none();
    return finish_character(d, d.code);
}

}  // namespace

key_decoder make_key_decoder(bool utf8_locale)
{
    return key_decoder{decode_state::ground, utf8_locale, false, false, 0, 0x80, 0xbf, 0};
}

decoded_keys decode_byte(key_decoder& d, std::uint8_t byte)
{
    switch (d.state) {
    case decode_state::escape:
        return after_escape(d, byte);
    case decode_state::csi:
        return in_csi(d, byte);
    case decode_state::csi_f:
        if (byte >= 0x20 && byte < 0x7f) {
            d.state = decode_state::ground;
            return one(0);
        }
        return with_key_first(0, ground(d, byte));
    case decode_state::ss3:
        return in_ss3(d, byte);
    case decode_state::utf8:
        return in_utf8(d, byte);
    case decode_state::ground:
        break;
    }
    return ground(d, byte);
}

bool decoder_awaits_more(const key_decoder& d)
{
    return d.state == decode_state::escape || d.state == decode_state::csi || d.state == decode_state::csi_f ||
           d.state == decode_state::ss3;
}

int decode_pause(key_decoder& d)
{
    if (!decoder_awaits_more(d))
        return NO_KEY;
    const bool lone_escape = d.state == decode_state::escape;
    d.state = decode_state::ground;
    d.alt = false;
    return lone_escape ? ESC : 0;
}
