// The cube exchange: the side on roll offers a double, the other side
// takes it (the cube turns and is its own) or passes (the doubler wins the
// cube's value before the double).
#pragma once

#include "engine/table.h"

enum class double_outcome {
    refused,  // the double may not be offered: the cube is at its limit, or the other side holds it
    taken,
    passed,
};

// The side on roll of `t` offers a double; the other side answers, as the
// computer or by key. The table takes the double and its answer, the
// screen shows them and holds the answer a moment.
double_outcome offer_double(table& t, bool computer_answers, bool flip);
