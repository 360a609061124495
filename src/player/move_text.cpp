// Writing a move in move notation.
#include "player/move_text.h"

#include <cstdio>

// Groups "start/die" separated by blanks, written by hand: this runs for
// every computer move. Start points are 0 to 25 and dice 1 to 6.
void write_move_text(const int* starts, const int* dice, int count, char* text)
{
    if (count < 1 || count > 4) {
        std::snprintf(text, MOVE_TEXT_SIZE, "software bug?");
        return;
    }
    char* out = text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            *out++ = ' ';
        if (starts[i] >= 10)
            *out++ = static_cast<char>('0' + starts[i] / 10);
        *out++ = static_cast<char>('0' + starts[i] % 10);
        *out++ = '/';
        *out++ = static_cast<char>('0' + dice[i]);
    }
    *out = '\0';
}
