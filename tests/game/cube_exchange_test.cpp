// The cube exchange: a double refused in the Crawford game, while the cube
// is at 64 or the other side holds it; otherwise the question on the doubler's row, answered by
// the person's first Y or N key or by the computer, the cube turned and
// drawn at the taker's place or the game won by the doubler, and the answer
// held for a person to read.
#include "game/cube_exchange.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../test_support.h"
#include "../ui/ui_support.h"
#include "ui/settings.h"

namespace {

// Who answers the double: the computer's player (the classic one), or a
// person at the keys (none).
computer_player* answerer(bool computer)
{
    static classic_player computer_seat;
    return computer ? &computer_seat : nullptr;
}

class CubeExchange : public ::testing::Test {
protected:
    run_view view;                  // no -W, nobody at the table, the tutor off

    // The game in the test's `board`, with `doubler` on roll before its roll.
    static table game_of(colour_code doubler, cube_owner_code owner, int value, bool crawford = false)
    {
        table_state s;
        if (crawford) {
            s.match_length = 7;
            s.score[code_of(WHITE)] = 6;  // White leads 6 to 0 in a match to 7
            s.crawford = true;
        }
        s.points = board;
        s.on_roll = doubler;
        s.first_turn = false;
        s.cube_owner = owner;
        s.cube_value = value;
        return table(s);
    }
};

std::vector<action_kind> kinds_of(const table& t)
{
    std::vector<action_kind> kinds;
    for (const table_action& a : t.history())
        kinds.push_back(a.kind);
    return kinds;
}

// Answered by the person's first Y or N key (other keys are ignored), or by
// the computer without reading a key. A taken cube goes to the taker, drawn
// at its place.
TEST_F(CubeExchange, OfferedAndAnswered)
{
    const char* const accepted_by_white = "Black doubles. Do you accept? Yes.";
    const struct {
        const char* keys;
        colour_code doubler;
        cube_owner_code owner;
        int value;
        bool flip;
        bool computer_answers;
        const char* question_row;
        double_outcome outcome;
        game_result_code result;
        int new_value;
        cube_owner_code new_owner;
        std::size_t keys_left;
        int cube_row;  // the middle row of the cube's place, when checked
    } cases[] = {
        {"xzy", BLACK, CUBE_CENTRED, 1, false, false, accepted_by_white, double_outcome::taken, GAME_GOES_ON, 2,
         CUBE_WHITE, 0, 3},
        // Flipped: White's place is below.
        {"Y", BLACK, CUBE_CENTRED, 1, true, false, accepted_by_white, double_outcome::taken, GAME_GOES_ON, 2,
         CUBE_WHITE, 0, 13},
        {"n", BLACK, CUBE_CENTRED, 1, false, false, "Black doubles. Do you accept? No.", double_outcome::passed,
         WON_BY_BLACK, 1, CUBE_CENTRED, 0, -1},
        // Level pip counts: the computer playing Black accepts.
        {"n", WHITE, CUBE_WHITE, 4, false, true, "White doubles. Do you accept? Yes.", double_outcome::taken,
         GAME_GOES_ON, 8, CUBE_BLACK, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(colour_name(c.doubler)) + " doubles, answered by " +
                     (c.computer_answers ? "the computer" : c.keys));
        fresh_console(c.keys);
        show_position(starting_board(), c.flip);
        table t = game_of(c.doubler, c.owner, c.value);
        EXPECT_EQ(offer_double(t, answerer(c.computer_answers), c.flip, view), c.outcome);
        EXPECT_EQ(row_trimmed(c.doubler == WHITE ? 18 : 19), c.question_row);
        EXPECT_EQ(t.state().result, c.result);
        EXPECT_EQ(t.state().cube_value, c.new_value);
        EXPECT_EQ(t.state().cube_owner, c.new_owner);
        EXPECT_FALSE(t.state().double_offered);
        const action_kind answer = c.outcome == double_outcome::taken ? action_kind::take : action_kind::pass;
        EXPECT_EQ(kinds_of(t), (std::vector<action_kind>{action_kind::double_offer, answer}));
        EXPECT_EQ(scripted_input_left(), c.keys_left);
        if (c.cube_row >= 0) {
            EXPECT_EQ(row_text(c.cube_row, 27, 5), "\xb3 2 \xb3");
        }
    }
}

// At the question, h or ? shows the judge's advice to the side doubled and
// the question stands; with the tutor on, a costly answer is questioned,
// and n to "Play it anyway?" asks the double's question again.
TEST_F(CubeExchange, AdviceAndTutorAtTheQuestion)
{
    const struct {
        const char* keys;
        bool tutor;
        double_outcome outcome;
        const char* shown;  // the start of row 21
    } cases[] = {
        {"hy", false, double_outcome::taken, "Advice: Take.  Take +0."},
        {"?n", false, double_outcome::passed, "Advice: Take.  Take +0."},
        {"n", false, double_outcome::passed, ""},
        {"nny", true, double_outcome::taken, "Tutor: a very bad answer, it gives away 1."},
        {"ny", true, double_outcome::passed, ""},
        {"y", true, double_outcome::taken, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        view.tutor_on = c.tutor;
        fresh_console(c.keys);
        show_position(starting_board());
        table t = game_of(BLACK, CUBE_CENTRED, 1);  // a double at the opening: a take, by far
        EXPECT_EQ(offer_double(t, nullptr, false, view), c.outcome);
        EXPECT_EQ(row_trimmed(19),
                  c.outcome == double_outcome::taken ? "Black doubles. Do you accept? Yes."
                                                     : "Black doubles. Do you accept? No.");
        EXPECT_EQ(row_trimmed(21).rfind(c.shown, 0), 0u) << row_trimmed(21);
        EXPECT_EQ(scripted_input_left(), 0u);
    }
}

TEST_F(CubeExchange, KeysThatAnswerNothingThenTheEndOfInputLeaveTheCube)
{
    fresh_console("abc");
    show_position(starting_board());
    table t = game_of(BLACK, CUBE_CENTRED, 1);
    EXPECT_THROW(offer_double(t, nullptr, false, view), end_of_input);
    EXPECT_EQ(t.state().cube_value, 1);
    EXPECT_EQ(t.state().cube_owner, CUBE_CENTRED);
    EXPECT_EQ(t.state().result, GAME_GOES_ON);
}

TEST_F(CubeExchange, Refused)
{
    const struct {
        colour_code doubler;
        cube_owner_code owner;
        int value;
        int row;
        const char* message;
        bool crawford = false;
    } cases[] = {
        // The Crawford game: neither the leader (White) nor the trailer doubles.
        {WHITE, CUBE_CENTRED, 1, 18, "Nobody may double in the Crawford game.", true},
        {BLACK, CUBE_CENTRED, 1, 19, "Nobody may double in the Crawford game.", true},
        {WHITE, CUBE_BLACK, 2, 18, "You do not have control of the doubling cube."},
        {BLACK, CUBE_WHITE, 2, 19, "You do not have control of the doubling cube."},
        {WHITE, CUBE_WHITE, 64, 18, "The doubling cube only goes up to 64."},
        {BLACK, CUBE_CENTRED, 64, 19, "The doubling cube only goes up to 64."},
        {BLACK, CUBE_WHITE, 64, 19, "The doubling cube only goes up to 64."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        for (const bool computer_answers : {false, true}) {
            fresh_console("y");
            show_position(starting_board());
            // The message is written over the row without clearing it first.
            put_text(c.row, 0, std::string(70, '#').c_str(), 7);
            table t = game_of(c.doubler, c.owner, c.value, c.crawford);
            const table_state before = t.state();
            EXPECT_EQ(offer_double(t, answerer(computer_answers), false, view), double_outcome::refused);
            const std::string row = row_text(c.row);
            EXPECT_EQ(row.substr(0, std::strlen(c.message)), c.message);
            EXPECT_EQ(row[std::strlen(c.message)], '#');
            EXPECT_EQ(t.state(), before);
            EXPECT_TRUE(t.history().empty());
            EXPECT_EQ(scripted_input_left(), 1u);
        }
    }
}

// A terminal that records each hold with the doubler's row at that moment,
// and answers "Do you accept?" with Y.
std::vector<std::string> holds;
int holding_next_key(int timeout_ms)
{
    if (timeout_ms < 0)
        return 'Y';
    holds.push_back(row_trimmed(19));
    return INPUT_NONE;
}
void no_present(bool) {}
const console_backend holding_terminal = {holding_next_key, no_present, nullptr, nullptr, true};

// In a game with a person every answer is held once it is shown, whoever
// gives it.
TEST_F(CubeExchange, TheAnswerIsHeldOnceShown)
{
    for (const bool computer_answers : {true, false}) {
        SCOPED_TRACE(computer_answers ? "the computer answers" : "the person answers");
        fresh_console();
        show_position(starting_board());
        set_console_backend(&holding_terminal);
        holds.clear();
        view.pace.start_turn(true, !computer_answers);
        table t = game_of(BLACK, CUBE_CENTRED, 1);
        EXPECT_EQ(offer_double(t, answerer(computer_answers), false, view), double_outcome::taken);
        EXPECT_EQ(holds, std::vector<std::string>{"Black doubles. Do you accept? Yes."});
    }
}

// The computer asked to answer sees the cube's value before the double and
// the match of the game on the table.
struct recording_player final : computer_player {
    int cube_value = 0;
    match_context match;
    checker_move choose_move(const board_array&, colour_code, int, int, int, bool, char*,
                             const search_hooks&) override
    {
        return {};
    }
    bool wants_double(const board_array&, colour_code, cube_owner_code, int, const match_context&) override
    {
        return false;
    }
    bool takes_double(const board_array&, colour_code, int value, const match_context& m) override
    {
        cube_value = value;
        match = m;
        return true;
    }
    void walk(const board_array&, colour_code, int, int, int, candidate_collector&) override {}
    bool opens_from_book() const override { return false; }
};

TEST_F(CubeExchange, TheComputerAnswersAtTheMatchScore)
{
    fresh_console();
    show_position(starting_board());
    table_state s;
    s.points = starting_board();
    s.on_roll = WHITE;
    s.first_turn = false;
    s.cube_owner = CUBE_WHITE;
    s.cube_value = 2;
    s.match_length = 7;
    s.score[code_of(WHITE)] = 4;
    s.score[code_of(BLACK)] = 5;
    table t(s);
    recording_player black;
    EXPECT_EQ(offer_double(t, &black, false, view), double_outcome::taken);
    EXPECT_EQ(black.cube_value, 2);
    EXPECT_EQ(black.match.length, 7);
    EXPECT_EQ(black.match.away(WHITE), 3);
    EXPECT_EQ(black.match.away(BLACK), 2);
    EXPECT_FALSE(black.match.crawford);
}

}  // namespace
