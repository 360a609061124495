// The hint: the computer's own choice first, then the next best moves, each
// to a different position, with nothing of the game changed; and its rows.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../player/random_positions.h"
#include "../test_support.h"
#include "engine/legality.h"
#include "engine/table.h"
#include "player/book.h"
#include "player/net_player.h"
#include "player/search.h"
#include "ui/help.h"
#include "ui/hint.h"
#include "ui/notation.h"
#include "ui_support.h"

namespace {

classic_player classic;  // the player the hints are asked of, but where the network's is

std::string chosen_move(colour_code colour, int die1, int die2, int& count)
{
    char text[80] = "";
    count = counting_search(board, colour, die1, die2);
    if (count > 0)
        classic_search(board, colour, die1, die2, count, text);
    return count > 0 ? text : "";
}

bool same_counts(const board_array& a, const board_array& b)
{
    for (std::size_t p = 0; p < a.size(); ++p)
        if (a[p].white != b[p].white || a[p].black != b[p].black)
            return false;
    return true;
}

// Where a move text leads from the test's board, read through the parser
// and played as the game plays it.
board_array after_playing(colour_code colour, int die1, int die2, const char* text, int count)
{
    checker_move m;
    EXPECT_TRUE(read_move(board, colour, die1, die2, text, count, m)) << text;
    EXPECT_EQ(m.count, count) << text;
    board_array after = board;
    play_move(after, m);
    return after;
}

TEST(Hint, FirstTheComputersChoiceThenTheNextBestToOtherPositions)
{
    fresh_console();
    const screen_switched_off screen_off;  // the parser writes no message
    std::mt19937 rng(16);
    int with_others = 0;
    for (int trial = 0; trial < 300; ++trial) {
        board = random_position(rng);
        const colour_code colour = trial % 2 == 0 ? BLACK : WHITE;
        const auto die1 = trial % 6 + 1;
        const auto die2 = trial / 6 % 6 + 1;
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const board_array position = board;

        const hint_list hint = best_moves(classic, board, colour, die1, die2);

        int count = 0;
        const std::string chosen = chosen_move(colour, die1, die2, count);
        EXPECT_TRUE(same_counts(board, position)) << "the hint changed the board";
        if (count == 0) {
            EXPECT_EQ(hint.count, 0);
            continue;
        }
        ASSERT_GE(hint.count, 1);
        EXPECT_EQ(hint.moves[0].text, chosen);
        with_others += hint.count > 1;
        for (int k = 0; k < hint.count; ++k) {
            SCOPED_TRACE(hint.moves[k].text);
            if (k > 0) {
                EXPECT_LE(hint.moves[k].score, hint.moves[k - 1].score);
            }
            const board_array after = after_playing(colour, die1, die2, hint.moves[k].text, count);
            for (int j = 0; j < k; ++j)
                EXPECT_FALSE(same_counts(after, after_playing(colour, die1, die2, hint.moves[j].text, count)))
                    << "the same position as " << hint.moves[j].text;
        }
    }
    EXPECT_GT(with_others, 100) << "most rolls have more than one move";
}

TEST(Hint, TheOpeningMoveIsTheBooks)
{
    fresh_console();
    const screen_switched_off screen_off;
    for (colour_code colour : {BLACK, WHITE}) {
        for (int die1 = 1; die1 <= 6; ++die1) {
            for (int die2 = 1; die2 <= 6; ++die2) {
                if (die1 == die2)
                    continue;  // the opening roll is never a double
                SCOPED_TRACE(testing::Message() << colour_name(colour) << " " << die1 << "-" << die2);
                board = starting_board();
                char book[80];
                first(die1, die2, colour, book);
                const hint_list hint = best_moves(classic, board, colour, die1, die2, true);
                ASSERT_EQ(hint.count, HINT_MOVES);
                EXPECT_STREQ(hint.moves[0].text, book);
                EXPECT_TRUE(hint.moves[0].from_book);
                const board_array after_book = after_playing(colour, die1, die2, book, 2);
                const hint_list searched = best_moves(classic, board, colour, die1, die2);
                for (int k = 1; k < hint.count; ++k) {
                    EXPECT_FALSE(hint.moves[k].from_book);
                    EXPECT_FALSE(same_counts(after_book, after_playing(colour, die1, die2, hint.moves[k].text, 2)))
                        << hint.moves[k].text << " is the book's move again";
                    if (k > 1) {
                        EXPECT_LE(hint.moves[k].score, hint.moves[k - 1].score);
                    }
                }
                // The book's score is the search's for the same position.
                for (int k = 0; k < searched.count; ++k) {
                    if (same_counts(after_book, after_playing(colour, die1, die2, searched.moves[k].text, 2))) {
                        EXPECT_EQ(hint.moves[0].score, searched.moves[k].score);
                    }
                }
            }
        }
    }
}

TEST(Hint, ShownBelowThePrompt)
{
    fresh_console();
    show_position(starting_board());
    const hint_list hint = best_moves(classic, board, BLACK, 6, 5);
    show_hint(classic, board, BLACK, 6, 5);
    EXPECT_EQ(row_trimmed(SHOWN_FIRST_ROW), std::string("Hint: ") + hint.moves[0].text + " (score " +
                                                std::to_string(hint.moves[0].score) +
                                                "); type any move shown to play it.");
    ASSERT_EQ(hint.count, HINT_MOVES);
    const std::string next = row_trimmed(SHOWN_FIRST_ROW + 1) + "\n" + row_trimmed(SHOWN_FIRST_ROW + 2);
    EXPECT_EQ(next.rfind("Next best: ", 0), 0u) << next;
    for (int k = 1; k < hint.count; ++k) {
        const std::string entry = std::string(hint.moves[k].text) + " (" + std::to_string(hint.moves[k].score) + ")";
        EXPECT_NE(next.find(entry), std::string::npos) << entry;
    }

    // A roll that cannot be played: Black closed out on the bar.
    fresh_console();
    show_position(make_board({{0, 0, 1}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0}}));
    show_hint(classic, board, BLACK, 6, 5);
    EXPECT_EQ(row_trimmed(SHOWN_FIRST_ROW), "No move can be played with this roll.");
}

}  // namespace

// The longest hint line (an opening book's move of four steps) fits its row.
TEST(Hint, TheLineFitsItsRow)
{
    for (colour_code colour : {BLACK, WHITE}) {
        for (int die1 = 1; die1 <= 6; ++die1) {
            for (int die2 = 1; die2 <= 6; ++die2) {
                if (die1 == die2)
                    continue;
                fresh_console();
                show_position(starting_board());
                show_hint(classic, board, colour, die1, die2, true);
                const std::string line = row_trimmed(SHOWN_FIRST_ROW);
                EXPECT_EQ(line.rfind("Hint: ", 0), 0u) << line;
                EXPECT_NE(line.find("(book, score "), std::string::npos) << line;
                EXPECT_TRUE(line.ends_with("; type any move shown to play it.")) << line;
            }
        }
    }
}

// Asked of the network's player, the hint is the network's choice, on the
// first move too (level 2 has no opening book), then its next best to other
// positions.
TEST(Hint, FollowsThePlayerItAsks)
{
    fresh_console();
    const screen_switched_off screen_off;
    network_player network;
    std::mt19937 rng(19);
    for (int trial = 0; trial < 120; ++trial) {
        board = trial < 10 ? starting_board() : random_position(rng);
        const colour_code colour = trial % 2 == 0 ? BLACK : WHITE;
        auto die1 = trial % 6 + 1;
        const auto die2 = trial / 6 % 6 + 1;
        if (trial < 10 && die1 == die2)
            die1 = die1 % 6 + 1;  // an opening roll is never a double
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const bool opening = trial < 10;
        const hint_list hint = best_moves(network, board, colour, die1, die2, opening);
        const int count = count_dice(board, colour, die1, die2);
        if (count == 0) {
            EXPECT_EQ(hint.count, 0);
            continue;
        }
        char chosen[80];
        network.choose_move(board, colour, die1, die2, count, opening, chosen);
        ASSERT_GE(hint.count, 1);
        EXPECT_STREQ(hint.moves[0].text, chosen);
        EXPECT_FALSE(hint.moves[0].from_book);
        for (int k = 1; k < hint.count; ++k)
            EXPECT_LE(hint.moves[k].score, hint.moves[k - 1].score);
    }
}
