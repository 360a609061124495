// Reads any bytes as a Position ID, for either side on roll, and checks
// the reading against a decoder of its own: the same fault or the same
// position; a position with at most 15 checkers a side, none on the other
// side's bar, no point held by both; the board untouched on a fault; the
// two sides' readings mirror each other; and the position written back is
// the text itself exactly when the text is canonical (every bit after the
// key's last checker 0).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/board.h"
#include "engine/position_id.h"
#include "id_bits.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

constexpr int TEXT_BITS = POSITION_ID_LENGTH * 6;  // 84: the last 4 are past the key's 80
constexpr int KEY_BITS = 80;

struct decoded {
    position_id_fault fault = position_id_fault::none;
    int counts[2][26] = {};  // [first side, side on roll][own point 1 to 25]
    int bits_used = 0;
};

// Each side (the other side first) from its own 1-point to its bar: a run
// of 1 bits per checker, then a 0.
decoded decode(const bool bits[TEXT_BITS])
{
    decoded d;
    int k = 0;
    for (int side = 0; side < 2; ++side) {
        int total = 0;
        for (int point = 1; point <= 25; ++point) {
            for (;; ++k) {
                if (k >= KEY_BITS) {
                    d.fault = position_id_fault::not_an_id;
                    return d;
                }
                if (!bits[k])
                    break;
                ++d.counts[side][point];
                if (++total > 15) {
                    d.fault = position_id_fault::too_many_checkers;
                    return d;
                }
            }
            ++k;
        }
    }
    d.bits_used = k;
    // The other side's own point i faces the side on roll's point 25 - i.
    for (int point = 1; point <= 24; ++point)
        if (d.counts[0][point] > 0 && d.counts[1][25 - point] > 0)
            d.fault = position_id_fault::point_held_by_both;
    return d;
}

int board_index(colour_code side, int own_point) { return side == WHITE ? own_point : 25 - own_point; }

board_array sentinel_board()
{
    board_array b = starting_position();
    b[7].hits = 3;  // no reading leaves this
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const char* text = bytes.c_str();  // up to the first NUL
    bool bits[TEXT_BITS];
    const bool shaped = id_bits<POSITION_ID_LENGTH>(text, KEY_BITS, bits);
    check(is_position_id_text(text) == shaped);

    board_array read[2];
    position_id_fault faults[2];
    for (const colour_code on_roll : {WHITE, BLACK}) {
        board_array& b = read[code_of(on_roll)];
        b = sentinel_board();
        const position_id_fault fault = read_position_id(text, on_roll, b);
        faults[code_of(on_roll)] = fault;
        if (!shaped) {
            check(fault == position_id_fault::not_an_id);
            check(b == sentinel_board());
            continue;
        }
        const decoded d = decode(bits);
        check(fault == d.fault);
        if (fault != position_id_fault::none) {
            check(b == sentinel_board());
            continue;
        }
        const colour_code sides[2] = {opponent(on_roll), on_roll};
        int totals[2] = {0, 0};
        for (int p = 0; p < BOARD_POINTS; ++p) {
            check(b[p].white >= 0 && b[p].black >= 0 && b[p].hits == 0);
            check(p == 0 || p == 25 || b[p].white == 0 || b[p].black == 0);
            totals[0] += b[p].white;
            totals[1] += b[p].black;
        }
        check(b[BLACK_BAR].white == 0 && b[WHITE_BAR].black == 0);
        check(totals[0] <= 15 && totals[1] <= 15);
        for (int s = 0; s < 2; ++s)
            for (int point = 1; point <= 25; ++point)
                check(count_of(b[board_index(sides[s], point)], sides[s]) == d.counts[s][point]);

        // Written back: the text itself when every bit after the last one
        // read is 0, and read again, the same position.
        bool canonical = true;
        for (int k = d.bits_used; k < TEXT_BITS; ++k)
            canonical = canonical && !bits[k];
        const std::string id = position_id(b, on_roll);
        check(id.size() == POSITION_ID_LENGTH && is_position_id_text(id.c_str()));
        check((id == text) == canonical);
        board_array again{};
        check(read_position_id(id.c_str(), on_roll, again) == position_id_fault::none && again == b);
    }
    // The same bits read for the other side on roll: the same fault, and the
    // position turned round.
    check(faults[0] == faults[1]);
    if (faults[0] == position_id_fault::none)
        for (int p = 0; p < BOARD_POINTS; ++p) {
            check(read[1][p].white == read[0][25 - p].black);
            check(read[1][p].black == read[0][25 - p].white);
        }
    return 0;
}
