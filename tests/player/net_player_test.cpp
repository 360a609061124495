// The level-2 player: the move search's walk with the network as its scorer
// reaches the positions a roll allows, scores each once, and plays moves
// that the move parser accepts; a level makes its player.
#include "player/net_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../test_support.h"
#include "player/book.h"
#include "toolkit/net_moves.h"
#include "net_test_support.h"
#include "ui/notation.h"

namespace {

// Plays network_player over seeded random rolls and checks it against independent code:
// position_finder for the positions it scores, read_move for the text it writes. The random tests
// copy a position into the global board, ask count_dice how many dice can be played, skip the roll
// when the answer is 0, and hand that count to choose_move. The last test goes through make_player
// and compares each level with the book, the classic search or a second network_player.
TEST(NetPlayer, ScoresEachPositionTheRollReachesOnce)
{
    fresh_console();
    std::mt19937 rng(77);
    position_finder finder;
    network_player player;
    for (int i = 0; i < 1500; ++i) {
        const auto [b, colour, die1, die2] = next_random_roll(rng, i);
        board = b;
        const int count = count_dice(board, colour, die1, die2);
        if (count == 0)
            continue;
        std::vector<board_array> walked;
        search_hooks hooks;
        // The walk marks a hit on the point where it happened, while the finder puts the hit
        // checker on its bar. live_form brings the walked board into the finder's form, without
        // which each hit would look like a difference.
        hooks.position_dump = [&](const board_array& scratch) { walked.push_back(live_form(scratch, colour)); };
        char text[80];
        player.choose_move(board, colour, die1, die2, count, false, text, hooks);
        const std::vector<board_array> reached = finder.find(b, colour, die1, die2).positions;
        // The sets are compared first, as the walk and the finder may list positions in different
        // orders. The count below then shows that no position was scored a second time.
        EXPECT_EQ(sorted_unique(walked), sorted_unique(reached)) << "roll " << die1 << "-" << die2;
        EXPECT_EQ(player.positions_scored(), static_cast<int>(reached.size()));
        EXPECT_EQ(board, b) << "the search leaves the position as it was";
    }
}

TEST(NetPlayer, PlaysMovesTheParserAccepts)
{
    fresh_console();
    std::mt19937 rng(2026);
    network_player player;
    int moves = 0;
    for (int i = 0; i < 1500; ++i) {
        const auto [b, colour, die1, die2] = next_random_roll(rng, i);
        board = b;
        const int count = count_dice(board, colour, die1, die2);
        if (count == 0)
            continue;
        char text[80];
        const checker_move searched = player.choose_move(board, colour, die1, die2, count, false, text);
        checker_move read;
        ASSERT_TRUE(read_move(board, colour, die1, die2, text, count, read)) << text << " roll " << die1 << "-" << die2;
        EXPECT_EQ(read, searched) << text << ": the move played is the move written";
        ++moves;
    }
    // At most 499 of the 1500 rolls may be skipped, so the test cannot pass on a handful of moves.
    EXPECT_GT(moves, 1000);
}

TEST(NetPlayer, EachLevelMakesItsPlayer)
{
    fresh_console();
    board = starting_board();
    char chosen[80];
    char expected[80];
    int count = 2;

    const std::unique_ptr<computer_player> classic = make_player(computer_level::classic);
    const checker_move book = classic->choose_move(board, BLACK, 6, 5, count, true, chosen);
    write_book_move(6, 5, BLACK, expected);
    EXPECT_STREQ(chosen, expected) << "level 1 opens from its book";
    EXPECT_EQ(book.count, 0) << "the book's move is only its text";
    EXPECT_TRUE(classic->opens_from_book());
    const checker_move searched = classic->choose_move(board, BLACK, 4, 2, count, false, chosen);
    search_black(board, 4, 2, CHOOSE_MOVE, count, expected);
    EXPECT_STREQ(chosen, expected) << "level 1 searches after";
    EXPECT_EQ(searched, classic_search(board, BLACK, 4, 2, count, expected));

    const std::unique_ptr<computer_player> network = make_player(computer_level::network);
    network_player reference;
    const checker_move opening = network->choose_move(board, BLACK, 6, 5, count, true, chosen);
    // The reference gets false where the network player got true, so equal moves show that this
    // flag does not change what level 2 plays.
    EXPECT_EQ(opening, reference.choose_move(board, BLACK, 6, 5, count, false, expected));
    EXPECT_STREQ(chosen, expected) << "level 2 searches on its first move too";
    EXPECT_FALSE(network->opens_from_book());
}

}  // namespace
