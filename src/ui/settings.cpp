// The dumps of a board's counters.
#include "ui/settings.h"

#include "screen/console.h"
#include "ui/layout.h"

void dump_counters(const board_array& b)
{
    for (int field = 0; field < 3; ++field) {
        put_char(DUMP_ROW + field, 0, CLEAR_TO_END, ATTR_TEXT);
        for (const auto& p : b)
            con_printf("%02d ", field == 0 ? p.white : field == 1 ? p.black : p.hits);
    }
}
