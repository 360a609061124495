// What the computer's move search shows while it runs: the thinking notice
// of a long search, and at debug level 3 every position it scores.
#pragma once

#include "player/search.h"

// "Thinking..." (Black) or "Hmmm......." (White) beside the board when a
// search gets long; blanked when any choosing search ends.
void show_search_progress(colour_code colour, search_progress progress);

// Lets a search show itself: the notice always, and the dump of every
// scored position while the debug level is 3. The other hooks are left as
// they are.
void add_search_display(search_hooks& hooks, int debug_level);
