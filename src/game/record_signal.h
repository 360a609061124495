// The game under way kept ready for a signal that ends the run (Ctrl-C, a
// hang-up, kill): the handler writes it after the whole games without a
// "Wins" line, and syncs the file.
#pragma once

#include <sys/types.h>

#include <string_view>

#include "game/record_file.h"

// From now on an ending signal writes what is shown (nothing until
// keep_shown) into `f`, which must stay open (and in place) until
// stop_keeping. The text may be kept before: it does not depend on the file.
void start_keeping(const record_file& f);

// The file holds `whole` bytes of whole games and nothing is pending: a
// signal now leaves them as they are.
void keep_whole(off_t whole);

// More of the text that is to follow the whole games; a signal sees it once
// shown.
void keep_more(std::string_view more);

// What was kept so far is what a signal writes now, with a newline after it
// when `line_open`.
void keep_shown(bool line_open);

// Before the file is closed: a signal no longer touches it.
void stop_keeping();
