// The debugging and pacing switches, and the dumps of a board's counters.
#include "ui/settings.h"

#include "screen/console.h"
#include "ui/layout.h"
#include "ui/settings_testing.h"

namespace {

int level_switch = 0;
bool pacing_switch = false;
bool tutor_switch = false;

}  // namespace

const int& debug_level = level_switch;
const bool& paced_play = pacing_switch;
const bool& tutor_on = tutor_switch;

void set_debug_level(int level) { level_switch = level; }

void set_paced_play(bool paced) { pacing_switch = paced; }

void set_tutor(bool on) { tutor_switch = on; }

switches_scope::switches_scope(int level, bool paced)
    : saved_level(debug_level), saved_paced(paced_play), saved_tutor(tutor_on)
{
    set_debug_level(level);
    set_paced_play(paced);
}

switches_scope::~switches_scope()
{
    set_debug_level(saved_level);
    set_paced_play(saved_paced);
    set_tutor(saved_tutor);
}

void dump_counters(const board_array& b)
{
    for (int field = 0; field < 3; ++field) {
        put_char(DUMP_ROW + field, 0, CLEAR_TO_END, ATTR_TEXT);
        for (const auto& p : b)
            con_printf("%02d ", field == 0 ? p.white : field == 1 ? p.black : p.hits);
    }
}
