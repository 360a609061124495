// The engine mode: requests made of GNU Backgammon's IDs and their answers.
#include "game/engine_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "../test_support.h"
#include "engine/position_id.h"
#include "player/net_lookahead.h"
#include "player/net_player.h"
#include "engine/table.h"

namespace {

// A request for `board` with `on_roll` to play, the dice and the cube as
// given (a double offered by the side on roll when `offered`).
std::string request(const char* verb, const board_array& b, colour_code on_roll, int die1 = 0, int die2 = 0,
                    int cube = 1, cube_owner_code owner = CUBE_CENTRED, bool offered = false)
{
    match_key key;
    key.cube_value = cube;
    key.cube_owner = owner;
    key.on_roll = on_roll;
    key.to_act = offered ? opponent(on_roll) : on_roll;
    key.double_offered = offered;
    key.die1 = die1;
    key.die2 = die2;
    return std::string(verb) + " " + position_id(b, on_roll) + " " + match_id(key);
}

struct answer_case {
    const char* name;
    std::string request;
    const char* answer;
};

TEST(EngineMode, AnswersMovesInGnuBackgammonsNotation)
{
    network_player level_2;
    // White's last two checkers on its 6 and 5 points; Black on its bar in
    // front of a closed board; a White blot where Black enters.
    const board_array bear_off = make_board({{6, 1, 0}, {5, 1, 0}, {20, 0, 15}});
    const board_array closed = make_board({{1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0},
                                           {13, 3, 0}, {BLACK_BAR, 0, 1}, {19, 0, 14}});
    const board_array blot = make_board({{3, 1, 0}, {13, 14, 0}, {BLACK_BAR, 0, 1}});
    // White's one checker on its 20 point: 20/14 and 20/15 are open, 9 is
    // Black's, so one die only can be played; the rule asks for the 6.
    const board_array one_die = make_board({{20, 1, 0}, {9, 0, 2}, {24, 0, 13}});
    const answer_case cases[] = {
        {"bearing off", request("move", bear_off, WHITE, 6, 5), "6/off 5/off"},
        {"a dance", request("move", closed, BLACK, 6, 4), "none"},
        {"entering with a hit", request("move", blot, BLACK, 3, 3), "bar/22* 22/19 19/16 16/13"},
        {"only one die: the larger", request("move", one_die, WHITE, 5, 6), "20/14"},
        {"before the roll", request("move", bear_off, WHITE), "error the side on roll has not rolled"},
    };
    lookahead_player level_3;
    for (const answer_case& c : cases) {
        EXPECT_EQ(engine_answer(level_2, c.request), c.answer) << c.name << ": " << c.request;
        EXPECT_EQ(engine_answer(level_3, c.request), c.answer) << c.name << ": " << c.request << " (level 3)";
    }
}

// Where level 2's network misjudges the roll's best move and one ply of
// lookahead sees it, level 3 answers it. The figures are GNU Backgammon
// 1.07's hint, cubeless, money, with the IDs of each case.
TEST(EngineMode, LevelThreeFindsWhatLevelTwoMisses)
{
    struct lookahead_case {
        const char* name;
        const char* ids;
        const char* level_2;
        const char* level_3;
    };
    const lookahead_case cases[] = {
        // gnubg 2-ply: 7/1* 5/4 +0.936, its best; 24/18 5/4 +0.761 (-0.176).
        {"hitting on the ace point rather than running a back checker", "jM/BAVC2tQUBMA cAkHAAAAAAAE", "24/18 5/4",
         "7/1* 5/4"},
        // gnubg 2-ply: 7/2* +1.167, its best; 23/18 0.145 worse at its 0-ply.
        {"hitting on the 2 point rather than running a back checker", "zA74AGSzTYMDEA cIkJAAAAAAAE", "23/21 21/18",
         "7/4 4/2*"},
    };
    network_player level_2;
    lookahead_player level_3;
    for (const lookahead_case& c : cases) {
        const std::string request = std::string("move ") + c.ids;
        EXPECT_EQ(engine_answer(level_2, request), c.level_2) << c.name;
        EXPECT_EQ(engine_answer(level_3, request), c.level_3) << c.name;
    }
}

// The position a move in the side's own numbering ("24/18* 13/10",
// "bar/22", "6/off") leads to, read as GNU Backgammon reads it.
board_array after_gnubg_move(const board_array& before, colour_code side, const std::string& text)
{
    board_array b = before;
    std::istringstream steps(text);
    std::string step;
    while (steps >> step) {
        const std::size_t slash = step.find('/');
        const std::string from = step.substr(0, slash);
        std::string to = step.substr(slash + 1);
        if (!to.empty() && to.back() == '*')
            to.pop_back();
        const int own_from = from == "bar" ? 25 : std::stoi(from);
        const int own_to = to == "off" ? 0 : std::stoi(to);
        checker_move m{side, 1, {}};
        m.steps[0] = checker_step{side == WHITE ? own_from : 25 - own_from, own_from - own_to, false};
        play_move(b, m);
    }
    return b;
}

// Where velk's rules and the standard ones agree (every roll that uses both
// dice), the engine plays the game's own choice: the same position after it.
TEST(EngineMode, PlaysTheGamesOwnChoice)
{
    network_player level_2;
    network_player game;
    const board_array start = starting_board();
    for (int die1 = 1; die1 <= 6; ++die1)
        for (int die2 = 1; die2 <= 6; ++die2) {
            char text[80];
            const int count = count_dice(start, WHITE, die1, die2);
            checker_move chosen = game.choose_move(start, WHITE, die1, die2, count, false, text);
            board_array expected = start;
            play_move(expected, chosen);
            const std::string answer = engine_answer(level_2, request("move", start, WHITE, die1, die2));
            EXPECT_EQ(after_gnubg_move(start, WHITE, answer), expected) << die1 << "-" << die2 << ": " << answer;
        }
}

// A race, each side's 15 checkers in its home board, spread to come near
// the pip counts given.
board_array race(int white_pips, int black_pips)
{
    board_array b{};
    for (const colour_code side : {WHITE, BLACK}) {
        int left = side == WHITE ? white_pips : black_pips;
        for (int k = 0; k < 15; ++k) {
            const int p = std::clamp(left / (15 - k), 1, 6);
            ++count_of(b[static_cast<std::size_t>(side == WHITE ? p : 25 - p)], side);
            left -= p;
        }
    }
    return b;
}

TEST(EngineMode, AnswersTheCube)
{
    network_player level_2;
    classic_player level_1;
    const board_array start = starting_board();
    // White ahead in a race (a take, then a pass), then far ahead with a
    // gammon on the board: all its checkers all but off, Black's 15 back.
    const board_array take_race = race(75, 80);
    const board_array pass_race = race(70, 90);
    const board_array gammon = make_board({{1, 2, 0}, {2, 2, 0}, {24, 0, 15}});
    const answer_case cases[] = {
        {"the start", request("double", start, WHITE), "no double"},
        {"a race: double, take", request("double", take_race, WHITE), "double"},
        {"a race: double, pass", request("double", pass_race, WHITE), "double"},
        {"a gammon on the board", request("double", gammon, WHITE), "too good"},
        {"a take in the race", request("take", take_race, WHITE, 0, 0, 1, CUBE_CENTRED, true), "take"},
        {"the cube is Black's", request("double", pass_race, WHITE, 0, 0, 2, CUBE_BLACK),
         "no double the other side owns the cube"},
        {"the cube at 64", request("double", pass_race, WHITE, 0, 0, 64, CUBE_WHITE), "no double the cube is at 64"},
        {"a pass", request("take", pass_race, WHITE, 0, 0, 1, CUBE_CENTRED, true), "pass"},
        {"a take at the start", request("take", start, WHITE, 0, 0, 1, CUBE_CENTRED, true), "take"},
        {"no double offered", request("take", start, WHITE), "error no double is offered"},
        {"after the roll", request("double", start, WHITE, 3, 1), "error the side on roll has rolled already"},
    };
    for (const answer_case& c : cases)
        EXPECT_EQ(engine_answer(level_2, c.request), c.answer) << c.name << ": " << c.request;
    // Level 1 doubles by its pip counts (a lead of 8 %), and takes by them
    // (a deficit of 14 % at most).
    EXPECT_EQ(engine_answer(level_1, request("double", race(70, 90), WHITE)), "double");
    EXPECT_EQ(engine_answer(level_1, request("double", start, WHITE)), "no double");
    EXPECT_EQ(engine_answer(level_1, request("take", race(70, 90), WHITE, 0, 0, 1, CUBE_CENTRED, true)), "pass");
    EXPECT_EQ(engine_answer(level_1, request("take", race(75, 80), WHITE, 0, 0, 1, CUBE_CENTRED, true)), "take");
}

// Doubles and takes near the take point in a match to 7, each race put to
// GNU Backgammon 1.07 at the score (player 0 on roll and doubling, 0-ply
// cube and checker evaluations, MWC output) by its own IDs: `set matchid`,
// `set board`, `hint`. Its figures: the race's cubeless chances of winning,
// and its match winning chances for the doubler after double/take and after
// double/pass; the lower of the two is the taker's choice. The take request
// carries the Match ID that gnubg shows once the double is offered.
TEST(EngineMode, MatchCubeNearTheTakePointAsGnuBackgammonSeesIt)
{
    network_player level_2;
    struct race_case {
        const char* position;
        const char* take;
        const char* gnubg;  // gnubg's figures
    };
    struct score_case {
        const char* score;
        const char* match;         // the doubler on roll
        const char* match_double;  // the double offered
        race_case races[4];
    };
    const score_case scores[] = {
        {"3-away 3-away (4-4)", "MAHgAEAAIAAE", "MBngAEAAIAAE",
         {{"dzVrAABfN2oAAA", "pass", "76.7 %: double/take 60.97 %, pass 59.95 %"},
          {"btfCAQDbTcsAAA", "pass", "77.7 %: double/take 61.55 %, pass 59.95 %"},
          {"q1prAQC3qtEBAA", "take", "73.0 %: double/take 58.59 %, pass 59.95 %"},
          {"fUX1AABfrDYBAA", "take", "71.9 %: double/take 58.00 %, pass 59.95 %"}}},
        {"the doubler 2 away, the taker 4 away (5-3)", "MAHgAFAAGAAE", "MBngAFAAGAAE",
         {{"tTW7AABt3dQAAA", "take", "76.2 %: double/take 80.35 %, pass 81.44 %"},
          {"s+5iAQDbVrUAAA", "take", "76.4 %: double/take 80.63 %, pass 81.44 %"},
          {"u7XYAADvLYoBAA", "pass", "77.9 %: double/take 82.02 %, pass 81.44 %"},
          {"L601AQC7aVsAAA", "pass", "79.2 %: double/take 83.00 %, pass 81.44 %"}}},
        {"the doubler 4 away, the taker 2 away (3-5)", "MAHgADAAKAAE", "MBngADAAKAAE",
         {{"9DpeAQBt2lYBAA", "take", "76.9 %: double/take 38.44 %, pass 40.05 %"},
          {"VVunAQCbq1wBAA", "take", "77.6 %: double/take 38.82 %, pass 40.05 %"},
          {"TW3sAQDVLqcBAA", "pass", "82.1 %: double/take 41.05 %, pass 40.05 %"},
          {"N9uqAACrdycAAA", "pass", "82.9 %: double/take 41.47 %, pass 40.05 %"}}},
    };
    for (const score_case& s : scores) {
        for (const race_case& c : s.races) {
            // gnubg doubles every one of them (its proper action: double,
            // take or double, pass).
            const std::string position = c.position;
            EXPECT_EQ(engine_answer(level_2, "double " + position + " " + s.match), "double")
                << s.score << " " << c.position << " " << c.gnubg;
            EXPECT_EQ(engine_answer(level_2, "take " + position + " " + s.match_double), c.take)
                << s.score << " " << c.position << " " << c.gnubg;
        }
    }
}

// A match request: the Crawford game refuses the double with its reason at
// both levels, and a match longer than velk plays is refused.
TEST(EngineMode, MatchRequests)
{
    network_player level_2;
    classic_player level_1;
    auto match_request = [](const char* verb, const board_array& b, int white, int black, bool crawford,
                            int length = 7) {
        match_key key;
        key.match_length = length;
        key.white_score = white;
        key.black_score = black;
        key.crawford = crawford;
        return std::string(verb) + " " + position_id(b, WHITE) + " " + match_id(key);
    };
    const board_array far_ahead = race(40, 90);
    computer_player* players[] = {&level_2, &level_1};
    for (computer_player* player : players) {
        for (const int white : {3, 6}) {
            EXPECT_EQ(engine_answer(*player, match_request("double", far_ahead, white, 9 - white, true)),
                      "no double the Crawford game");
        }
    }
    match_key offered;
    offered.match_length = 7;
    offered.white_score = 6;
    offered.crawford = true;
    offered.double_offered = true;
    offered.to_act = BLACK;
    EXPECT_EQ(engine_answer(level_2, "take " + position_id(far_ahead, WHITE) + " " + match_id(offered)),
              "error no double is offered in the Crawford game");
    // After the Crawford game the leader never doubles; the trailer does at once.
    EXPECT_EQ(engine_answer(level_2, match_request("double", far_ahead, 6, 3, false)), "no double");
    EXPECT_EQ(engine_answer(level_2, match_request("double", starting_board(), 3, 6, false)), "double");
    EXPECT_EQ(engine_answer(level_2, match_request("double", far_ahead, 0, 0, false, 100)),
              "error a match is at most 99 points long");

    // Level 1 keeps its pip count rule at any score but in the Crawford game.
    const board_array ahead = race(70, 90);
    EXPECT_TRUE(level_1.wants_double(ahead, WHITE, CUBE_CENTRED, 1, match_context{7, {3, 5}, false}));
    EXPECT_TRUE(level_1.wants_double(ahead, WHITE, CUBE_CENTRED, 1, match_context{7, {3, 6}, false}));
    EXPECT_FALSE(level_1.wants_double(ahead, WHITE, CUBE_CENTRED, 1, match_context{7, {3, 6}, true}));
}

TEST(EngineMode, EvaluatesForTheSideOnRoll)
{
    network_player level_2;
    const board_array start = starting_board();
    const std::string white = engine_answer(level_2, request("eval", start, WHITE));
    const std::string black = engine_answer(level_2, request("eval", mirror(start), BLACK));
    EXPECT_EQ(white, black) << "the same position seen by either side on roll";
    double p[6];
    ASSERT_EQ(std::sscanf(white.c_str(), "%lf %lf %lf %lf %lf %lf", &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]), 6)
        << white;
    EXPECT_NEAR(p[5], p[0] - (1 - p[0]) + p[1] - p[3] + p[2] - p[4], 1e-5) << "the equity from the chances";
}

TEST(EngineMode, RefusesWhatItCanNotRead)
{
    network_player level_2;
    const board_array start = starting_board();
    const std::string ids = request("eval", start, WHITE).substr(5);
    const answer_case cases[] = {
        {"an empty line", "", "error a request is a word, a Position ID and a Match ID"},
        {"a word alone", "move", "error a request is a word, a Position ID and a Match ID"},
        {"a word too many", "eval " + ids + " more", "error a request is a word, a Position ID and a Match ID"},
        {"an unknown word", "hint " + ids, "error no such request: hint"},
        {"a bad Position ID", "eval 4HPwATDgc/ABM! " + ids.substr(15), "error not a Position ID"},
        {"sixteen checkers", "eval 4HPwBTDgc/ABMA " + ids.substr(15), "error that position has more than 15 checkers of a side"},
        {"a bad Match ID", "eval " + ids.substr(0, 15) + "cAkAAAAAAAA!", "error not the Match ID of a game under way"},
        {"a side with no checkers", request("eval", make_board({{1, 1, 0}}), WHITE),
         "error Black has no checkers left: the game is over"},
    };
    for (const answer_case& c : cases)
        EXPECT_EQ(engine_answer(level_2, c.request), c.answer) << c.name << ": " << c.request;
}

TEST(EngineMode, AnswersEveryLineUntilTheEndOfInput)
{
    const std::string ids = request("eval", starting_board(), WHITE).substr(5);
    const std::string input = "bogus\neval " + ids + "\ndouble " + ids;  // the last line has no newline
    FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    char output[1024] = {};
    FILE* out = fmemopen(output, sizeof output, "w");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(run_engine(computer_level::network, in, out), 0);
    std::fclose(in);
    std::fclose(out);
    const std::string text = output;
    EXPECT_EQ(text.substr(0, text.find('\n')), "error no such request: bogus");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), "no double\n");
}

}  // namespace
