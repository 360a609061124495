/*
 * Scores finished games and counts whole runs of games and matches. For the scoring cases, ended()
 * takes the final position a case names, steps back one action, replays that action on a real
 * table, and hands the result to score_game, which yields points, running totals and a message.
 * The run tests call fresh_console to script the keys, then run_match, and judge it by the totals
 * it returns. The last test also gathers what the hooks report about each game and works out from
 * the scores alone which games must be Crawford games and which must end a match.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/table.h"
#include "game/match.h"
#include "test_support.h"

namespace {

// How a game ends: the winner bears off its last checker, the loser quits,
// or the winner doubles and the loser passes.
enum class ending : std::uint8_t { borne_off, quit, passed };

// One finished game and its expected score. Each entry of a position is a point, then White's
// checkers, then Black's; 0 is Black's bar and 25 is White's.
struct score_case {
    const char* name;
    colour_code winner;
    ending how;
    board_array position;  // at the end of the game
    // The cube at the end of the game. For a passed double it is the value before the offer, so a
    // pass at 32 scores 32, not 64.
    int cube;
    // One, two or three times the cube: a backgammon at 64 gives 3 * 64 = 192.
    int points;
    const char* message;
};

// The table at the end of the game: the position before its last action,
// at the cube's value, and that action (the winner's last checker borne off
// from its last point with a 1, a quit, or a double passed).
table ended(const score_case& c)
{
    // Black moves up the board and bears off last from 24, White moves down and bears off last
    // from 1.
    const int last_point = c.winner == BLACK ? 24 : 1;
    table_state start;
    start.points = c.position;
    // Puts back the checker that the replayed move takes off, so the table ends on c.position
    // again. BlackSingle starts with one black checker on 24 and ends with none.
    if (c.how == ending::borne_off)
        ++count_of(start.points[last_point], c.winner);
    start.first_turn = false;
    start.cube_value = c.cube;
    // A side quits on its own turn and loses by it, so the loser is on roll there. In the other
    // endings the winner acts: it bears off or offers the double.
    start.on_roll = c.how == ending::quit ? opponent(c.winner) : c.winner;
    table t(start);
    switch (c.how) {
    case ending::borne_off:
        t.apply(table_action::rolled(2, 1, random_stream{}));
        // The move has a single step, using the 1; the game is over before the 2 could be played.
        t.apply(table_action::moved(checker_move{c.winner, 1, {checker_step{last_point, 1}}}));
        break;
    case ending::quit:
        t.apply(table_action::of(action_kind::quit));
        break;
    case ending::passed:
        t.apply(table_action::of(action_kind::double_offer));
        // The answer comes from the other side, and it ends the game without the cube having been
        // turned.
        t.apply(table_action::of(action_kind::pass));
        break;
    }
    // Proves that the replay arrived at the position the case names; otherwise the score would be
    // checked for a different game.
    EXPECT_EQ(t.position(), c.position);
    return t;
}

class Scoring : public ::testing::TestWithParam<score_case> {};

TEST_P(Scoring, KindTimesCube)
{
    const score_case& c = GetParam();
    const table end = ended(c);
    // Stops the case here if the game is still going, since a score would then mean nothing.
    ASSERT_TRUE(end.over());
    run_totals totals{0, 0, 0};
    const std::string message = score_game(end.state(), totals);
    EXPECT_EQ(message, c.message);
    // The totals started at zero, so the winner's side must hold exactly this game's points and
    // the other side must stay untouched.
    EXPECT_EQ(c.winner == BLACK ? totals.black_points : totals.white_points, c.points);
    EXPECT_EQ(c.winner == BLACK ? totals.white_points : totals.black_points, 0);
}

// Black has borne off everything unless a position says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Wins, Scoring,
    ::testing::Values(
        score_case{"BlackSingle", BLACK, ending::borne_off, make_board({{3, 10, 0}}), 1, 1,
                   "Black wins. Another game? "},
        score_case{"BlackGammon", BLACK, ending::borne_off, make_board({{3, 15, 0}}), 1, 2,
                   "Black wins a gammon! Another game? "},
        score_case{"BlackGammonCube8", BLACK, ending::borne_off, make_board({{18, 15, 0}}), 8, 16,
                   "Black wins a gammon! Another game? "},
        score_case{"BlackBackgammonHome", BLACK, ending::borne_off, make_board({{3, 14, 0}, {19, 1, 0}}), 1, 3,
                   "Black wins a backgammon! Another game? "},
        score_case{"BlackBackgammonBar64", BLACK, ending::borne_off, make_board({{25, 1, 0}}), 64, 192,
                   "Black wins a backgammon! Another game? "},
        score_case{"BlackByQuitWithCheckersLeft", BLACK, ending::quit, make_board({{20, 0, 3}, {22, 15, 0}}), 8, 8,
                   "Black wins. Another game? "},
        score_case{"WhiteSingle", WHITE, ending::borne_off, make_board({{20, 0, 14}}), 1, 1,
                   "White wins. Another game? "},
        score_case{"WhiteGammon", WHITE, ending::borne_off, make_board({{20, 0, 15}}), 1, 2,
                   "White wins a gammon! Another game? "},
        score_case{"WhiteGammon64", WHITE, ending::borne_off, make_board({{7, 0, 15}}), 64, 128,
                   "White wins a gammon! Another game? "},
        score_case{"WhiteBackgammonHome8", WHITE, ending::borne_off, make_board({{6, 0, 1}}), 8, 24,
                   "White wins a backgammon! Another game? "},
        score_case{"WhiteBackgammonBar", WHITE, ending::borne_off, make_board({{0, 0, 1}, {20, 0, 2}}), 1, 3,
                   "White wins a backgammon! Another game? "},
        // The cube is offered at 32, the highest value a double can start from.
        score_case{"WhiteByDeclineWithCheckersLeft", WHITE, ending::passed, make_board({{5, 2, 0}, {3, 0, 15}}), 32,
                   32, "White wins. Another game? "}),
    [](const ::testing::TestParamInfo<score_case>& info) { return std::string(info.param.name); });

// Starts close to the 16-bit limit of 32767: ten backgammons at 64 add 1920 to 32700, giving
// 34620, which a 16-bit total could not hold.
TEST(Scoring, TotalsDoNotWrap)
{
    const table end =
        ended(score_case{"BlackBackgammonBar64", BLACK, ending::borne_off, make_board({{25, 1, 0}}), 64, 192, ""});
    run_totals totals{0, 0, 32700};
    for (int i = 0; i < 10; ++i)
        score_game(end.state(), totals);
    EXPECT_EQ(totals.black_points, 32700 + 10 * 192);
}

// The end of input ends the run wherever the program waits, with the games
// counted so far.
TEST(RunMatch, EndOfInputEndsTheRunWithTheGamesCounted)
{
    // Each case runs out of keys at a different wait. The expected count covers finished games
    // only, so a game cut off at its first prompt adds nothing; with one game wanted, "y" buys a
    // second batch of one, making 2.
    const struct {
        const char* where;
        int games_wanted;
        const char* keys;
        std::int32_t games_played;
    } cases[] = {
        {"the key wait at start-up", 0, "", 0},
        {"the colour question", 0, "x", 0},
        {"the first prompt of a game", 0, "xb", 0},
        {"the question after a counted batch", 2, "", 2},
        {"the question after the next batch", 1, "y", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        fresh_console(c.keys);
        // The exception must not get out of run_match: it returns the totals normally, although
        // play and start_run throw when called directly.
        const run_totals totals = run_match(command_options{.games_wanted = c.games_wanted});
        EXPECT_EQ(totals.games_played, c.games_played);
        EXPECT_GE(totals.white_points + totals.black_points, c.games_played);  // every game scores
        EXPECT_EQ(scripted_input_left(), 0u);
    }
}

// A counted run of matches asks after its batch of matches, not after each
// game: Y plays another batch.
TEST(RunMatch, SelfPlayAsksAfterEachBatchOfMatches)
{
    // With a match length set, games_wanted counts matches. Each batch adds 2, so "yy" gives 2 + 2
    // + 2 = 6, while "n" stops after the first batch just as the end of input does.
    const struct {
        const char* keys;
        std::int32_t matches;
    } cases[] = {{"", 2}, {"y", 4}, {"yy", 6}, {"n", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fresh_console(c.keys);
        const run_totals totals = run_match(command_options{.games_wanted = 2, .match_length = 3});
        EXPECT_EQ(totals.matches_played, c.matches);
        // Each match has exactly one winner, so the two sides' wins must add up to the matches
        // played.
        EXPECT_EQ(totals.white_matches + totals.black_matches, c.matches);
        EXPECT_GE(totals.games_played, c.matches);
        EXPECT_EQ(scripted_input_left(), 0u);
    }
}

// Self-play matches at both levels, read back through the hooks: each
// match ends once a side reaches its length (or passes it), the Crawford
// game is the one after a side first stands one point short, nobody doubles
// in it, and the cube is back after it.
TEST(RunMatch, MatchesFollowTheCrawfordRule)
{
    // What the hooks saw of one game. The arrays of scores hold White at 0 and Black at 1,
    // matching the index code_of gives.
    struct game_seen {
        std::int32_t before[2];
        bool starts_match;
        bool crawford = false;
        bool doubled = false;
        colour_code winner = WHITE;
        std::int32_t points = 0;
    };
    for (const computer_level level : {computer_level::classic, computer_level::network}) {
        for (const int length : {1, 3, 7}) {
            SCOPED_TRACE("level " + std::to_string(static_cast<int>(level)) + ", matches to " + std::to_string(length));
            std::vector<game_seen> games;
            // game_started has to come first for each game, because the other hooks write into the
            // entry it appended.
            game_hooks hooks;
            hooks.game_started = [&](const game_start_event& e) {
                games.push_back(game_seen{{e.white_points, e.black_points}, e.starts_match});
            };
            // Overwritten at the end of every turn, so the last turn's flag is the one kept.
            hooks.turn_ended = [&](const table& t) { games.back().crawford = t.state().crawford; };
            hooks.doubled = [&](const double_event&) { games.back().doubled = true; };
            hooks.won = [&](const win_event& e) {
                games.back().winner = e.winner;
                games.back().points = e.points;
            };
            // No keys are scripted, so the question after the first batch meets the end of input
            // and the run stops at exactly MATCHES matches.
            fresh_console();
            constexpr int MATCHES = 12;
            const run_totals totals =
                run_match(command_options{.games_wanted = MATCHES, .match_length = length, .level = level}, hooks);
            EXPECT_EQ(totals.matches_played, MATCHES);
            EXPECT_EQ(totals.white_matches + totals.black_matches, MATCHES);

            int matches = 0;
            int crawford_games = 0;
            int doubles_after_crawford = 0;
            // Whether the current match has already had its Crawford game; cleared when a new
            // match starts.
            bool crawford_played = false;
            for (std::size_t k = 0; k < games.size(); ++k) {
                const game_seen& g = games[k];
                SCOPED_TRACE("game " + std::to_string(k + 1));
                if (g.starts_match) {
                    ++matches;
                    crawford_played = false;
                    EXPECT_EQ(g.before[0] + g.before[1], 0);
                }
                const bool one_short = g.before[0] == length - 1 || g.before[1] == length - 1;
                // In a match to 7, a game starting at 6-4 is the Crawford game and one starting at
                // 6-5 right after it is not. A match to 1 starts with both sides one short at 0-0,
                // so the length check keeps it from having any.
                const bool crawford = length > 1 && one_short && !crawford_played;
                EXPECT_EQ(g.crawford, crawford);
                if (crawford) {
                    ++crawford_games;
                    crawford_played = true;
                    EXPECT_FALSE(g.doubled) << "a double in the Crawford game";
                } else if (crawford_played && g.doubled) {
                    ++doubles_after_crawford;
                }
                std::int32_t after[2] = {g.before[0], g.before[1]};
                after[code_of(g.winner)] += g.points;
                const bool last = k + 1 == games.size() || games[k + 1].starts_match;
                // Must hold in both directions. In a match to 3 from 2-1, two points for White
                // make 4-1 and must end the match; one for Black makes 2-2 and must not.
                EXPECT_EQ(after[0] >= length || after[1] >= length, last) << after[0] << "-" << after[1];
                if (!last) {
                    EXPECT_EQ(games[k + 1].before[0], after[0]);
                    EXPECT_EQ(games[k + 1].before[1], after[1]);
                }
            }
            EXPECT_EQ(matches, MATCHES);
            if (length > 1) {
                EXPECT_GT(crawford_games, 0);
            } else {
                EXPECT_EQ(crawford_games, 0);
            }
            // Only this combination is required to show a double after the Crawford game; the
            // others are counted but not judged.
            if (length == 7 && level == computer_level::classic) {
                EXPECT_GT(doubles_after_crawford, 0) << "the cube is back after the Crawford game";
            }
        }
    }
}

}  // namespace
