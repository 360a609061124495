// The engine mode: requests made of GNU Backgammon's IDs and their answers.
#include "game/engine_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "../test_support.h"
#include "engine/position_id.h"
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
    for (const answer_case& c : cases)
        EXPECT_EQ(engine_answer(level_2, c.request), c.answer) << c.name << ": " << c.request;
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
        {"a bad Match ID", "eval " + ids.substr(0, 15) + "cAkAAAAAAAA!", "error not the Match ID of a money game under way"},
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
