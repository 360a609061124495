// GNU Backgammon's Position ID and Match ID, written and read.
#include "engine/position_id.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int POSITION_KEY_BYTES = 10;
constexpr int MATCH_KEY_BYTES = 9;
constexpr int MAX_CHECKERS = 15;
constexpr int BAR_SLOT = 25;  // after the 24 points, in a side's own numbering

constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64_value(char c)
{
    const char* at = c == '\0' ? nullptr : std::strchr(BASE64, c);
    return at == nullptr ? -1 : static_cast<int>(at - BASE64);
}

// Standard Base64 of the bytes, without the '=' padding.
template <std::size_t N>
std::string to_base64(const std::array<unsigned char, N>& bytes)
{
    std::string text;
    for (std::size_t bit = 0; bit < N * 8; bit += 6) {
        int value = 0;
        for (std::size_t k = bit; k < bit + 6; ++k) {
            const bool set = k < N * 8 && ((bytes[k / 8] >> (7 - k % 8)) & 1) != 0;
            value = value * 2 + (set ? 1 : 0);
        }
        text += BASE64[value];
    }
    return text;
}

// The bytes of exactly `length` Base64 characters; the bits past the last
// whole byte are ignored.
template <std::size_t N>
bool from_base64(const char* text, std::size_t length, std::array<unsigned char, N>& bytes)
{
    if (std::strlen(text) != length)
        return false;
    bytes.fill(0);
    for (std::size_t i = 0; i < length; ++i) {
        const int value = base64_value(text[i]);
        if (value < 0)
            return false;
        for (int b = 0; b < 6; ++b) {
            const std::size_t k = i * 6 + static_cast<std::size_t>(b);
            if (k < N * 8 && ((value >> (5 - b)) & 1) != 0)
                bytes[k / 8] = static_cast<unsigned char>(bytes[k / 8] | (0x80 >> (k % 8)));
        }
    }
    return true;
}

// Bit k of a key is bit k % 8 of byte k / 8, least significant first.
template <std::size_t N>
void set_bits(std::array<unsigned char, N>& key, int offset, int count, std::uint32_t value)
{
    for (int i = 0; i < count; ++i)
        if (((value >> i) & 1) != 0) {
            const int k = offset + i;
            key[static_cast<std::size_t>(k / 8)] = static_cast<unsigned char>(key[static_cast<std::size_t>(k / 8)] | (1 << (k % 8)));
        }
}

template <std::size_t N>
std::uint32_t get_bits(const std::array<unsigned char, N>& key, int offset, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int k = offset + i;
        if (((key[static_cast<std::size_t>(k / 8)] >> (k % 8)) & 1) != 0)
            value |= 1u << i;
    }
    return value;
}



// A side's checkers on its own point 1 to 24, or on its bar (25).
int& own_count(board_array& b, colour_code side, int own_point)
{
    return side == WHITE ? b[static_cast<std::size_t>(own_point)].white : b[static_cast<std::size_t>(25 - own_point)].black;
}
int own_count(const board_array& b, colour_code side, int own_point)
{
    return side == WHITE ? b[static_cast<std::size_t>(own_point)].white : b[static_cast<std::size_t>(25 - own_point)].black;
}

}  // namespace

std::string position_id(const board_array& b, colour_code on_roll)
{
    std::array<unsigned char, POSITION_KEY_BYTES> key{};
    int bit = 0;
    for (const colour_code side : {opponent(on_roll), on_roll})
        for (int point = 1; point <= BAR_SLOT; ++point) {
            for (int n = 0; n < own_count(b, side, point) && bit < POSITION_KEY_BYTES * 8; ++n)
                set_bits(key, bit++, 1, 1);
            ++bit;
        }
    return to_base64(key).substr(0, POSITION_ID_LENGTH);
}

bool is_position_id_text(const char* text)
{
    return std::strlen(text) == POSITION_ID_LENGTH && std::strspn(text, BASE64) == POSITION_ID_LENGTH;
}

position_id_fault read_position_id(const char* text, colour_code on_roll, board_array& b)
{
    std::array<unsigned char, POSITION_KEY_BYTES> key{};
    if (!from_base64(text, POSITION_ID_LENGTH, key))
        return position_id_fault::not_an_id;
    board_array read{};
    int bit = 0;
    for (const colour_code side : {opponent(on_roll), on_roll}) {
        int total = 0;
        for (int point = 1; point <= BAR_SLOT; ++point) {
            for (;; ++bit) {
                if (bit >= POSITION_KEY_BYTES * 8)
                    return position_id_fault::not_an_id;
                if (get_bits(key, bit, 1) == 0)
                    break;
                ++own_count(read, side, point);
                if (++total > MAX_CHECKERS)
                    return position_id_fault::too_many_checkers;
            }
            ++bit;
        }
    }
    for (int p = 1; p <= 24; ++p)
        if (read[static_cast<std::size_t>(p)].white > 0 && read[static_cast<std::size_t>(p)].black > 0)
            return position_id_fault::point_held_by_both;
    b = read;
    return position_id_fault::none;
}

namespace {

// Offsets and widths of the Match ID's fields.
enum match_field_offset {
    CUBE_LOG = 0,
    CUBE_OWNER = 4,
    ON_ROLL = 6,
    CRAWFORD = 7,
    GAME_STATE = 8,
    TO_ACT = 11,
    DOUBLED = 12,
    RESIGNATION = 13,
    DIE_HIGH = 15,
    DIE_LOW = 18,
    MATCH_LENGTH = 21,
    SCORE_0 = 36,
    SCORE_1 = 51,
    NO_JACOBY = 66,
};
constexpr int SCORE_BITS = 15;
constexpr std::uint32_t SCORE_MAX = (1u << SCORE_BITS) - 1;
constexpr std::uint32_t GAME_PLAYING = 1;
constexpr std::uint32_t OWNER_CENTRED = 3;

std::uint32_t score_field(std::int32_t score)
{
    return static_cast<std::uint32_t>(std::clamp<std::int32_t>(score, 0, SCORE_MAX));
}

// A score a game can be played at: in a match, both sides short of its
// length, and a Crawford game only with a side one point away; in money
// play no Crawford game.
bool playable_score(const std::array<unsigned char, MATCH_KEY_BYTES>& key)
{
    const std::uint32_t length = get_bits(key, MATCH_LENGTH, SCORE_BITS);
    const std::uint32_t scores[2] = {get_bits(key, SCORE_0, SCORE_BITS), get_bits(key, SCORE_1, SCORE_BITS)};
    const bool crawford = get_bits(key, CRAWFORD, 1) != 0;
    if (length == 0)
        return !crawford;
    if (scores[0] >= length || scores[1] >= length)
        return false;
    return !crawford || scores[0] + 1 == length || scores[1] + 1 == length;
}

int log2_of(int value)
{
    int log = 0;
    while (log < 15 && (1 << log) < value)
        ++log;
    return log;
}

}  // namespace

std::string match_id(const match_key& m)
{
    std::array<unsigned char, MATCH_KEY_BYTES> key{};
    set_bits(key, CUBE_LOG, 4, static_cast<std::uint32_t>(log2_of(m.cube_value)));
    set_bits(key, CUBE_OWNER, 2, m.cube_owner == CUBE_CENTRED ? OWNER_CENTRED : static_cast<std::uint32_t>(m.cube_owner));
    set_bits(key, ON_ROLL, 1, m.on_roll == BLACK ? 1 : 0);
    set_bits(key, CRAWFORD, 1, m.crawford ? 1 : 0);
    set_bits(key, GAME_STATE, 3, GAME_PLAYING);
    set_bits(key, TO_ACT, 1, m.to_act == BLACK ? 1 : 0);
    set_bits(key, DOUBLED, 1, m.double_offered ? 1 : 0);
    // The higher die first, as GNU Backgammon keeps them.
    set_bits(key, DIE_HIGH, 3, static_cast<std::uint32_t>(std::max(m.die1, m.die2) & 7));
    set_bits(key, DIE_LOW, 3, static_cast<std::uint32_t>(std::min(m.die1, m.die2) & 7));
    set_bits(key, MATCH_LENGTH, SCORE_BITS, score_field(m.match_length));
    set_bits(key, SCORE_0, SCORE_BITS, score_field(m.white_score));
    set_bits(key, SCORE_1, SCORE_BITS, score_field(m.black_score));
    set_bits(key, NO_JACOBY, 1, 1);
    return to_base64(key);
}

bool read_match_id(const char* text, match_key& m)
{
    std::array<unsigned char, MATCH_KEY_BYTES> key{};
    if (!from_base64(text, MATCH_ID_LENGTH, key))
        return false;
    const std::uint32_t owner = get_bits(key, CUBE_OWNER, 2);
    const std::uint32_t high = get_bits(key, DIE_HIGH, 3);
    const std::uint32_t low = get_bits(key, DIE_LOW, 3);
    if (get_bits(key, GAME_STATE, 3) != GAME_PLAYING || owner == 2 || high > 6 || low > 6 ||
        get_bits(key, CUBE_LOG, 4) > 6 || !playable_score(key))
        return false;
    match_key read;
    read.cube_value = 1 << get_bits(key, CUBE_LOG, 4);
    read.cube_owner = owner == OWNER_CENTRED ? CUBE_CENTRED : owner == 1 ? CUBE_BLACK : CUBE_WHITE;
    read.on_roll = get_bits(key, ON_ROLL, 1) != 0 ? BLACK : WHITE;
    read.to_act = get_bits(key, TO_ACT, 1) != 0 ? BLACK : WHITE;
    read.double_offered = get_bits(key, DOUBLED, 1) != 0;
    read.die1 = high;
    read.die2 = low;
    read.white_score = static_cast<std::int32_t>(get_bits(key, SCORE_0, SCORE_BITS));
    read.black_score = static_cast<std::int32_t>(get_bits(key, SCORE_1, SCORE_BITS));
    read.match_length = static_cast<int>(get_bits(key, MATCH_LENGTH, SCORE_BITS));
    read.crawford = get_bits(key, CRAWFORD, 1) != 0;
    m = read;
    return true;
}
