// Internal inconsistencies end the program: the terminal is restored, the
// message goes to standard output, and the exit status is 1.
#pragma once

[[noreturn]] void panic(const char* format, ...) __attribute__((format(printf, 1, 2)));
