// The holds of the play: with -W every moment, dropping keys; in a game with
// a person the moments of the computer's turn and the answers to doubles,
// which a key cuts short for the rest of the turn.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "../test_support.h"
#include "ui/pace.h"

namespace {

// A terminal that records every wait for a key and answers it from `keys`
// (an empty queue: the wait runs its time out).
std::deque<int> keys;
std::vector<int> waits;
int waiting_next_key(int timeout_ms)
{
    waits.push_back(timeout_ms);
    if (keys.empty())
        return INPUT_NONE;
    const int k = keys.front();
    keys.pop_front();
    return k;
}
void no_present(bool) {}
int discards = 0;
void count_discard() { ++discards; }
const console_backend waiting_terminal = {waiting_next_key, no_present, nullptr, count_discard, true};

class Pace : public ::testing::Test {
protected:
    void SetUp() override
    {
        fresh_console();
        set_console_backend(&waiting_terminal);
        keys.clear();
        waits.clear();
        discards = 0;
    }
    pacer pace;  // no -W unless a test makes its own

    // The waits that `moment` makes now.
    std::vector<int> waits_of(pace_moment moment)
    {
        waits.clear();
        pace.hold(moment);
        return waits;
    }
};

TEST_F(Pace, TheComputersTurnIsHeldInAGameWithAPerson)
{
    pace.start_turn(true, true);
    for (pace_moment m : {pace_moment::die_face, pace_moment::checker, pace_moment::turn_end,
                          pace_moment::double_answer})
        EXPECT_EQ(waits_of(m).size(), 1u) << static_cast<int>(m);
    // About a second for an average turn: 16 faces, two steps and the end.
    pace.start_turn(true, true);
    waits.clear();
    for (int i = 0; i < 16; ++i)
        pace.hold(pace_moment::die_face);
    pace.hold(pace_moment::checker);
    pace.hold(pace_moment::checker);
    pace.hold(pace_moment::turn_end);
    int total = 0;
    for (int w : waits)
        total += w;
    EXPECT_GE(total, 700);
    EXPECT_LE(total, 1300);
}

TEST_F(Pace, AKeyEndsTheRestOfTheTurnsHolds)
{
    pace.start_turn(true, true);
    keys = {'x'};
    EXPECT_EQ(waits_of(pace_moment::die_face).size(), 1u);
    EXPECT_TRUE(keys.empty()) << "the key was taken, and thrown away";
    EXPECT_TRUE(waits_of(pace_moment::checker).empty());
    EXPECT_TRUE(waits_of(pace_moment::double_answer).empty());
    pace.start_turn(true, true);
    EXPECT_EQ(waits_of(pace_moment::checker).size(), 1u) << "the next turn is held again";
}

TEST_F(Pace, ThePersonsOwnTurnIsNotHeldButTheComputersAnswerIs)
{
    pace.start_turn(true, false);
    for (pace_moment m : {pace_moment::die_face, pace_moment::checker, pace_moment::turn_end})
        EXPECT_TRUE(waits_of(m).empty()) << static_cast<int>(m);
    EXPECT_EQ(waits_of(pace_moment::double_answer).size(), 1u);
}

TEST_F(Pace, SelfPlayIsNotHeldWithoutW)
{
    pace.start_turn(false, true);
    for (pace_moment m : {pace_moment::die_face, pace_moment::checker, pace_moment::turn_end,
                          pace_moment::double_answer, pace_moment::game_end})
        EXPECT_TRUE(waits_of(m).empty()) << static_cast<int>(m);
}

TEST_F(Pace, WHoldsEveryMomentForBothSidesAndDropsKeys)
{
    pace = pacer(true);
    for (bool computer_moves : {true, false}) {
        pace.start_turn(true, computer_moves);
        keys = {'x', 'y'};
        const std::vector<int> checker = waits_of(pace_moment::checker);
        ASSERT_EQ(checker.size(), 3u) << "two keys dropped, then the time ran out";
        EXPECT_GE(checker.front(), 110);
        EXPECT_LE(checker.front(), 120);
        EXPECT_EQ(waits_of(pace_moment::die_face).size(), 1u) << "keys never end the holds of -W";
    }
}

TEST_F(Pace, KeysTypedInTheComputersTurnOrAHoldAreDroppedAtThePrompt)
{
    const struct {
        const char* name;
        bool paced;  // -W
        bool person_plays;
        bool computer_moves;
        std::vector<pace_moment> moments;
        bool dropped;
    } cases[] = {
        {"the computer's turn against a person", false, true, true, {}, true},
        {"the person's own turn", false, true, false, {}, false},
        {"the person's own roll and move", false, true, false, {pace_moment::die_face, pace_moment::checker}, false},
        {"the computer's answer to the person's double", false, true, false, {pace_moment::double_answer}, true},
        {"self-play", false, false, true, {pace_moment::die_face, pace_moment::turn_end}, false},
        {"-W: self-play, before a hold", true, false, true, {}, false},
        {"-W: a hold of self-play", true, false, true, {pace_moment::die_face}, true},
        {"-W: a hold of the person's own turn", true, true, false, {pace_moment::checker}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pace = pacer(c.paced);
        discards = 0;
        pace.start_turn(c.person_plays, c.computer_moves);
        for (pace_moment m : c.moments)
            pace.hold(m);
        pace.drop_keys_typed_ahead();
        EXPECT_EQ(discards, c.dropped ? 1 : 0);
        pace.drop_keys_typed_ahead();
        EXPECT_EQ(discards, c.dropped ? 1 : 0) << "keys typed once a prompt is up are kept";
    }
}

TEST_F(Pace, KeysTypedInTheComputersTurnWaitForThePersonsPrompt)
{
    // The computer's turn, its holds cut short by a key, then the person's
    // turn begins: the roll prompt drops what was typed meanwhile.
    pace.start_turn(true, true);
    keys = {'x'};
    pace.hold(pace_moment::die_face);
    pace.start_turn(true, false);
    EXPECT_EQ(discards, 0);
    pace.drop_keys_typed_ahead();
    EXPECT_EQ(discards, 1);
}

}  // namespace
