// Reading whitespace-separated integers from typed text, the way a "%d %d"
// pattern does, but with each number held to the 16-bit range instead of
// overflowing.
#pragma once

#include <cstdint>


// Reads up to `wanted` integers (optional sign, then digits; leading
// whitespace skipped) and stops at the first that is not there. Numbers
// beyond the 16-bit range saturate. Returns how many were read; `rest`
// (when given) receives the text after the last number read.
int scan_integers(const char* text, int* out, int wanted, const char** rest = nullptr);

// True when `text` holds only spaces, tabs and line ends.
bool only_blanks(const char* text);
