// The review of a side's play: which decisions count as gnubg counts them,
// what each gave away, the costliest kept in order, and the rating scale.
#include "player/review.h"

#include <gtest/gtest.h>

#include "../test_support.h"

namespace {

// A game under way from `start`, with `actions` played.
table game_from(const table_state& start, std::initializer_list<table_action> actions)
{
    table t(start);
    for (const table_action& a : actions)
        t.apply(a);
    return t;
}

table_state rolled_start(int die1, int die2)
{
    table_state s;
    s.points = starting_board();
    s.on_roll = WHITE;
    s.die1 = die1;
    s.die2 = die2;
    return s;
}

checker_move white(std::initializer_list<checker_step> steps)
{
    checker_move m{WHITE, static_cast<int>(steps.size()), {}};
    std::size_t i = 0;
    for (const checker_step& s : steps)
        m.steps[i++] = s;
    return m;
}

TEST(Review, MovesCountedAndJudged)
{
    // 31 at the start: the judge's best is 8/5 6/5 (8/3 6/1); running both
    // back checkers (24/3 24/1 ends on 21 and 23) gives away a lot.
    const struct {
        const char* name;
        checker_move move;
        bool costly;
    } cases[] = {
        {"the point made", white({{8, 3, false}, {6, 1, false}}), false},
        {"both back checkers split", white({{24, 3, false}, {24, 1, false}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const table t = game_from(rolled_start(3, 1), {table_action::moved(c.move)});
        const game_review r = review_of(t, WHITE);
        EXPECT_EQ(r.figures.moves, 1);
        EXPECT_EQ(r.figures.unforced_moves, 1);
        EXPECT_EQ(r.figures.cube_decisions, 0);
        EXPECT_EQ(r.costly_count, c.costly ? 1 : 0);
        if (c.costly) {
            EXPECT_GE(r.costliest[0].loss, DOUBTFUL_LOSS);
            EXPECT_EQ(r.costliest[0].played, t.history()[0].move);
            EXPECT_EQ(r.figures.total_loss, r.costliest[0].loss);
            EXPECT_EQ(r.figures.marks[static_cast<std::size_t>(mark_of(r.costliest[0].loss))], 1);
        } else {
            EXPECT_EQ(r.figures.total_loss, 0.0);
            EXPECT_EQ(r.figures.marks[0], 1);
        }
        // The other side made no decision.
        EXPECT_EQ(review_of(t, BLACK).figures.decisions_counted(), 0);
    }
}

TEST(Review, ForcedMoveIsNoDecisionCounted)
{
    // White on the bar against a board closed but for point 19: only b/6 enters,
    // and the 6 is all the roll can play.
    table_state s;
    s.points = make_board({{25, 1, 0}, {20, 0, 2}, {21, 0, 2}, {22, 0, 2}, {23, 0, 2}, {24, 0, 2}, {6, 14, 0},
                           {1, 0, 5}});
    s.on_roll = WHITE;
    s.die1 = 6;
    s.die2 = 6;
    const table t = game_from(s, {table_action::moved(white({{25, 6, false}}))});
    const game_review r = review_of(t, WHITE);
    EXPECT_EQ(r.figures.moves, 1);
    EXPECT_EQ(r.figures.unforced_moves, 0);
    EXPECT_EQ(r.figures.decisions_counted(), 0);
    EXPECT_EQ(r.figures.error_rate(), 0.0);
}

TEST(Review, CubeDecisionsCountedWhenMadeOrClose)
{
    // White bears off its last two checkers with any roll: a double Black
    // must pass. Black's take gives away a whole point; White's double is right.
    table_state s;
    s.points = make_board({{1, 1, 0}, {2, 1, 0}, {17, 0, 1}, {18, 0, 1}});
    s.off[0] = s.off[1] = 13;
    s.on_roll = WHITE;
    s.first_turn = false;
    const table taken = game_from(s, {table_action::of(action_kind::double_offer), table_action::of(action_kind::take)});
    const game_review taker = review_of(taken, BLACK);
    EXPECT_EQ(taker.figures.cube_decisions, 1);
    ASSERT_EQ(taker.costly_count, 1);
    EXPECT_FALSE(taker.costliest[0].is_move);
    EXPECT_EQ(taker.costliest[0].chosen, cube_choice::take);
    EXPECT_EQ(taker.costliest[0].best_choice, cube_choice::pass);
    EXPECT_GT(taker.costliest[0].loss, 0.5f);
    EXPECT_EQ(taker.figures.marks[static_cast<std::size_t>(error_mark::very_bad)], 1);
    const game_review doubler = review_of(taken, WHITE);
    EXPECT_EQ(doubler.figures.cube_decisions, 1);
    EXPECT_LT(doubler.figures.total_loss, DOUBTFUL_LOSS);

    // At the start, not doubling is no close decision: nothing counted.
    table_state start;
    start.points = starting_board();
    start.on_roll = WHITE;
    start.first_turn = false;
    const table rolled = game_from(start, {table_action::rolled(3, 1, random_stream{})});
    EXPECT_EQ(review_of(rolled, WHITE).figures.decisions_counted(), 0);
}

TEST(Review, CostliestKeptInOrder)
{
    // Three costly moves of White's, with rolls between: the costliest first.
    table_state s = rolled_start(3, 1);
    const table t = game_from(s, {
                                     table_action::moved(white({{24, 3, false}, {24, 1, false}})),
                                     table_action::rolled(2, 1, random_stream{}),
                                     table_action::moved(checker_move{BLACK, 2, {{{1, 2, false}, {1, 1, false}}}}),
                                     table_action::rolled(6, 5, random_stream{}),
                                     table_action::moved(white({{13, 6, false}, {13, 5, false}})),
                                     table_action::rolled(2, 1, random_stream{}),
                                     table_action::moved(checker_move{BLACK, 2, {{{17, 2, false}, {17, 1, false}}}}),
                                     table_action::rolled(4, 2, random_stream{}),
                                     table_action::moved(white({{13, 4, false}, {13, 2, false}})),
                                 });
    const game_review r = review_of(t, WHITE);
    EXPECT_EQ(r.figures.moves, 3);
    // The three moves and the close decision not to double before the last
    // roll all give something away: the three costliest are kept.
    EXPECT_EQ(r.figures.cube_decisions, 1);
    ASSERT_EQ(r.costly_count, COSTLIEST_SHOWN);
    for (int i = 1; i < r.costly_count; ++i)
        EXPECT_GE(r.costliest[static_cast<std::size_t>(i - 1)].loss, r.costliest[static_cast<std::size_t>(i)].loss);
    double sum = 0;
    for (int i = 0; i < r.costly_count; ++i)
        sum += r.costliest[static_cast<std::size_t>(i)].loss;
    EXPECT_LT(sum, r.figures.total_loss);
    EXPECT_TRUE(r.costliest[0].is_move);
}

TEST(Review, RatingScale)
{
    const struct {
        double rate;
        const char* rating;
    } cases[] = {
        {0.0, "Supernatural"}, {1.99, "Supernatural"}, {2.0, "World class"}, {4.9, "World class"},
        {5.0, "Expert"},       {8.0, "Advanced"},      {11.9, "Advanced"},   {12.0, "Intermediate"},
        {18.0, "Casual player"}, {25.9, "Casual player"}, {26.0, "Beginner"}, {35.0, "Awful!"}, {120.0, "Awful!"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(rating_of(c.rate), c.rating) << c.rate;
}

}  // namespace
