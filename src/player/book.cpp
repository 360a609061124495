// The opening book: the computer's first move of each game.
#include "player/book.h"

#include <cstdio>

#include "player/search.h"

namespace {

struct book_row {
    int high;
    int low;
    const char* text[2];  // indexed by colour: WHITE, BLACK
};

// Searched in this order; Black's moves are White's mirrored.
constexpr book_row book[] = {
    {6, 5, {"24/6/5", "1/6/5"}},
    {6, 4, {"24/6/4", "1/6/4"}},
    {6, 3, {"24/6 13/3", "1/6 12/3"}},
    {6, 2, {"24/6 13/2", "1/6 12/2"}},
    {6, 1, {"13/6 8/1", "12/6 17/1"}},
    {5, 4, {"13/5 13/4", "12/5 12/4"}},
    {5, 3, {"6/3 8/5", "19/3 17/5"}},
    {5, 2, {"13/5 13/2", "12/5 12/2"}},
    {5, 1, {"24/1 13/5", "1/1 12/5"}},
    {4, 3, {"13/4 13/3", "12/4 12/3"}},
    {4, 2, {"6/2 8/4", "19/2 17/4"}},
    {4, 1, {"13/4 24/1", "12/4 1/1"}},
    {3, 2, {"13/3 13/2", "12/3 12/2"}},
    {3, 1, {"6/1 8/3", "19/1 17/3"}},
    {2, 1, {"13/2 24/1", "12/2 1/1"}},
    {6, 6, {"13/6 13/6 24/6 24/6", "12/6 12/6 1/6 1/6"}},
    {5, 5, {"13/5/5 13/5/5", "12/5/5 12/5/5"}},
    {4, 4, {"24/4 24/4 13/4 13/4", "1/4 1/4 12/4 12/4"}},
    {3, 3, {"6/3 6/3 8/3 8/3", "19/3 19/3 17/3 17/3"}},
    {2, 2, {"13/2 13/2 6/2 6/2", "12/2 12/2 19/2 19/2"}},
    {1, 1, {"6/1 6/1 8/1 8/1", "19/1 19/1 17/1 17/1"}},
};

}  // namespace

bool write_book_move(int die1, int die2, colour_code colour, char* text)
{
    if (die1 < die2) {
        const int t = die1;
        die1 = die2;
        die2 = t;
    }
    for (const auto& row : book) {
        if (row.high == die1 && row.low == die2) {
            std::snprintf(text, MOVE_TEXT_SIZE, "%s", row.text[colour == WHITE ? 0 : 1]);
            return true;
        }
    }
    text[0] = '\0';
    return false;
}
