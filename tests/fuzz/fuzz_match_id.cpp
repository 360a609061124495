// Reads any bytes as a Match ID and checks the reading against a decoder
// of its own: refused exactly when the key is no game under way (another
// game state, the owner code 2, a die above 6, a cube above 64) or no score
// a game is played at (a score at the match length or past it, a Crawford
// game in money play or with nobody one point away), the key untouched
// then; otherwise every
// field as the key holds it. Written back, the ID is the text itself
// exactly when the text holds nothing the writer leaves out or orders
// otherwise: no resignation, the Jacoby bit set (velk plays without the
// Jacoby rule), the unused bits 0, the higher die first. Read again, the
// written ID gives the same key, the dice higher first.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/position_id.h"
#include "id_bits.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

constexpr int KEY_BITS = MATCH_ID_LENGTH * 6;  // 72: nine whole bytes

// The field of `width` bits at `offset`, lowest bit first.
int field(const bool bits[KEY_BITS], int offset, int width)
{
    int value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value * 2 + (bits[offset + i] ? 1 : 0);
    return value;
}

bool same_key(const match_key& a, const match_key& b)
{
    return a.cube_value == b.cube_value && a.cube_owner == b.cube_owner && a.on_roll == b.on_roll &&
           a.to_act == b.to_act && a.double_offered == b.double_offered && a.die1 == b.die1 && a.die2 == b.die2 &&
           a.white_score == b.white_score && a.black_score == b.black_score && a.match_length == b.match_length &&
           a.crawford == b.crawford;
}

match_key sentinel_key()
{
    match_key m;
    m.cube_value = 16;
    m.cube_owner = CUBE_BLACK;
    m.on_roll = BLACK;
    m.die1 = 5;
    m.die2 = 2;
    m.white_score = 77;
    m.black_score = 3;
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const char* text = bytes.c_str();  // up to the first NUL
    bool bits[KEY_BITS];
    const bool shaped = id_bits<MATCH_ID_LENGTH>(text, KEY_BITS, bits);

    match_key m = sentinel_key();
    const bool read = read_match_id(text, m);
    if (!shaped) {
        check(!read && same_key(m, sentinel_key()));
        return 0;
    }
    const int cube_log = field(bits, 0, 4);
    const int owner = field(bits, 4, 2);
    const int high = field(bits, 15, 3);
    const int low = field(bits, 18, 3);
    const int length = field(bits, 21, 15);
    const int score0 = field(bits, 36, 15);
    const int score1 = field(bits, 51, 15);
    const bool crawford = bits[7];
    const bool playable = length == 0 ? !crawford
                                      : score0 < length && score1 < length &&
                                            (!crawford || score0 + 1 == length || score1 + 1 == length);
    check(read == (field(bits, 8, 3) == 1 && playable && owner != 2 && high <= 6 && low <= 6 && cube_log <= 6));
    if (!read) {
        check(same_key(m, sentinel_key()));
        return 0;
    }
    check(m.cube_value == 1 << cube_log);
    check(m.cube_owner == (owner == 0 ? CUBE_WHITE : owner == 1 ? CUBE_BLACK : CUBE_CENTRED));
    check(m.on_roll == (bits[6] ? BLACK : WHITE));
    check(m.to_act == (bits[11] ? BLACK : WHITE));
    check(m.double_offered == bits[12]);
    check(m.die1 == high && m.die2 == low);
    check(m.white_score == score0 && m.black_score == score1);
    check(m.match_length == length && m.crawford == crawford);

    const std::string id = match_id(m);
    const bool canonical = field(bits, 13, 2) == 0 && bits[66] && field(bits, 67, 5) == 0 && high >= low;
    check((id == text) == canonical);
    match_key again = sentinel_key();
    check(read_match_id(id.c_str(), again));
    match_key ordered = m;
    ordered.die1 = high > low ? high : low;
    ordered.die2 = high > low ? low : high;
    check(same_key(again, ordered));
    return 0;
}
