// The terminal backend's drawing, for its other files: the console model
// mirrored to the terminal (or the size notice in its place), colours, and
// the terminal's size.
#pragma once

#include "screen/terminal_state.h"

namespace terminal_detail {

// The backend's present: takes up what the signal handlers noted, then
// draws what changed in the model, or the size notice below 80 x 24.
void terminal_present(bool force);

// Colours where the terminal has them and NO_COLOR is not set; once curses
// has started.
void start_colours();

// The size the terminal reports; a dimension it does not report is taken
// from LINES or COLUMNS, else 0.
window_size reported_size();

// Takes up each dimension the terminal reports; one that nothing gives
// stays as it was.
void adopt(window_size reported);

inline int at_most(int n, int most) { return n < most ? n : most; }

}  // namespace terminal_detail
