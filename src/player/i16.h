// The signed 16-bit integer of the computer's own arithmetic: a candidate's
// score and the pip counts behind the cube decisions truncate as 16-bit
// values do, so they are kept in one.
#pragma once

#include <cstdint>

using i16 = std::int16_t;
