// The debugging switches, and the dumps of a board's counters.
#include "ui/settings.h"

#include "player/eval.h"
#include "screen/console.h"
#include "screen/layout.h"

i16 debug_level = 0;
i16 manual_dice = 0;
bool paced_play = false;

namespace {

// Each evaluated position waits for a key, so it can be read.
void dump_evaluated(const board_array& scratch)
{
    dump_counters(scratch);
    get_key();
}

}  // namespace

void set_debug_level(i16 level)
{
    debug_level = level;
    set_evaluation_dump(level == 3 ? dump_evaluated : nullptr);
}

void dump_counters(const board_array& b)
{
    for (i16 field = 0; field < 3; ++field) {
        put_char(static_cast<i16>(DUMP_ROW + field), 0, CLEAR_TO_END, ATTR_TEXT);
        for (const auto& p : b)
            con_printf("%02d ", field == 0 ? p.white : field == 1 ? p.black : p.hits);
    }
}
