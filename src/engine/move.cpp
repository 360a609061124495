// A move written out in velk's notation.
#include "engine/move.h"

std::string move_text(const checker_move& m)
{
    std::string text;
    for (int i = 0; i < m.count; ++i) {
        if (i > 0)
            text += ' ';
        text += std::to_string(m.steps[static_cast<std::size_t>(i)].from);
        text += '/';
        text += std::to_string(m.steps[static_cast<std::size_t>(i)].die);
    }
    return text;
}
