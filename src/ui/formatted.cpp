// printf's formatting into a string.
#include "ui/formatted.h"

#include <cstdarg>
#include <cstdio>

std::string formatted(const char* format, ...)
{
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}
