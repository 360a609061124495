// A game's history as play leaves it on its table, replayed on a fresh table
// and undone back to the start: every state comes back whole, the random
// stream included, and a roll undone is rolled again with the same dice.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/dice_roll.h"
#include "engine/table.h"
#include "game/game.h"
#include "test_support.h"

namespace {

bool draws_dice(const table_action& a)
{
    return (a.kind == action_kind::opening_roll || a.kind == action_kind::roll) && a.die1 != 0;
}

// The action with its dice drawn from `dice` as the game draws them: the
// opening roll's two dice, again while they are equal, or a turn's roll.
// The stream moves on past the draws; drawn_from is the stream before them.
table_action drawn(random_stream& dice, const table_action& a)
{
    table_action again = a;
    again.drawn_from = dice;
    if (a.kind == action_kind::opening_roll) {
        do {
            again.die1 = roll_opening_die(dice).value();
            again.die2 = roll_opening_die(dice).value();
        } while (again.die1 == again.die2);
    } else {
        const rolled_dice rolled = roll_turn_dice(dice);
        again.die1 = rolled.die1();
        again.die2 = rolled.die2();
    }
    return again;
}

void expect_same_dice(const table_action& again, const table_action& a)
{
    EXPECT_EQ(again.die1, a.die1);
    EXPECT_EQ(again.die2, a.die2);
    EXPECT_EQ(again.drawn_from, a.drawn_from);
}

struct game_case {
    std::uint16_t seed;
    const char* name;
    win_kind won_as;
};

// What the games chosen hold between them, so that the replay meets every
// kind of action.
struct seen_actions {
    bool hit = false;
    bool shut_out = false;
    bool unusable_roll = false;
    bool take = false;
    bool pass = false;
    bool won_by_move = false;

    void add(const std::vector<table_action>& history)
    {
        for (std::size_t k = 0; k < history.size(); ++k) {
            const table_action& a = history[k];
            for (int i = 0; i < a.move.count; ++i)
                hit = hit || a.move.steps[static_cast<std::size_t>(i)].hit;
            const bool rolled = k > 0 && history[k - 1].kind == action_kind::roll;
            if (a.kind == action_kind::move && a.move.count == 0 && rolled) {
                shut_out = shut_out || history[k - 1].die1 == 0;
                unusable_roll = unusable_roll || history[k - 1].die1 != 0;
            }
            take = take || a.kind == action_kind::take;
            pass = pass || a.kind == action_kind::pass;
        }
        won_by_move = won_by_move || history.back().kind == action_kind::move;
    }
};

// Self-play games, with a score before them: seed 28's has hits, a side
// shut out on the bar, a roll that can not be used, a double taken and one
// passed; seed 6's is won by a gammon borne off after shut-outs.
TEST(TableHistory, AGameReplayedAndUndoneToTheStart)
{
    const game_case cases[] = {
        {28, "a double taken, then one passed", win_kind::single},
        {6, "a gammon borne off", win_kind::gammon},
    };
    seen_actions seen;
    for (const game_case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_console();
        const screen_switched_off off;
        const random_stream start = seeded_stream(c.seed);
        random_stream dice = start;
        const run_totals totals{3, 2, 5};
        const table end = play(self_play_settings(1), totals, dice);
        ASSERT_TRUE(end.over());
        EXPECT_EQ(end.state().won_as, c.won_as);
        EXPECT_EQ(dice, end.state().dice) << "the run goes on with the game's stream";
        const std::vector<table_action>& history = end.history();
        seen.add(history);

        // The replay draws the dice from its own stream; the game drew
        // nothing else between its actions.
        table t(totals.white_points, totals.black_points, start);
        std::vector<table_state> before;  // before each action, and before its dice were drawn
        std::vector<table_state> after;
        for (const table_action& a : history) {
            ASSERT_FALSE(t.over());
            before.push_back(t.state());
            table_action replayed = a;
            if (draws_dice(a)) {
                replayed = drawn(t.dice(), a);
                expect_same_dice(replayed, a);
            } else if (a.kind == action_kind::roll) {
                EXPECT_EQ(a.drawn_from, t.state().dice) << "a side shut out draws nothing";
            }
            t.apply(replayed);
            EXPECT_EQ(t.history().back().move, a.move) << "the same steps and hits";
            after.push_back(t.state());
        }
        EXPECT_EQ(t.state(), end.state());

        for (std::size_t k = history.size(); k-- > 0;) {
            ASSERT_TRUE(t.undo()) << k;
            ASSERT_EQ(t.state(), before[k]) << "after undoing action " << k;
            ASSERT_EQ(t.history().size(), k);
            if (draws_dice(history[k])) {
                // Rolled again from where the undo left the stream: the same dice,
                // and the same state after them.
                table again = t;
                const table_action roll = drawn(again.dice(), history[k]);
                expect_same_dice(roll, history[k]);
                again.apply(roll);
                EXPECT_EQ(again.state(), after[k]) << "replaying action " << k;
            }
        }
        EXPECT_FALSE(t.undo());
        EXPECT_EQ(t.state(), table(totals.white_points, totals.black_points, start).state());
    }
    EXPECT_TRUE(seen.hit);
    EXPECT_TRUE(seen.shut_out);
    EXPECT_TRUE(seen.unusable_roll);
    EXPECT_TRUE(seen.take);
    EXPECT_TRUE(seen.pass);
    EXPECT_TRUE(seen.won_by_move);
}

}  // namespace
