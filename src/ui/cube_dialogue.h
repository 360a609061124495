// What a double shows, and the person's answer to one: the refusal of a
// double that may not be offered, the question, the advice, and the answer.
#pragma once

#include "engine/board.h"
#include "engine/table.h"
#include "ui/settings.h"

// The reason a double may not be offered, on the doubler's row.
void show_double_refused(colour_code doubler, const char* why);

// "White doubles. Do you accept? " on the doubler's row.
void show_double_offer(colour_code doubler);

// The person's answer to the double offered in `s` (the doubler on roll):
// true for a Y key, false for an N typed once the question is up. The key
// h or ? shows the judge's advice and asks again; with the tutor on, a
// costly answer is questioned first, and asked again unless played anyway.
// The run's `view` holds the tutor's switch and the pace whose keys typed
// ahead are dropped.
bool human_accepts(const table_state& s, run_view& view);

// " Yes." or " No." after the question.
void show_double_answer(bool accepted);
