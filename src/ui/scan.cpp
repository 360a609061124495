// Whitespace-separated integers read from typed text, held to 16 bits.
#include "ui/scan.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int scan_integers(const char* text, int* out, int wanted, const char** rest)
{
    const char* p = text;
    int got = 0;
    while (got < wanted) {
        const char* q = p;
        while (is_blank(*q))
            ++q;
        bool negative = false;
        if (*q == '+' || *q == '-') {
            negative = *q == '-';
            ++q;
        }
        if (!is_digit(*q))
            break;
        std::int32_t value = 0;
        for (; is_digit(*q); ++q) {
            value = value * 10 + (*q - '0');
            if (value > 32768)
                value = 32768;  // enough to saturate either way
        }
        value = negative ? -value : value;
        if (value > 32767)
            value = 32767;
        out[got++] = value;
        p = q;
    }
    if (rest != nullptr)
        *rest = p;
    return got;
}

bool only_blanks(const char* text)
{
    for (; *text != '\0'; ++text)
        if (!is_blank(*text))
            return false;
    return true;
}
