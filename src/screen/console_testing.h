// The console's hooks for the tests and fuzz targets: a scripted backend,
// the cursor placed directly, and the console put back as at power-on. They
// are compiled into the screen library with the rest of the console; the
// program calls none of them.
#pragma once

#include <cstdint>

#include "screen/console.h"

// A scripted backend for tests: keys are the bytes of `input`, then end of
// input. With line_editor set, read_line behaves as on a terminal.
void use_scripted_input(const char* input, bool line_editor = false, std::uint64_t length = UINT64_MAX);
std::uint64_t scripted_input_left();

// Puts the cursor at (row, col), where plain output goes on; `page` is
// ignored.
void set_cursor(int row, int col, int page);

// The console as at power-on, whatever the tests before did: a blank
// screen, the cursor at (0, 0), no key held back, drawing on. The backend
// stays as it is.
void reset_screen();
