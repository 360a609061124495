// Feeds arbitrary text to the match file reader and checks that it either
// replays, with only the last game unfinished and every table in a state
// play can go on from, or is refused with a reason (and a line within the
// text, or none for a text that is no match file at all).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/record_reader.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    replayed_record r;
    record_refusal why;
    if (!replay_record(text, r, why)) {
        check(!why.reason.empty());
        std::size_t lines = 1;
        for (const char c : text)
            lines += c == '\n' ? 1 : 0;
        check(why.line >= 0 && static_cast<std::size_t>(why.line) <= lines);
        return 0;
    }
    check(r.games.size() == r.record.games.size());
    for (std::size_t k = 0; k < r.games.size(); ++k) {
        const table_state& s = r.games[k].state();
        check(k + 1 == r.games.size() || r.games[k].over());
        check(r.games[k].over() || (s.die1 == 0 && !s.double_offered));  // no turn left half played
        check(s.cube_value >= 1 && s.cube_value <= 64);
    }
    return 0;
}
