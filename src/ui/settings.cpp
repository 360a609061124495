// The debugging switch, and the dumps of a board's counters.
#include "ui/settings.h"

#include "screen/console.h"
#include "ui/layout.h"
#include "ui/settings_testing.h"

namespace {

int level_switch = 0;

}  // namespace

const int& debug_level = level_switch;

void set_debug_level(int level) { level_switch = level; }

switches_scope::switches_scope(int level) : saved_level(debug_level) { set_debug_level(level); }

switches_scope::~switches_scope() { set_debug_level(saved_level); }

void dump_counters(const board_array& b)
{
    for (int field = 0; field < 3; ++field) {
        put_char(DUMP_ROW + field, 0, CLEAR_TO_END, ATTR_TEXT);
        for (const auto& p : b)
            con_printf("%02d ", field == 0 ? p.white : field == 1 ? p.black : p.hits);
    }
}
