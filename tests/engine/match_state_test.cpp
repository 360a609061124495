/*
 * Checks how a match's score, Crawford flag and end carry over from one game to the next, and that
 * a table scores a finished game by the rule of its kind of play. The first test feeds listed
 * games through after_game in order, each result being the input of the next call, so a wrong
 * state shows in the later steps too. The second bears off Black's last checker from one position,
 * once for money and once in a match, then builds a table straight from a match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/match_state.h"
#include "engine/table.h"

namespace {

// One game's result and the match as it stands after it.
struct game_step {
    colour_code winner;
    int points;
    int white_after;
    int black_after;
    bool crawford_next;  // the next game is the Crawford game
    bool over;
};

// The games stand in playing order, because each expected score includes the points of the games
// before it. A length of 0 means money play.
struct match_case {
    const char* name;
    int length;
    std::vector<game_step> games;
};

// Reaching one point short of the length marks the next game as the Crawford game, once per match.
// At length 7, White's 4 + 2 = 6 sets the flag, and Black's win of 1 clears it although White
// still stands at 6.
std::vector<match_case> match_cases()
{
    return {
        {"White reaches 6 of 7 by a single: the Crawford game, then the cube is back",
         7,
         {{WHITE, 4, 4, 0, false, false},
          {WHITE, 2, 6, 0, true, false},
          {BLACK, 1, 6, 1, false, false},
          {BLACK, 2, 6, 3, false, false},
          {WHITE, 1, 7, 3, false, true}}},
        {"Black reaches 6 of 7 by a gammon from 4 away",
         7,
         {{BLACK, 3, 0, 3, false, false}, {BLACK, 2, 0, 5, false, false}, {WHITE, 1, 1, 5, false, false},
          {BLACK, 1, 1, 6, true, false}, {WHITE, 2, 3, 6, false, false}}},
        {"a gammon from 3 straight to 5 of 7, then both sides at 6: one Crawford game only",
         7,
         {{WHITE, 3, 3, 0, false, false},
          {WHITE, 2, 5, 0, false, false},
          {WHITE, 1, 6, 0, true, false},
          {BLACK, 4, 6, 4, false, false},
          {BLACK, 2, 6, 6, false, false},
          {BLACK, 1, 6, 7, false, true}}},
        {"a side that jumps over 6 of 7 ends the match with no Crawford game",
         7,
         {{WHITE, 5, 5, 0, false, false}, {WHITE, 2, 7, 0, false, true}}},
        {"the match ends beyond its length: a gammon in the Crawford game",
         5,
         {{BLACK, 4, 0, 4, true, false}, {BLACK, 2, 0, 6, false, true}}},
        {"a match to 1 has no Crawford game", 1, {{BLACK, 1, 0, 1, false, true}}},
        {"a match to 2: the Crawford game at 1-0, then double match point",
         2,
         {{WHITE, 1, 1, 0, true, false}, {BLACK, 1, 1, 1, false, false}, {BLACK, 1, 1, 2, false, true}}},
        {"money play never ends and has no Crawford game",
         0,
         {{WHITE, 64, 64, 0, false, false}, {BLACK, 192, 64, 192, false, false}}},
    };
}

TEST(MatchState, ScoresAndTheCrawfordGame)
{
    for (const match_case& c : match_cases()) {
        SCOPED_TRACE(c.name);
        match_state m;
        m.length = c.length;
        EXPECT_FALSE(m.crawford);
        for (std::size_t k = 0; k < c.games.size(); ++k) {
            SCOPED_TRACE("after game " + std::to_string(k + 1));
            const game_step& g = c.games[k];
            m = after_game(m, g.winner, g.points);
            EXPECT_EQ(m.score[0], g.white_after);
            EXPECT_EQ(m.score[1], g.black_after);
            EXPECT_EQ(m.crawford, g.crawford_next);
            EXPECT_EQ(match_over(m), g.over);
            EXPECT_EQ(m.games, static_cast<int>(k + 1));
        }
        // Some cases stop while the match is still open, and money play has no end, so the leader
        // is compared with the last game's winner only once the match is over.
        if (match_over(m)) {
            EXPECT_EQ(match_leader(m), c.games.back().winner);
        }
    }
}

TEST(MatchState, TheTableOfAMatchGameScoresByTheStandardRule)
{
    // Black's last checker off while White has one on its bar and has borne
    // off one: velk's money rule counts a backgammon, a match a single game.
    match_state m;
    m.length = 7;
    m.score[0] = 2;
    m.score[1] = 5;
    for (const bool in_match : {false, true}) {
        SCOPED_TRACE(in_match ? "match" : "money");
        // Both sides add up to 15 checkers: White has 13 on point 10, one on the bar and one off,
        // Black one on point 24 and 14 off.
        board_array b{};
        b[24].black = 1;
        b[WHITE_BAR].white = 1;
        b[10].white = 13;
        table_state start;
        start.points = b;
        start.off[0] = 1;
        start.off[1] = 14;
        start.on_roll = BLACK;
        start.first_turn = false;
        start.match_length = in_match ? m.length : 0;
        start.score[0] = m.score[0];
        start.score[1] = m.score[1];
        table t(start);
        t.apply(table_action::rolled(2, 1, random_stream{}));
        checker_move off;
        off.count = 1;
        // Black moves up the board, so a 2 from point 24 runs past the last point and bears the
        // checker off.
        off.steps[0] = checker_step{24, 2, false};
        t.apply(table_action::moved(off));
        EXPECT_EQ(t.state().result, WON_BY_BLACK);
        EXPECT_EQ(t.state().points_won, in_match ? 1 : 3);
        // Black started at 5, so the backgammon brings 8 for money and the single game 6 in the
        // match.
        EXPECT_EQ(t.state().score[1], 5 + t.state().points_won);
    }
    // A match's table starts with the match's score and Crawford state.
    m.crawford = true;
    const table t(m, random_stream{7});
    EXPECT_EQ(t.state().match_length, 7);
    EXPECT_EQ(t.state().score[0], 2);
    EXPECT_EQ(t.state().score[1], 5);
    EXPECT_TRUE(t.state().crawford);
    EXPECT_EQ(t.state().dice, random_stream{7});
}

}  // namespace
