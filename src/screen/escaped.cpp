// Escaping text from outside for a message.
#include "screen/escaped.h"

#include <cstdio>

std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\')
            out += "\\\\";
        else if (b >= 0x20 && b < 0x7f)
            out += static_cast<char>(b);
        else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", b);
            out += code;
        }
    }
    return out;
}
