// A Match ID read back, for the tests that check what match_id writes.
#pragma once

#include "engine/position_id.h"

// Reads a Match ID; false when the text is not one (a game not under way,
// dice outside 0 to 6, a match length or a Crawford game).
bool read_match_id(const char* text, match_key& m);
