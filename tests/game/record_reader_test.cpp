#include "game/record_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/match.h"
#include "game/record_history.h"
#include "game/recorder.h"

#include "test_support.h"

namespace {

std::string file_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The record of a self-play run of `games` games at `level`, as -o writes it.
std::string self_play_record(int games, computer_level level)
{
    char pattern[] = "/tmp/velk-reader-XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/games.mat";
    run_recorder r;
    std::string message;
    EXPECT_EQ(start_recording(r, path.c_str(), message), record_check::can_create) << message;
    game_hooks hooks = recording_hooks(r);
    hooks.run_started(self_play_settings(games, level));
    play_batch(games, hooks, level);
    EXPECT_TRUE(stop_recording(r));
    const std::string text = file_text(path);
    std::filesystem::remove_all(pattern);
    return text;
}

// Where each game's text begins, and the end of the text after the last.
std::vector<std::size_t> game_starts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find(" Game "); at != std::string::npos; at = text.find(" Game ", at + 1))
        starts.push_back(at);
    starts.push_back(text.size());
    return starts;
}

// The game's record written again from its replayed table.
std::string written_again(const table& t, int number)
{
    game_record g;
    record_history(g, number, t);
    return record_text(g);
}

// A money session's first lines, up to the first game's turns.
const std::string head = " 0 point match\n\n Game 1\n White : 0                      Black : 0\n";

std::string replay_failure(const record_refusal& why) { return "line " + std::to_string(why.line) + ": " + why.reason; }

class RecordRoundTrip : public ::testing::TestWithParam<computer_level> {};

TEST_P(RecordRoundTrip, EveryGameReadBackIsWrittenTheSame)
{
    const std::string text = self_play_record(12, GetParam());
    const std::vector<std::size_t> starts = game_starts(text);
    ASSERT_EQ(starts.size(), 13u);
    for (std::size_t cut = 1; cut < starts.size(); ++cut) {
        replayed_record r;
        record_refusal why;
        ASSERT_TRUE(replay_record(std::string_view(text).substr(0, starts[cut]), r, why))
            << "cut after game " << cut << ", " << replay_failure(why);
        ASSERT_EQ(r.games.size(), cut);
        EXPECT_TRUE(r.games.back().over());
        const std::string game = text.substr(starts[cut - 1], starts[cut] - starts[cut - 1]);
        EXPECT_EQ(written_again(r.games.back(), static_cast<int>(cut)), game);
    }
}

// Cut after any whole line, the last game reads as far as its last complete
// action: written again, it is the start of the game as the file has it.
TEST_P(RecordRoundTrip, ACutAfterAnyLineKeepsEveryCompleteAction)
{
    const std::string text = self_play_record(6, GetParam());
    const std::vector<std::size_t> starts = game_starts(text);
    for (std::size_t end = text.find('\n', starts[0]); end != std::string::npos; end = text.find('\n', end + 1)) {
        const std::string_view cut = std::string_view(text).substr(0, end + 1);
        replayed_record r;
        record_refusal why;
        ASSERT_TRUE(replay_record(cut, r, why)) << "cut at byte " << end + 1 << ", " << replay_failure(why);
        const std::size_t number = r.games.size();
        if (number == 0)
            continue;  // cut after the first game's first line
        const std::string game = text.substr(starts[number - 1], starts[number] - starts[number - 1]);
        std::string again = written_again(r.games.back(), static_cast<int>(number));
        again.pop_back();  // the newline that closes the last line, which the file may go on
        EXPECT_EQ(game.substr(0, again.size()), again) << "cut at byte " << end + 1;
        // No more than the cut line's records is left out.
        const std::size_t line_start = cut.rfind('\n', cut.size() - 2) + 1;
        EXPECT_GE(starts[number - 1] + again.size() + 1, line_start) << "cut at byte " << end + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLevels, RecordRoundTrip,
                         ::testing::Values(computer_level::classic, computer_level::network));

// What GNU Backgammon exports reads and replays: a 5-point match and a
// money session cut after their second and third games. Their last games
// end with a gnubg player resigning a backgammon or a gammon, which velk's
// quit can not give: the whole files are refused at that line.
TEST(RecordReader, ReadsGnubgExports)
{
    struct export_case {
        const char* file;
        int match_length;
        std::size_t cut_after;  // games
        std::int32_t score[2];  // after them
    };
    const export_case cases[] = {
        {"gnubg_match5.mat", 5, 2, {0, 3}},
        {"gnubg_money.mat", 0, 2, {4, 0}},
        {"gnubg_money.mat", 0, 3, {6, 0}},
    };
    for (const export_case& c : cases) {
        const std::string text = file_text(std::string(VELK_TESTS_DIR "/record/") + c.file);
        const std::vector<std::size_t> starts = game_starts(text);
        ASSERT_LT(c.cut_after, starts.size()) << c.file;
        replayed_record r;
        record_refusal why;
        ASSERT_TRUE(replay_record(std::string_view(text).substr(0, starts[c.cut_after]), r, why))
            << c.file << ", " << replay_failure(why);
        EXPECT_EQ(r.record.match_length, c.match_length) << c.file;
        ASSERT_EQ(r.games.size(), c.cut_after) << c.file;
        EXPECT_TRUE(r.games.back().over()) << c.file;
        EXPECT_EQ(r.games.back().state().score[0], c.score[0]) << c.file;
        EXPECT_EQ(r.games.back().state().score[1], c.score[1]) << c.file;
    }
    replayed_record r;
    record_refusal why;
    EXPECT_FALSE(replay_record(file_text(VELK_TESTS_DIR "/record/gnubg_match5.mat"), r, why));
    EXPECT_EQ(replay_failure(why), "line 129: a resignation of a backgammon: velk's quit gives a single game");
    EXPECT_FALSE(replay_record(file_text(VELK_TESTS_DIR "/record/gnubg_money.mat"), r, why));
    EXPECT_EQ(replay_failure(why), "line 104: a resignation of a gammon: velk's quit gives a single game");
}

// Each record velk can not replay is refused with the line and the reason.
TEST(RecordReader, RefusesWhatVelkDoesNotPlay)
{
    struct refusal_case {
        const char* name;
        std::string text;
        int line;
        const char* reason;
    };
    const refusal_case cases[] = {
        {"not a match file", "hello\n", 0, "not a match file"},
        {"empty", "", 0, "not a match file"},
        {"variant", "; [Variation \"NackGammon\"]\n" + head, 1, "a variant (NackGammon)"},
        {"no score line", " 0 point match\n Game 1\n  1) 31: 8/5 6/5\n", 3, "score line"},
        {"a second match length", " 0 point match\n 0 point match\n", 2, "a line before the first game"},
        {"unknown record", head + "  1) 31: 8/5 6/5                hello\n", 5, "\"hello\" is no roll"},
        {"beaver", head + "  1) 31: 8/5 6/5                 Doubles => 2\n  2)  Beavers => 4\n", 6, "beaver"},
        {"cube above 64",
         head + "  1) 31: 8/5 6/5                 Doubles => 128\n", 5, "velk's cube goes up to 64"},
        {"cube skipped a value", head + "  1) 31: 8/5 6/5                 Doubles => 4\n", 5, "with the cube at 1"},
        {"illegal move", head + "  1) 31: 8/5 6/4\n", 5, "White's move 8/5 6/4 does not play 31"},
        {"opening double", head + "  1) 33: 8/5 8/5 6/3 6/3\n", 5, "the opening roll is never a double"},
        {"roll out of turn", head + "  1) 31: 8/5 6/5\n  2) 42: 8/4 6/4\n", 6, "a roll for White on Black's turn"},
        {"roll never moved", head + "  1) 31:                          42: 24/20 13/11\n", 5, "a roll with no move"},
        {"gammon resignation", head + "  1) 31: 8/5 6/5\n      Wins 2 points\n", 6,
         "a resignation of a gammon"},
        {"backgammon resignation", head + "  1) 31: 8/5 6/5\n      Wins 3 points\n", 6,
         "a resignation of a backgammon"},
        {"resigned by the side not on roll", head + "  1) 31: 8/5 6/5\n                                  Wins 1 point\n", 6,
         "a resignation by White on Black's turn"},
        {"loaded position",
         head + "  1) 31: 8/5 6/5\n; Position ID 4HPwATDgc/ABMA loaded, the rest of this game is not recorded\n", 6,
         "game 1 goes on from a position typed in with load"},
        {"unfinished game before another",
         head + "  1) 31: 8/5 6/5\n\n Game 2\n White : 0                      Black : 0\n", 3, "game 1 does not end"},
        {"score that does not follow",
         head + "  1) 31: 8/5 6/5\n      Wins 1 point\n\n Game 2\n White : 0     Black : 0\n", 8,
         "does not follow"},
        {"double in the Crawford game",
         " 3 point match\n\n Game 1\n White : 2                      Black : 0\n"
         "  1) 31: 8/5 6/5                 Doubles => 2\n", 5, "a double in the Crawford game"},
        {"double by the side that does not own the cube",
         head + "  1) 31: 8/5 6/5                 Doubles => 2\n  2)  Takes                      42: 8/4 6/4\n"
                "  3) 21: 13/11 6/5               Doubles => 4\n", 7, "Black doubles without owning the cube"},
        {"game after the match", " 1 point match\n\n Game 1\n White : 0                      Black : 0\n"
                                 "  1) 31: 8/5 6/5\n      Wins 1 point\n\n Game 2\n"
                                 " White : 1                      Black : 0\n", 8, "after the end of the match"},
    };
    for (const refusal_case& c : cases) {
        replayed_record r;
        record_refusal why;
        EXPECT_FALSE(replay_record(c.text, r, why)) << c.name;
        EXPECT_EQ(why.line, c.line) << c.name << ": " << why.reason;
        EXPECT_NE(why.reason.find(c.reason), std::string::npos) << c.name << ": " << why.reason;
    }
}

// The end of a record that stops in the middle of a turn: the turn starts
// again (a roll not moved, a double not answered, an opening roll alone).
TEST(RecordReader, AnUnfinishedTurnIsLeftOut)
{
    struct unfinished_case {
        const char* name;
        std::string text;
        std::size_t actions;  // in the table's history
        colour_code on_roll;
    };
    const unfinished_case cases[] = {
        {"an opening roll alone", head + "  1) 31:\n", 0, WHITE},
        {"a roll not moved", head + "  1) 31: 8/5 6/5                 42:\n", 2, BLACK},
        {"a double not answered", head + "  1) 31: 8/5 6/5                 Doubles => 2\n", 2, BLACK},
    };
    for (const unfinished_case& c : cases) {
        replayed_record r;
        record_refusal why;
        ASSERT_TRUE(replay_record(c.text, r, why)) << c.name << ": " << replay_failure(why);
        ASSERT_EQ(r.games.size(), 1u) << c.name;
        EXPECT_EQ(r.games[0].history().size(), c.actions) << c.name;
        EXPECT_EQ(r.games[0].state().on_roll, c.on_roll) << c.name;
        EXPECT_EQ(r.games[0].state().die1, 0) << c.name;
        EXPECT_FALSE(r.games[0].state().double_offered) << c.name;
    }
}

// A match file replays with its length, and the Crawford game is the one
// in which a side first needs one point.
TEST(RecordReader, KnowsTheMatchAndItsCrawfordGame)
{
    const std::string match = " 3 point match\n\n Game 1\n White : 0                      Black : 0\n"
                              "  1) 31: 8/5 6/5                 Doubles => 2\n  2)  Drops                       Wins 1 point\n\n"
                              " Game 2\n White : 0                      Black : 1\n"
                              "  1) 31: 8/5 6/5                 Doubles => 2\n  2)  Drops                       Wins 1 point\n\n"
                              " Game 3\n White : 0                      Black : 2\n  1) 31: 8/5 6/5\n";
    replayed_record r;
    record_refusal why;
    ASSERT_TRUE(replay_record(match, r, why)) << replay_failure(why);
    ASSERT_EQ(r.games.size(), 3u);
    EXPECT_EQ(r.games[2].state().match_length, 3);
    EXPECT_FALSE(r.games[1].state().crawford);
    EXPECT_TRUE(r.games[2].state().crawford);
}

// After the Crawford game the cube is back: a double replays, and the match
// the next game starts from is the one play would have reached (its score,
// its games, past the Crawford game), finished or not.
TEST(RecordReader, TheMatchGoesOnAfterItsCrawfordGame)
{
    const std::string through_crawford =
        " 3 point match\n\n Game 1\n White : 0                      Black : 0\n"
        "  1) 31: 8/5 6/5                 Doubles => 2\n  2)  Drops                       Wins 1 point\n\n"
        " Game 2\n White : 0                      Black : 1\n"
        "  1) 31: 8/5 6/5                 Doubles => 2\n  2)  Drops                       Wins 1 point\n\n"
        " Game 3\n White : 0                      Black : 2\n  1) 31: 8/5 6/5\n      Wins 1 point\n\n";
    const struct {
        const char* name;
        std::string text;
        std::size_t games;
        match_state next;
    } cases[] = {
        {"before the game after the Crawford game", through_crawford, 3, {3, {1, 2}, false, true, 3}},
        {"a double in the game after it", through_crawford + " Game 4\n White : 1                      Black : 2\n"
                                          "  1) 31: 8/5 6/5                 Doubles => 2\n",
         4, {3, {1, 2}, false, true, 3}},
        {"the match over", through_crawford + " Game 4\n White : 1                      Black : 2\n"
                                          "  1) 31: 8/5 6/5                 Doubles => 2\n  2)  Drops                       Wins 1 point\n",
         4, {3, {1, 3}, false, true, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replayed_record r;
        record_refusal why;
        ASSERT_TRUE(replay_record(c.text, r, why)) << replay_failure(why);
        ASSERT_EQ(r.games.size(), c.games);
        EXPECT_TRUE(r.games[2].state().crawford);
        EXPECT_EQ(r.next, c.next);
        if (c.games > 3) {
            EXPECT_FALSE(r.games[3].state().crawford);
            EXPECT_TRUE(r.games[3].state().post_crawford);
        }
    }
}

// velk's own ends of a game: a quit at the opening roll (its roll alone,
// then the win), a quit before a roll, a double dropped by either side.
TEST(RecordReader, ReadsVelksEndsOfGames)
{
    struct end_case {
        const char* name;
        std::string text;
        colour_code winner;
        std::int32_t points;
    };
    const end_case cases[] = {
        {"quit at the opening roll", head + "  1) 31: \n                                  Wins 1 point\n\n", BLACK, 1},
        {"quit before a roll", head + "  1) 31: 8/5 6/5\n      Wins 1 point\n", WHITE, 1},
        {"double dropped by Black", head + "  1) 31: 8/5 6/5                 42: 8/4 6/4 \n  2)  Doubles => 2                Drops\n"
                                          "      Wins 1 point\n", WHITE, 1},
        {"double dropped by White", head + "  1) 31: 8/5 6/5                  Doubles => 2\n"
                                          "  2)  Drops                       Wins 1 point \n", BLACK, 1},
    };
    for (const end_case& c : cases) {
        replayed_record r;
        record_refusal why;
        ASSERT_TRUE(replay_record(c.text, r, why)) << c.name << ": " << replay_failure(why);
        ASSERT_TRUE(r.games.back().over()) << c.name;
        EXPECT_EQ(winner_of(r.games.back().state().result), c.winner) << c.name;
        EXPECT_EQ(r.games.back().state().points_won, c.points) << c.name;
    }
}

}  // namespace
