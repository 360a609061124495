// What a double shows, and the person's answer to one: the refusal of a
// double that may not be offered, the question, and the answer.
#pragma once

#include "engine/board.h"
#include "ui/pace.h"

// The reason a double may not be offered, on the doubler's row.
void show_double_refused(colour_code doubler, const char* why);

// "White doubles. Do you accept? " on the doubler's row.
void show_double_offer(colour_code doubler);

// The person's answer: true for the first Y key, false for the first N
// typed once the question is up.
bool human_accepts(pacer& pace);

// " Yes." or " No." after the question.
void show_double_answer(bool accepted);
