// The hint: the search's own walk and scorer, with collectors that keep the
// best few moves rather than the best one, and the opening book's move for
// the game's first move.
#include "ui/hint.h"

#include <cstdio>
#include <cstring>

#include "engine/legality.h"
#include "player/book.h"
#include "player/candidate_walk.h"
#include "player/search.h"
#include "screen/console.h"
#include "ui/help.h"
#include "ui/notation.h"

namespace {

// The position after the steps, on a scratch copy. A position in play
// counts no hits, so the `hits` of two such positions agree whenever their
// checkers do, and == compares positions.
board_array position_after(const board_array& before, colour_code colour, const int* starts, const int* dice,
                           int length)
{
    board_array after = before;
    for (int i = 0; i < length; ++i)
        apply_step(after, colour, starts[i], dice[i]);
    return after;
}

// Both levels score by whole numbers (level 1 in 16 bits, level 2 in
// ten-thousandths of a point), so the hint keeps and shows them as int.
struct kept_move {
    board_array after;  // the position it leads to
    int starts[4];
    int dice[4];
    int length;
    int score;
};

// Keeps the `wanted` best candidates that lead to different positions, and
// to none of the position left out, best first. Only a greater score goes
// before an equal one, so among equal scores the candidate reached first
// stays first, as with the search's own choice. The player's walk takes it
// as a candidate_collector.
struct best_few final : candidate_collector {
    best_few(const board_array& p, colour_code c, int w, const board_array* l)
        : position(p), colour(c), wanted(w), left_out(l)
    {
    }

    const board_array& position;
    colour_code colour;
    int wanted;
    const board_array* left_out;  // a position taken already, or null
    kept_move kept[HINT_MOVES]{};
    int count = 0;

    bool wants(int score) const override { return count < wanted || score > kept[count - 1].score; }

    void keep(const int* starts, const int* dice, int length, int score) override
    {
        kept_move move{position_after(position, colour, starts, dice, length), {}, {}, length, score};
        if (left_out != nullptr && move.after == *left_out)
            return;
        for (int k = 0; k < count; ++k)
            if (kept[k].after == move.after)
                return;  // reached before, by steps in another order
        std::memcpy(move.starts, starts, sizeof(int) * static_cast<std::size_t>(length));
        std::memcpy(move.dice, dice, sizeof(int) * static_cast<std::size_t>(length));
        int at = count < wanted ? count : wanted - 1;
        for (; at > 0 && kept[at - 1].score < score; --at)
            kept[at] = kept[at - 1];
        kept[at] = move;
        if (count < wanted)
            ++count;
    }
};

// The score the search gives the first candidate that leads to `target`.
struct score_of_position {
    const board_array& position;
    colour_code colour;
    const board_array* target;
    bool found = false;
    int score = 0;

    bool wants(int) const { return !found; }
    void keep(const int* starts, const int* dice, int length, int s)
    {
        if (position_after(position, colour, starts, dice, length) == *target) {
            found = true;
            score = s;
        }
    }
};

// The book's move as the first of the list; false when the book has none
// that reads as a move of `count` steps (it always has one for an opening
// roll).
bool add_book_move(hint_list& list, const board_array& position, board_array& after, colour_code colour, int die1,
                   int die2, int count)
{
    hint_move& move = list.moves[0];
    checker_move book;
    if (!write_book_move(die1, die2, colour, move.text) || !read_move_quietly(colour, move.text, book) ||
        book.count != count)
        return false;
    int starts[MAX_MOVE_STEPS];
    int dice[MAX_MOVE_STEPS];
    for (int i = 0; i < count; ++i) {
        starts[i] = book.steps[static_cast<std::size_t>(i)].from;
        dice[i] = book.steps[static_cast<std::size_t>(i)].die;
    }
    after = position_after(position, colour, starts, dice, count);
    evaluation_scorer scorer;
    score_of_position finder{position, colour, &after};
    walk_candidates(position, colour, die1, die2, count, scorer, finder, search_hooks{});
    move.score = finder.score;
    move.from_book = true;
    list.count = 1;
    return true;
}

}  // namespace

hint_list best_moves(computer_player& player, const board_array& position, colour_code colour, int die1, int die2,
                     bool opening_move)
{
    hint_list list{};
    const int count = count_dice(position, colour, die1, die2);
    if (count == 0)
        return list;
    board_array book_position{};
    const bool from_book = opening_move && player.opens_from_book() &&
                           add_book_move(list, position, book_position, colour, die1, die2, count);
    best_few collector(position, colour, HINT_MOVES - list.count, from_book ? &book_position : nullptr);
    player.walk(position, colour, die1, die2, count, collector);
    for (int k = 0; k < collector.count; ++k) {
        const kept_move& m = collector.kept[k];
        hint_move& move = list.moves[list.count++];
        write_move_text(m.starts, m.dice, m.length, move.text);
        move.score = m.score;
        move.from_book = false;
    }
    return list;
}

void show_hint(computer_player& player, const board_array& position, colour_code colour, int die1, int die2,
               bool opening_move)
{
    const hint_list list = best_moves(player, position, colour, die1, die2, opening_move);
    clear_shown_rows();
    if (list.count == 0) {
        put_text(SHOWN_FIRST_ROW, 0, "No move can be played with this roll.", ATTR_TEXT);
        return;
    }
    const hint_move& best = list.moves[0];
    // A move is at most 17 characters and a score 6: the longest line is 77.
    char line[160];
    std::snprintf(line, sizeof line, "Hint: %s (%sscore %d); type any move shown to play it.", best.text,
                  best.from_book ? "book, " : "", best.score);
    put_text(SHOWN_FIRST_ROW, 0, line, ATTR_TEXT);
    // The book's move need not score best: then the others are not "next".
    if (list.count > 1)
        put_text(SHOWN_FIRST_ROW + 1, 0, best.from_book ? "Others:" : "Next best:", ATTR_TEXT);
    // The others two to a row, in columns wide enough for four steps.
    constexpr int FIRST_COL = 11;
    constexpr int COLUMN = 28;
    for (int k = 1; k < list.count; ++k) {
        const int row = SHOWN_FIRST_ROW + 1 + (k - 1) / 2;
        const int col = FIRST_COL + ((k - 1) % 2) * COLUMN;
        std::snprintf(line, sizeof line, "%s (%d)", list.moves[k].text, list.moves[k].score);
        put_text(row, col, line, ATTR_TEXT);
    }
}
