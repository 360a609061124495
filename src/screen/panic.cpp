// The end of the program on an internal inconsistency.
#include "screen/panic.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "screen/console.h"

void panic(const char* format, ...)
{
    console_shutdown();
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
    std::exit(1);
}
