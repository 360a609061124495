// The thinking notice and the dump of scored positions.
#include "ui/search_display.h"

#include "screen/console.h"
#include "ui/layout.h"
#include "ui/settings.h"

namespace {

constexpr int DUMP_EVALUATIONS_LEVEL = 3;

// The counters of a scored position on the dump rows, then a wait for a key
// so that it can be read.
void dump_scored_position(const board_array& scratch)
{
    dump_counters(scratch);
    get_key();
}

}  // namespace

void show_search_progress(colour_code colour, search_progress progress)
{
    if (progress == search_progress::finished)
        put_text(NOTICE_ROW, NOTICE_COL, NOTICE_BLANK, ATTR_TEXT);
    else
        put_text(NOTICE_ROW, NOTICE_COL, colour == BLACK ? "Thinking..." : "Hmmm.......", ATTR_TEXT);
}

void add_search_display(search_hooks& hooks, int debug_level)
{
    hooks.progress = show_search_progress;
    if (debug_level == DUMP_EVALUATIONS_LEVEL)
        hooks.position_dump = dump_scored_position;
    else
        hooks.position_dump = nullptr;
}
